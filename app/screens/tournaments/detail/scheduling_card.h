#pragma once

#include <QWidget>

#include <functional>

class MaterialButton;

// "Programación": the way to the tournament's agenda, where its matches get courts and times.
class SchedulingCard : public QWidget {
  Q_OBJECT
public:
  explicit SchedulingCard(std::function<void()> openAgenda, QWidget *parent = nullptr);

  MaterialButton *agendaButton() const { return button_; }

private:
  MaterialButton *button_;
};

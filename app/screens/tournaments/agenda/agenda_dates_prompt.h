#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class MaterialButton;

// The way on from an agenda whose tournament has no days yet (one made by the quick creation):
// a line that says what is missing and "Definir fechas", which asks for them.
class AgendaDatesPrompt : public QWidget {
  Q_OBJECT
public:
  explicit AgendaDatesPrompt(std::function<void()> defineDates, QWidget *parent = nullptr);

  MaterialButton *defineButton() const { return define_; }
  void setBusy(bool busy);

private:
  MaterialButton *define_;
};

// The first and the last day of play, asked one after the other from the calendar; none when
// either is cancelled. The last day is never before the first.
QCoro::Task<std::optional<std::pair<QDate, QDate>>> askTournamentDays(QWidget *anchor);

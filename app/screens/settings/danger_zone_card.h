#pragma once

#include <QWidget>

#include <functional>

class MaterialButton;

// The administrator's "Eliminar cuenta" card: what deleting the club takes with it and the red
// button that starts it, busy while the checks before the question or the deletion run.
class DangerZoneCard : public QWidget {
  Q_OBJECT

public:
  explicit DangerZoneCard(std::function<void()> onDelete, QWidget *parent = nullptr);

  void update(bool checking, bool deleting);

  MaterialButton *deleteButton() const { return delete_; }

private:
  MaterialButton *delete_;
};

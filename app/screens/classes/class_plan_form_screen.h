#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/class_records.h"
#include "repositories/classes_repository.h"

#include <QString>

#include <memory>
#include <optional>

class Page;
class Chip;
class MoneyField;
class QToolButton;
class TextField;

// Creates a monthly class plan (no id) or edits and deletes the one with the given id: its
// name, classes per week and monthly price. After a save or a delete it closes.
class ClassPlanFormScreen : public Screen {
  Q_OBJECT

public:
  explicit ClassPlanFormScreen(std::optional<QString> planId = std::nullopt,
                               QWidget *parent = nullptr);
  ~ClassPlanFormScreen() override;

  bool isEditing() const { return planId_.has_value(); }
  int sessionsPerWeek() const { return perWeek_; }

protected:
  void render() override;

private:
  void choosePerWeek(int perWeek);
  void fillFrom(const ClassMembershipPlanOut &plan);
  void save();
  void askToDelete();

  std::optional<QString> planId_;
  Page *page_;
  QList<Chip *> counts_;
  TextField *nameField_;
  MoneyField *priceField_;
  int perWeek_ = 1;
  ActionBusy saving_;
  ActionBusy deleting_;
};

// "Mensual 2x semana": the name that follows the classes per week.
QString planNameFor(int sessionsPerWeek);

#pragma once

#include "core/ui/action.h"
#include "screens/onboarding/draft_court.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class AuthErrorPanel;
class MaterialButton;
class MoneyField;
class ValueDropDown;
class TimeRow;

// The content of the sheet that adds one price band to a court being described.
class RuleDraftSheet : public QWidget {
  Q_OBJECT

public:
  explicit RuleDraftSheet(std::function<void(const DraftRule &)> onAdd, QWidget *parent = nullptr);

  // The band that "Agregar" would hand over now; none without a price.
  std::optional<DraftRule> draft() const;

private:
  void add();

  std::function<void(const DraftRule &)> onAdd_;
  ValueDropDown *dayBox_;
  TimeRow *fromTile_;
  TimeRow *toTile_;
  MoneyField *priceField_;
  AuthErrorPanel *errorPanel_;
  MaterialButton *addButton_;
  ActionBusy picking_;
};

// Opens the band sheet over the window of `anchor`; the band added, or none when dismissed.
QCoro::Task<std::optional<DraftRule>> showRuleDraftSheet(QWidget *anchor);

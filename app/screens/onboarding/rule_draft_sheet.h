#pragma once

#include "core/ui/action.h"
#include "screens/onboarding/draft_court.h"

#include <QCoroTask>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class AuthErrorPanel;
class MaterialButton;
class MoneyField;
class ValueDropDown;
class ValueTile;

// The content of the sheet that adds one price band to a court being described.
class RuleDraftSheet : public QWidget {
  Q_OBJECT

public:
  explicit RuleDraftSheet(std::function<void(const DraftRule &)> onAdd, QWidget *parent = nullptr);

  // The band that "Agregar" would hand over now; none without a price.
  std::optional<DraftRule> draft() const;

private:
  void pickTime(bool start);
  void add();
  void showTimes();

  std::function<void(const DraftRule &)> onAdd_;
  ValueDropDown *dayBox_;
  ValueTile *fromTile_;
  ValueTile *toTile_;
  MoneyField *priceField_;
  AuthErrorPanel *errorPanel_;
  MaterialButton *addButton_;
  QTime start_{8, 0};
  QTime end_{23, 0};
  ActionBusy picking_;
};

// Opens the band sheet over the window of `anchor`; the band added, or none when dismissed.
QCoro::Task<std::optional<DraftRule>> showRuleDraftSheet(QWidget *anchor);

#pragma once

#include "core/ui/action.h"
#include "screens/onboarding/draft_court.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AuthErrorPanel;
class DraftBandsList;
class MaterialButton;
class MoneyField;
class SegmentedButton;
class SwitchTile;
class TextField;
class TimeRow;
class ValueDropDown;

// The content of the sheet that describes one court for the wizard to create: its name,
// surface, a single price or price bands by weekday and time, its hours and its three flags.
class CourtDraftSheet : public QWidget {
  Q_OBJECT

public:
  explicit CourtDraftSheet(std::function<void(const DraftCourt &)> onAdd,
                           QWidget *parent = nullptr);

  // Whether "Agregar" is enabled: a name, and a price (0 counts) or at least one band.
  bool canSubmit() const;
  // The court that "Agregar" would hand over now.
  DraftCourt draft() const;
  const QList<DraftRule> &bands() const { return bands_; }

private:
  bool singlePrice() const;
  void setSinglePrice(bool single);
  void addBand();
  void add();
  void refresh();

  std::function<void(const DraftCourt &)> onAdd_;
  TextField *nameField_;
  ValueDropDown *surfaceBox_;
  SegmentedButton *modeSelector_;
  MoneyField *priceField_;
  DraftBandsList *bandsList_;
  TimeRow *firstSlotRow_;
  ValueDropDown *slotLengthBox_;
  TimeRow *closingRow_;
  SwitchTile *coveredSwitch_;
  SwitchTile *grassSwitch_;
  SwitchTile *blindexSwitch_;
  AuthErrorPanel *errorPanel_;
  MaterialButton *addButton_;

  QList<DraftRule> bands_;
  ActionBusy picking_;
};

// Opens the court sheet over the window of `anchor`; the court added, or none when dismissed.
QCoro::Task<std::optional<DraftCourt>> showCourtDraftSheet(QWidget *anchor);

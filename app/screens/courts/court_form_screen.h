#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/court_records.h"
#include "repositories/courts_repository.h"

#include <QString>

#include <optional>

class MoneyField;
class Page;
class SwitchTile;
class TextField;
class TimeRow;
class ValueDropDown;

// Creates a court (no id) or edits and deletes the court with the given id. After a save or
// a delete it closes, back to the courts page below it.
class CourtFormScreen : public Screen {
  Q_OBJECT

public:
  explicit CourtFormScreen(std::optional<QString> courtId = std::nullopt,
                           QWidget *parent = nullptr);

  bool isEditing() const { return courtId_.has_value(); }
  // What a save would send now.
  CourtInput draft() const;

protected:
  void render() override;

private:
  void fillFrom(const CourtOut &court);
  void save();
  void askToDelete();
  void showFailure(const ActionFailure &failure);
  void showError(const QString &text);

  std::optional<QString> courtId_;
  Page *page_;
  TextField *nameField_;
  ValueDropDown *surfaceBox_;
  MoneyField *priceField_;
  TimeRow *firstSlotRow_;
  ValueDropDown *slotLengthBox_;
  TimeRow *closingRow_;
  SwitchTile *coveredSwitch_;
  SwitchTile *grassSwitch_;
  SwitchTile *blindexSwitch_;
  SwitchTile *activeSwitch_;

  // The price as stored, in cents: sent back as it is unless the person edits the field, so
  // a price with centavos is not cut to whole pesos by an unrelated change.
  std::optional<qint64> storedPriceCents_;
  bool priceEdited_ = false;
  ActionBusy saving_;
  ActionBusy removing_;
  ActionBusy picking_;
};

#pragma once

#include "core/ui/action.h"
#include "core/ui/load_sequencer.h"
#include "core/ui/screen.h"
#include "models/court_records.h"
#include "screens/bookings/manual_booking_recurrence.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class AppBar;
class MaterialButton;
class PickerRow;
class QLabel;
class QProgressBar;
class SwitchTile;
class TextField;
class ValueDropDown;

// "Reserva manual": books one of a court's free slots of a day for a customer without an app
// account, maybe as a weekly fixed slot. The slots offered are exactly those the service
// gives for the court and day chosen now. After a save it closes, back to the bookings hub.
class ManualBookingFormScreen : public Screen {
  Q_OBJECT

public:
  explicit ManualBookingFormScreen(QWidget *parent = nullptr);

  QDate day() const { return day_; }
  std::optional<QString> courtId() const { return courtId_; }
  const QList<CourtSlotOut> &offeredSlots() const { return slots_; }
  std::optional<CourtSlotOut> chosenSlot() const { return chosenSlot_; }
  bool isLoadingSlots() const { return loadingSlots_; }
  // How many slot requests have ended, their answer shown or dropped as out of date.
  int slotAnswers() const { return slotAnswers_; }

protected:
  void render() override;

private:
  void chooseCourt(const QString &courtId);
  void loadSlots();
  void pickDay();
  bool checkFields();
  void save();

  QDate day_;
  std::optional<QString> courtId_;
  QList<CourtSlotOut> slots_;
  std::optional<CourtSlotOut> chosenSlot_;
  bool loadingSlots_ = false;
  // The slots are read again after a booking whose answer was lost; saving waits for them.
  bool rereadingSlots_ = false;
  int slotAnswers_ = 0;
  bool firstCourtPending_ = false;
  RecurrenceConfig recurrence_;
  LoadSequencer slotLoads_;
  ActionBusy saving_;
  ActionBusy pickingDay_;
  QList<CourtOut> activeCourts_;
  QList<CourtSlotOut> shownSlots_;

  AppBar *appBar_;
  ValueDropDown *courtBox_;
  QLabel *courtError_;
  PickerRow *dayRow_;
  ValueDropDown *slotBox_;
  QLabel *slotError_;
  QProgressBar *slotsProgress_;
  QLabel *noSlotsLabel_;
  TextField *nameField_;
  TextField *phoneField_;
  TextField *notesField_;
  SwitchTile *fixedSlotSwitch_;
  MaterialButton *saveButton_;
};

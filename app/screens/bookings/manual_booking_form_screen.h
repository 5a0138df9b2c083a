#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/court_records.h"
#include "screens/bookings/manual_booking_recurrence.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class CourtSlotPicker;
class Page;
class SwitchTile;
class TextField;

// "Reserva manual": books one of a court's free slots of a day for a customer without an app
// account, maybe as a weekly fixed slot. The court, day and slot come from the shared
// `CourtSlotPicker`: the slots the service gives for the court and day chosen now that have not
// begun. After a save it closes, back to the bookings hub.
class ManualBookingFormScreen : public Screen {
  Q_OBJECT

public:
  explicit ManualBookingFormScreen(QWidget *parent = nullptr);

  QDate day() const;
  std::optional<QString> courtId() const;
  const QList<CourtSlotOut> &offeredSlots() const;
  std::optional<CourtSlotOut> chosenSlot() const;
  bool isLoadingSlots() const;
  // How many slot requests have ended, their answer shown or dropped as out of date.
  int slotAnswers() const;

protected:
  void render() override;

private:
  bool checkFields();
  void save();

  // The slots are read again after a booking whose answer was lost; saving waits for them.
  bool rereadingSlots_ = false;
  RecurrenceConfig recurrence_;
  ActionBusy saving_;

  Page *page_;
  CourtSlotPicker *picker_;
  TextField *nameField_;
  TextField *phoneField_;
  TextField *notesField_;
  SwitchTile *fixedSlotSwitch_;
};

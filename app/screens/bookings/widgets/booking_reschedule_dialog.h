#pragma once

#include "core/ui/action.h"
#include "models/booking_records.h"
#include "widgets/dialog_shell.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

#include <optional>

class Chip;
class PickerRow;
class TimeRow;
class QHBoxLayout;
class QLabel;
class QWidget;

// Where a booking moves to: its new local start and end.
struct BookingRescheduleResult {
  QDateTime startsAt{};
  QDateTime endsAt{};
};

// How the dialog writes a length: "45m", "2h", "1h 30m".
QString rescheduleDurationLabel(int minutes);

// "Reprogramar reserva": another day, start and length for one booking on its court. It only
// chooses; the hub sends the change. "Guardar" waits for a change to a start that is not in the
// past, and a start in the past is said in red rather than refused.
class BookingRescheduleDialog : public DialogShell {
  Q_OBJECT
public:
  BookingRescheduleDialog(QWidget *anchor, const BookingOut &booking);

  QDate date() const { return date_; }
  QTime startTime() const { return startTime_; }
  int durationMinutes() const { return durationMinutes_; }
  // 60, 90 and 120 with the booking's own length, ascending and each once.
  QList<int> durationOptions() const;
  QDateTime startsAtLocal() const;
  QDateTime endsAtLocal() const;
  bool isInPast() const;
  bool hasChanges() const;

  void setDate(const QDate &date);
  void setStartTime(const QTime &time);
  void setDurationMinutes(int minutes);
  void pickDate();
  void save();

  PickerRow *dateRow() const { return dateRow_; }
  PickerRow *startRow() const;
  QLabel *endLabel() const { return endLabel_; }
  QWidget *pastWarning() const { return pastWarning_; }
  MaterialButton *saveButton() const { return save_; }
  const QList<Chip *> &durationChips() const { return chips_; }

private:
  void render();

  BookingOut booking_;
  QDateTime originalStart_;
  // The booking's length as it is (for a change) and as the dialog opens with it.
  int originalMinutes_;
  int initialMinutes_;
  QDate date_;
  QTime startTime_;
  int durationMinutes_;
  PickerRow *dateRow_;
  TimeRow *startRow_;
  QLabel *endLabel_;
  QHBoxLayout *chipRow_;
  QList<Chip *> chips_;
  QWidget *pastWarning_;
  MaterialButton *save_;
  ActionBusy picking_;
};

// Shows the dialog over the anchor's window: the new times, or none when it was cancelled.
QCoro::Task<std::optional<BookingRescheduleResult>> askBookingReschedule(QWidget *anchor,
                                                                         const BookingOut &booking);

/*
 * Lets a person choose a new date, start and length for a booking, and returns the new start and
 * end. The state is date_, startTime_ and durationMinutes_; the pickers and chips change it
 * through the setters, and each setter ends in render, which brings every row, chip, warning and
 * the save button into line. Saving closes the dialog with a list of two times, which
 * askBookingReschedule unpacks for its caller.
 */
#include "screens/bookings/widgets/booking_reschedule_dialog.h"

#include "core/format/date_format.h"
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "widgets/chip.h"
#include "widgets/date_time_pickers.h"
#include "widgets/icon_label.h"
#include "widgets/picker_row.h"
#include "widgets/snack_bar.h"
#include "widgets/time_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int columnWidth = 360;
const QString dateFormat = QStringLiteral("EEEE d MMMM yyyy");
const QString timeFormat = QStringLiteral("HH:mm");

QDateTime localOf(const QDateTime &when) {
  return when.toLocalTime();
}

} // namespace

// Minutes are shortened to "m" here: 45 gives "45m", 120 gives "2h" and 90 gives "1h 30m".
QString rescheduleDurationLabel(int minutes) {
  if (minutes < 60) {
    return QString::number(minutes) + QStringLiteral("m");
  }
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  if (rest == 0) {
    return QString::number(hours) + QStringLiteral("h");
  }
  return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) +
         QStringLiteral("m");
}

// Members are initialised in the order of their declaration, so originalStart_, originalMinutes_
// and initialMinutes_ must be declared before the members computed from them. A booking shorter
// than one minute starts with 60 minutes chosen, while originalMinutes_ keeps the real length for
// hasChanges.
BookingRescheduleDialog::BookingRescheduleDialog(QWidget *anchor, const BookingOut &booking)
    : DialogShell(anchor, columnWidth + 2 * theme::spacing::xl), booking_(booking),
      originalStart_(localOf(booking.startsAt)),
      originalMinutes_(int(booking.startsAt.secsTo(booking.endsAt) / 60)),
      initialMinutes_(originalMinutes_ < 1 ? 60 : originalMinutes_), date_(originalStart_.date()),
      startTime_(QTime(originalStart_.time().hour(), originalStart_.time().minute())),
      durationMinutes_(initialMinutes_),
      dateRow_(new PickerRow(QStringLiteral("Fecha"), QStringLiteral("rescheduleDateRow"),
                             QStringLiteral("calendar_today"))),
      // The date's picker and the time's share one flag: one of them opens at a time.
      startRow_(new TimeRow(
          TimeRow::Spec{.title = QStringLiteral("Inicio"),
                        .objectName = QStringLiteral("rescheduleStartRow"),
                        .look = TimeRow::Look::row,
                        .onEdited = [this](const QTime &picked) { setStartTime(picked); },
                        .canPick = {},
                        .picking = &picking_,
                        .onPickFailed = {}})),
      endLabel_(new QLabel()), chipRow_(new QHBoxLayout()), pastWarning_(new QWidget()),
      save_(nullptr) {
  setObjectName(QStringLiteral("bookingRescheduleDialog"));
  setTitle(QStringLiteral("Reprogramar reserva"));
  QVBoxLayout *column = contentLayout();
  column->setSpacing(theme::spacing::md);

  auto *name = new QLabel(booking_.displayName());
  name->setObjectName(QStringLiteral("rescheduleNameLabel"));
  setTextStyle(name, theme::TextStyle::titleSmall);
  column->addWidget(name);
  column->addWidget(dateRow_);
  column->addWidget(startRow_);
  connect(dateRow_, &QPushButton::clicked, this, &BookingRescheduleDialog::pickDate);

  auto *duration = new QWidget();
  duration->setObjectName(QStringLiteral("rescheduleDurationField"));
  auto *durationColumn = new QVBoxLayout(duration);
  durationColumn->setContentsMargins(0, 0, 0, 0);
  durationColumn->setSpacing(theme::spacing::sm);
  auto *heading = new QHBoxLayout();
  heading->setSpacing(theme::spacing::sm);
  heading->addWidget(new IconLabel(QStringLiteral("timelapse"), theme::sizes::smallIcon,
                                   theme::color(theme::colors::primary)));
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto *label = new QLabel(QStringLiteral("Duración"));
  setTextStyle(label, theme::TextStyle::labelSmall);
  texts->addWidget(label);
  endLabel_->setObjectName(QStringLiteral("rescheduleEndLabel"));
  setTextStyle(endLabel_, theme::TextStyle::bodyMedium);
  texts->addWidget(endLabel_);
  heading->addLayout(texts, 1);
  durationColumn->addLayout(heading);
  chipRow_->setSpacing(6);
  // The chips are made once, from the booking's initial length, so that length stays on offer
  // after another one is picked.
  for (const int minutes : durationOptions()) {
    auto *chip = new Chip(rescheduleDurationLabel(minutes));
    chip->setObjectName(QStringLiteral("durationChip%1").arg(minutes));
    // render reads this property back to find the chip that matches the chosen length.
    chip->setProperty("minutes", minutes);
    connect(chip, &QAbstractButton::clicked, this,
            [this, minutes] { setDurationMinutes(minutes); });
    chipRow_->addWidget(chip);
    chips_ << chip;
  }
  chipRow_->addStretch(1);
  durationColumn->addLayout(chipRow_);
  column->addWidget(duration);

  pastWarning_->setObjectName(QStringLiteral("reschedulePastWarning"));
  auto *warningRow = new QHBoxLayout(pastWarning_);
  warningRow->setContentsMargins(0, 0, 0, 0);
  warningRow->setSpacing(theme::spacing::sm);
  warningRow->addWidget(new IconLabel(QStringLiteral("warning"), theme::sizes::smallIcon,
                                      theme::color(theme::colors::error)));
  auto *warning = new QLabel(QStringLiteral("No se puede reprogramar a una fecha pasada"));
  warning->setWordWrap(true);
  setStyleRole(warning, theme::StyleRole::error);
  warningRow->addWidget(warning, 1);
  column->addWidget(pastWarning_);

  addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
            QStringLiteral("cancelButton"));
  save_ = addActionButton(QStringLiteral("Guardar"), MaterialButton::Kind::filled,
                          QStringLiteral("saveButton"), [this] { save(); });
  // The first render has to wait until here, because it uses save_, which is null until
  // addActionButton has returned.
  render();
}

// The booking's own length joins the standard ones when it differs: 75 minutes gives 60, 75, 90
// and 120, while 90 adds nothing. Sorting puts the extra chip in its place.
QList<int> BookingRescheduleDialog::durationOptions() const {
  QList<int> options{60, 90, 120};
  if (!options.contains(initialMinutes_)) {
    options << initialMinutes_;
  }
  std::sort(options.begin(), options.end());
  return options;
}

QDateTime BookingRescheduleDialog::startsAtLocal() const {
  return QDateTime(date_, startTime_);
}

// Adding seconds to a full date and time carries the end over midnight: 23:30 with 90 minutes ends
// at 01:00 on the next day.
QDateTime BookingRescheduleDialog::endsAtLocal() const {
  return startsAtLocal().addSecs(qint64(durationMinutes_) * 60);
}

// The start has no seconds, so the current minute already counts as past once it is under way: at
// 18:00:20, a start of 18:00 is refused.
bool BookingRescheduleDialog::isInPast() const {
  return startsAtLocal() < Clock::now();
}

// Compares with the real length and not with initialMinutes_, so a booking whose length was
// replaced by 60 counts as changed from the outset.
bool BookingRescheduleDialog::hasChanges() const {
  return startsAtLocal() != originalStart_ || durationMinutes_ != originalMinutes_;
}

void BookingRescheduleDialog::setDate(const QDate &date) {
  date_ = date;
  render();
}

void BookingRescheduleDialog::setStartTime(const QTime &time) {
  // Seconds are dropped, as they are in the constructor, so a picked start always falls on a whole
  // minute.
  startTime_ = QTime(time.hour(), time.minute());
  render();
}

void BookingRescheduleDialog::setDurationMinutes(int minutes) {
  durationMinutes_ = minutes;
  render();
}

void BookingRescheduleDialog::pickDate() {
  const QDate today = Clock::today();
  // The picker's range begins today, so for a booking from an earlier day it opens on today and
  // not on a date outside the range.
  const QDate initial = date_ < today ? today : date_;
  const QDate last = Clock::now().addDays(365).toLocalTime().date();
  askThen(
      this, picking_,
      [initial, today, last](QWidget *anchor) { return ::pickDate(anchor, initial, today, last); },
      [this](const std::optional<QDate> &picked) {
        // Without a picked date, date_ stays as it was.
        if (picked) {
          setDate(*picked);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// Checked again at the click, by the clock of that moment: a start that slipped into the past
// while the dialog stood open is not sent.
void BookingRescheduleDialog::save() {
  // Refreshes the warning and the save button first, so that when the click is turned down the
  // dialog already shows why.
  render();
  if (!hasChanges() || isInPast()) {
    return;
  }
  // The order matters: askBookingReschedule reads the start from the first place and the end from
  // the second.
  finish(QVariantList{startsAtLocal(), endsAtLocal()});
}

// Derives everything shown from the three state fields, so a setter only has to change its field
// and call this. It runs again on each change, which also brings the check against the clock up to
// date.
void BookingRescheduleDialog::render() {
  dateRow_->setValue(formatDate(date_, dateFormat));
  startRow_->setTime(startsAtLocal().time());
  endLabel_->setText(QStringLiteral("Termina a las ") +
                     formatTime(endsAtLocal().time(), timeFormat));
  for (Chip *chip : std::as_const(chips_)) {
    // Checks the one chip with the chosen length and clears the rest, so pressing the chosen chip
    // again leaves it chosen.
    chip->setChecked(chip->property("minutes").toInt() == durationMinutes_);
  }
  const bool past = isInPast();
  pastWarning_->setVisible(past);
  save_->setEnabled(hasChanges() && !past);
}

PickerRow *BookingRescheduleDialog::startRow() const {
  // static_cast verifies nothing at run time, so this holds only while the face of the row is a
  // PickerRow; the constructor asks for Look::row.
  return static_cast<PickerRow *>(startRow_->face());
}

QCoro::Task<std::optional<BookingRescheduleResult>>
askBookingReschedule(QWidget *anchor, const BookingOut &booking) {
  auto *dialog = new BookingRescheduleDialog(anchor, booking);
  const QVariant answer = co_await awaitOverlay(dialog);
  const QVariantList times = answer.toList();
  // Any answer other than a list of two items, such as the empty QVariant given to the cancel
  // button, means that nothing was chosen.
  if (times.size() != 2) {
    co_return std::nullopt;
  }
  co_return BookingRescheduleResult{times.at(0).toDateTime(), times.at(1).toDateTime()};
}

/*
 * Asks for a date, a time, or one after the other, each in its own dialog. Each picker builds a
 * `DialogShell`, suspends until it ends, and reads the `QVariant` it was finished with; an invalid
 * one means that nothing was chosen. `pickDateTime` chains the two pickers and gives up as soon as
 * one of them returns nothing.
 */
#include "widgets/date_time_pickers.h"

#include "widgets/dialog_shell.h"
#include "widgets/spanish_calendar.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>

// The reference parameters are read before the first `co_await` and not after it. Keep it so:
// `pickDateTime` passes a temporary date, which is gone by the time the dialog ends.
QCoro::Task<std::optional<QDate>> pickDate(QWidget *anchor, const QDate &initial,
                                           const QDate &minimum, const QDate &maximum,
                                           const QString &title) {
  auto *shell = new DialogShell(anchor, 400);
  shell->setObjectName(QStringLiteral("datePickerDialog"));
  shell->setTitle(title);
  auto *calendar = spanishCalendar(shell->panel(), QStringLiteral("datePickerCalendar"), title,
                                   minimum, maximum);
  // Without a valid initial date the calendar starts at today.
  calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
  shell->contentLayout()->addWidget(calendar);
  shell->addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                   QStringLiteral("cancelButton"));
  // The selected day is read when the button is pressed, so it is the latest selection that
  // counts.
  shell->addActionButton(QStringLiteral("Aceptar"), MaterialButton::Kind::filled,
                         QStringLiteral("acceptButton"),
                         [shell, calendar] { shell->finish(calendar->selectedDate()); });
  QObject::connect(calendar, &QCalendarWidget::activated, shell,
                   [shell](QDate day) { shell->finish(day); });
  const QVariant result = co_await awaitOverlay(shell);
  if (!result.isValid()) {
    co_return std::nullopt;
  }
  co_return result.toDate();
}

QCoro::Task<std::optional<QTime>> pickTime(QWidget *anchor, const QTime &initial,
                                           const QString &title) {
  auto *shell = new DialogShell(anchor, 320);
  shell->setObjectName(QStringLiteral("timePickerDialog"));
  shell->setTitle(title);
  auto *edit = new QTimeEdit(shell->panel());
  edit->setObjectName(QStringLiteral("timePickerEdit"));
  edit->setAccessibleName(title);
  edit->setDisplayFormat(QStringLiteral("HH:mm"));
  // Stepping past the end of a section starts it over, so 23 hours go on to 00.
  edit->setWrapping(true);
  // Nine in the morning is the starting point when no valid time is given.
  edit->setTime(initial.isValid() ? initial : QTime(9, 0));
  QFont big = edit->font();
  big.setPixelSize(28);
  edit->setFont(big);
  edit->setAlignment(Qt::AlignCenter);
  shell->contentLayout()->addWidget(edit);
  shell->addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                   QStringLiteral("cancelButton"));
  shell->addActionButton(QStringLiteral("Aceptar"), MaterialButton::Kind::filled,
                         QStringLiteral("acceptButton"),
                         [shell, edit] { shell->finish(edit->time()); });
  // Opened with the hours chosen, so that digits typed at once replace the time from its start
  // ("0450" is 04:50) rather than run on after the minutes.
  shell->present();
  // Focus and section are set after the dialog is presented, because a widget that is not yet
  // shown cannot take the keyboard focus.
  edit->setFocus(Qt::PopupFocusReason);
  edit->setSelectedSection(QDateTimeEdit::HourSection);
  // `awaitOverlay` presents an overlay only when it is neither visible nor finished, so presenting
  // it early above does not open it twice.
  const QVariant result = co_await awaitOverlay(shell);
  if (!result.isValid()) {
    co_return std::nullopt;
  }
  co_return result.toTime();
}

QCoro::Task<std::optional<QDateTime>> pickDateTime(QWidget *anchor, const QDateTime &initial,
                                                   const QDate &minimum, const QDate &maximum) {
  // The time is asked over the same anchor after a wait, so the anchor may be gone by then.
  const QPointer<QWidget> alive(anchor);
  QCoro::Task<std::optional<QDate>> choosingDay =
      pickDate(anchor, initial.date(), minimum, maximum);
  const std::optional<QDate> day = co_await std::move(choosingDay);
  // The guard is tested after the wait and before the anchor is used again for the second dialog.
  if (!day || !alive) {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<QTime>> choosingTime = pickTime(anchor, initial.time());
  const std::optional<QTime> time = co_await std::move(choosingTime);
  if (!time) {
    co_return std::nullopt;
  }
  // Rebuilding the time from hour and minute drops the seconds: 14:30:45 becomes 14:30:00.
  co_return QDateTime(*day, QTime(time->hour(), time->minute()));
}

/*
 * Shows a calendar in a dialog and lets the user mark a span of days on it. `RangeChooser` holds
 * the state of the choice: each accepted click goes through `choose`, which updates the two ends,
 * and then `show`, which redraws the marks, the summary and the accept button from them.
 * `pickDateRange` assembles the dialog, waits for it, and turns its result back into a span.
 */
#include "widgets/date_range_picker.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/dialog_shell.h"
#include "widgets/spanish_calendar.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString dayText(const QDate &day) {
  return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// The calendar with the span being chosen marked, and the words that say it.
class RangeChooser : public QObject {
public:
  // The calendar is the parent, so the chooser is destroyed along with it.
  RangeChooser(QCalendarWidget *calendar, QLabel *summary, MaterialButton *accept,
               PickedDateRange initial)
      : QObject(calendar), calendar_(calendar), summary_(summary), accept_(accept),
        first_(initial.first), last_(initial.last) {
    // An initial span without a first day, or with its ends reversed, counts as no choice. A valid
    // first day alone is kept as a span still open.
    if (!first_.isValid() || (last_.isValid() && last_ < first_)) {
      first_ = last_ = QDate();
    }
    QObject::connect(calendar_, &QCalendarWidget::clicked, this,
                     [this](QDate day) { choose(day); });
    // Enter on the keyboard arrives as `activated`, so it chooses a day as a click does.
    QObject::connect(calendar_, &QCalendarWidget::activated, this,
                     [this](QDate day) { choose(day); });
    show();
  }

  // A span still open counts as a single day: with just the 10th chosen the result is 10 to 10,
  // and it can already be accepted.
  std::optional<PickedDateRange> chosen() const {
    if (!first_.isValid()) {
      return std::nullopt;
    }
    return PickedDateRange{first_, last_.isValid() ? last_ : first_};
  }

private:
  // Closes an open span or starts a new one. After the 10th, the 15th gives 10 to 15, and a
  // further click on the 12th starts again from 12. With the 10th open, the 8th becomes the new
  // first day, while the 10th again makes a one-day span. Days outside the calendar's limits
  // change nothing.
  void choose(const QDate &day) {
    if (day < calendar_->minimumDate() || day > calendar_->maximumDate()) {
      return;
    }
    if (first_.isValid() && !last_.isValid() && day >= first_) {
      last_ = day;
    } else {
      first_ = day;
      last_ = QDate();
    }
    show();
  }

  void show() {
    // A null date clears all the date formats of the calendar; without this the days of the
    // previous span would stay marked.
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    if (first_.isValid()) {
      QTextCharFormat marked;
      marked.setBackground(QColor::fromRgba(theme::colors::successTint));
      marked.setForeground(QColor::fromRgba(theme::colors::primary));
      marked.setFontWeight(QFont::DemiBold);
      const QDate end = last_.isValid() ? last_ : first_;
      for (QDate day = first_; day <= end; day = day.addDays(1)) {
        calendar_->setDateTextFormat(day, marked);
      }
    }
    const std::optional<PickedDateRange> span = chosen();
    summary_->setText(!span ? QStringLiteral("Tocá el primer día y después el último.")
                      : last_.isValid() ? QStringLiteral("Del ") + dayText(span->first) +
                                              QStringLiteral(" al ") + dayText(span->last)
                                        : QStringLiteral("Desde el ") + dayText(span->first) +
                                              QStringLiteral(": tocá el último día."));
    accept_->setEnabled(span.has_value());
  }

  QCalendarWidget *calendar_;
  QLabel *summary_;
  MaterialButton *accept_;
  QDate first_;
  QDate last_;
};

} // namespace

// The parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
QCoro::Task<std::optional<PickedDateRange>> pickDateRange(QWidget *anchor, PickedDateRange initial,
                                                          QDate minimum, QDate maximum,
                                                          QString title) {
  auto *shell = new DialogShell(anchor, 400);
  shell->setObjectName(QStringLiteral("dateRangePickerDialog"));
  shell->setTitle(title);
  QCalendarWidget *calendar =
      spanishCalendar(shell->panel(), QStringLiteral("dateRangeCalendar"), title, minimum, maximum);
  const QDate shown = initial.last.isValid() ? initial.last : QDate::currentDate();
  // The calendar opens at the end of the initial span, or at today, moved to the nearest limit
  // when that day lies outside the window.
  calendar->setSelectedDate(std::clamp(shown, calendar->minimumDate(), calendar->maximumDate()));
  shell->contentLayout()->addWidget(calendar);
  auto *summary = new QLabel(shell->panel());
  summary->setObjectName(QStringLiteral("dateRangeSummaryLabel"));
  summary->setTextFormat(Qt::PlainText);
  setTextStyle(summary, theme::TextStyle::bodyMedium);
  shell->contentLayout()->addWidget(summary);
  shell->addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                   QStringLiteral("cancelButton"));
  // The chooser needs the accept button and the button's action needs the chooser, so the pointer
  // is declared first and filled in once the button exists.
  RangeChooser *chooser = nullptr;
  MaterialButton *accept = shell->addActionButton(
      QStringLiteral("Aceptar"), MaterialButton::Kind::filled, QStringLiteral("acceptButton"),
      [shell, &chooser] {
        if (const std::optional<PickedDateRange> span = chooser->chosen()) {
          shell->finish(QVariant::fromValue(QList<QDate>{span->first, span->last}));
        }
      });
  chooser = new RangeChooser(calendar, summary, accept, initial);
  const QVariant result = co_await awaitOverlay(shell);
  const QList<QDate> days = result.value<QList<QDate>>();
  // Accepting delivers exactly two days. Cancelling delivers an invalid `QVariant`, which converts
  // to an empty list and ends up here.
  if (days.size() != 2) {
    co_return std::nullopt;
  }
  co_return PickedDateRange{days.at(0), days.at(1)};
}

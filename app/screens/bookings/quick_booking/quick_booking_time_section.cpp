/*
 * Lays out a card with three rows, for the start, the length and the end of a booking, and writes
 * the texts they show. A press travels out through the callback given to its stepper, and the new
 * values come back through update(), which formats them and keeps none of them. The end has no
 * callback, as it follows from the other two.
 */
#include "screens/bookings/quick_booking/quick_booking_time_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/quick_booking/quick_booking_divider.h"
#include "screens/bookings/quick_booking/quick_booking_style.h"
#include "screens/bookings/quick_booking/quick_booking_times.h"
#include "screens/common/shown_value_stepper.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The row and its widgets are made without a parent: the caller's addLayout() takes the row in and
// gives the widgets theirs. The label's stretch of 1 takes the spare width, which pushes the value
// to the right edge.
QHBoxLayout *timeRow(const QString &icon, QRgb iconRole, const QString &label, QWidget *value) {
  auto *row = new QHBoxLayout();
  row->setSpacing(theme::spacing::sm);
  row->addWidget(new IconLabel(icon, quick_booking_style::sectionIcon, theme::color(iconRole)));
  auto *text = new QLabel(label);
  setTextStyle(text, theme::TextStyle::bodyMedium);
  row->addWidget(text, 1);
  row->addWidget(value);
  return row;
}

} // namespace

QuickBookingTimeSection::QuickBookingTimeSection(std::function<void(int)> onAdjustStart,
                                                 std::function<void(int)> onAdjustDuration,
                                                 QWidget *parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("quickBookingTimeSection"));
  setProperty("card", true);
  start_ = new ShownValueStepper(QStringLiteral("start"), quick_booking::stepMinutes,
                                 std::move(onAdjustStart));
  start_->setAccessibleName(QStringLiteral("Inicio"));
  duration_ = new ShownValueStepper(QStringLiteral("duration"), quick_booking::stepMinutes,
                                    std::move(onAdjustDuration));
  duration_->setAccessibleName(QStringLiteral("Duración"));
  // Holds no text until the first update().
  end_ = new QLabel();
  end_->setObjectName(QStringLiteral("endTimeLabel"));
  end_->setAccessibleName(QStringLiteral("Fin"));
  setStyleRole(end_, theme::StyleRole::successPill);
  setTextStyle(end_, theme::TextStyle::titleSmall);

  // Made with `this`, the column is the frame's own layout, so the steppers and the label created
  // above without a parent become children of the frame as their rows are added.
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(theme::spacing::md, theme::spacing::sm, theme::spacing::md,
                             theme::spacing::sm);
  column->setSpacing(theme::spacing::sm);
  column->addLayout(timeRow(QStringLiteral("schedule"), theme::colors::secondaryText,
                            QStringLiteral("Inicio"), start_));
  column->addWidget(quickBookingDivider());
  column->addLayout(timeRow(QStringLiteral("timelapse"), theme::colors::secondary,
                            QStringLiteral("Duración"), duration_));
  column->addWidget(quickBookingDivider());
  column->addLayout(timeRow(QStringLiteral("event_available"), theme::colors::primary,
                            QStringLiteral("Fin"), end_));
}

// The end is taken as given and not worked out from the start and the length, so the caller must
// pass three values that agree.
void QuickBookingTimeSection::update(const QTime &start, const QTime &end, int durationMinutes) {
  start_->setText(quick_booking::formatTime(start));
  duration_->setText(quick_booking::durationLabel(durationMinutes));
  end_->setText(quick_booking::formatTime(end));
}

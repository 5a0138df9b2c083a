/*
 * Shows one day's heading as two labels side by side, the date and a muted count. Both stay empty
 * until update() is called.
 */
#include "screens/bookings/widgets/bookings_day_header.h"

#include "core/format/date_format.h"
#include "core/theme/app_theme.h"
#include "screens/bookings/widgets/bookings_style.h"

#include <QHBoxLayout>
#include <QLabel>

BookingsDayHeader::BookingsDayHeader(QWidget *parent)
    : QWidget(parent), day_(new QLabel(this)), count_(new QLabel(this)) {
  setObjectName(QStringLiteral("bookingsDayHeader"));
  day_->setObjectName(QStringLiteral("dayHeaderDateLabel"));
  count_->setObjectName(QStringLiteral("dayHeaderCountLabel"));
  setTextStyle(day_, theme::TextStyle::titleSmall);
  setTextStyle(count_, theme::TextStyle::bodySmall);
  setMuted(count_);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(bookings_style::dayHeaderSpacing);
  row->addWidget(day_);
  row->addWidget(count_);
  // The stretch takes the leftover width, so the count stays right beside the date.
  row->addStretch(1);
}

void BookingsDayHeader::update(const QDate &date, int count) {
  // The formatter's text is capitalised because the weekday opens the heading: "jueves 5 mar"
  // becomes "Jueves 5 mar".
  day_->setText(capitalizeFirst(formatDate(date, QStringLiteral("EEEE d MMM"))));
  count_->setText(QStringLiteral("· ") + QString::number(count));
}

QString BookingsDayHeader::dayText() const {
  return day_->text();
}

QString BookingsDayHeader::countText() const {
  return count_->text();
}

/*
 * Builds one chip per entry of occupancySpans, in the same order, so chips_[i] stands for
 * occupancySpans[i]; selecting and finding a chip both rely on that pairing. A click hands its
 * length to the callback, and setSelected is what marks a chip as chosen.
 */
#include "screens/bookings/views/occupancy_range_chips.h"

#include "screens/bookings/views/occupancy_style.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"

#include <QHBoxLayout>

#include <iterator>

namespace {

QString chipLabel(int days) {
  // Only the first pill names its unit; the others read as more of the same.
  return days == occupancySpans[0] ? QStringLiteral("%1 días").arg(days) : QString::number(days);
}

} // namespace

OccupancyRangeChips::OccupancyRangeChips(std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), onChanged_(std::move(onChanged)), row_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("occupancyRangeChips"));
  row_->setContentsMargins(0, occupancy_style::chipsTop, 0, occupancy_style::chipsBottom);
  row_->setSpacing(occupancy_style::chipSpacing);
  for (const int days : occupancySpans) {
    auto *chip = new BookingsTabChip(chipLabel(days), QString(), this);
    chip->setObjectName(QStringLiteral("occupancy%1DaysChip").arg(days));
    chip->setShowIcon(false);
    // The length is captured by value, so each chip keeps its own after the loop ends.
    connect(chip, &QAbstractButton::clicked, this, [this, days] {
      if (onChanged_) {
        onChanged_(days);
      }
    });
    row_->addWidget(chip);
    chips_ << chip;
  }
  row_->addStretch(1);
  // Starts on 7 days without calling onChanged_, so the owner must begin from the same length.
  setSelected(occupancySpans[0]);
}

// A length that is not offered, such as 10, leaves no chip selected.
void OccupancyRangeChips::setSelected(int days) {
  for (qsizetype i = 0; i < chips_.size(); ++i) {
    chips_.at(i)->setSelected(occupancySpans[i] == days);
  }
}

// Only the sides change; the top and bottom margins from the constructor are read back and kept.
void OccupancyRangeChips::setHorizontalPadding(int padding) {
  const QMargins margins = row_->contentsMargins();
  row_->setContentsMargins(padding, margins.top(), padding, margins.bottom());
}

BookingsTabChip *OccupancyRangeChips::chip(int days) const {
  for (qsizetype i = 0; i < chips_.size(); ++i) {
    if (occupancySpans[i] == days) {
      return chips_.at(i);
    }
  }
  return nullptr;
}

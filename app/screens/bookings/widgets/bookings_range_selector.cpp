/*
 * Builds a row of chips from a fixed table, one chip per range, and keeps their filled state in
 * step with the stored choice. A click goes only to the callback; the chips change when
 * setSelected is called, so the owner has to close that loop. The table, the list of chips and the
 * enum share one order, and the lookups by index rely on it.
 */
#include "screens/bookings/widgets/bookings_range_selector.h"

#include "screens/bookings/widgets/bookings_style.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"

#include <QHBoxLayout>

#include <array>

namespace {

struct RangePill {
  BookingsRange range;
  const char *label;
  const char *objectName;
};

constexpr std::array<RangePill, 3> rangePills{{
    {BookingsRange::day, "Día", "dayRangeChip"},
    {BookingsRange::week, "Semana", "weekRangeChip"},
    {BookingsRange::month, "Mes", "monthRangeChip"},
}};

} // namespace

BookingsRangeSelector::BookingsRangeSelector(std::function<void(BookingsRange)> onChanged,
                                             QWidget *parent)
    : QWidget(parent), onChanged_(std::move(onChanged)), row_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("bookingsRangeSelector"));
  row_->setContentsMargins(0, bookings_style::rangeSelectorTop, 0, 0);
  row_->setSpacing(bookings_style::tabChipSpacing);
  for (const RangePill &entry : rangePills) {
    auto *pill = new BookingsTabChip(QString::fromUtf8(entry.label), QString(), this);
    pill->setObjectName(QString::fromLatin1(entry.objectName));
    pill->setShowIcon(false);
    pill->setSelected(entry.range == selected_);
    connect(pill, &QAbstractButton::clicked, this, [this, range = entry.range] {
      if (onChanged_) {
        onChanged_(range);
      }
    });
    row_->addWidget(pill);
    pills_ << pill;
  }
  row_->addStretch(1);
}

void BookingsRangeSelector::setSelected(BookingsRange range) {
  selected_ = range;
  for (std::size_t i = 0; i < rangePills.size(); ++i) {
    pills_.at(qsizetype(i))->setSelected(rangePills[i].range == range);
  }
}

void BookingsRangeSelector::setHorizontalPadding(int padding) {
  // Only the sides change; the top room given by the constructor is read back and kept.
  const QMargins margins = row_->contentsMargins();
  row_->setContentsMargins(padding, margins.top(), padding, margins.bottom());
}

BookingsTabChip *BookingsRangeSelector::pill(BookingsRange range) const {
  // The enum value is the index: day is 0, week 1, month 2. Reordering the enum or the table alone
  // would return the wrong chip.
  return pills_.at(qsizetype(range));
}

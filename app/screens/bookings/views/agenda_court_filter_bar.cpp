/*
 * Shows a scrolling strip of chips and reports the court id behind each tap. The bar does not
 * change its own selection on a tap: the owner decides and calls setCourts(), which marks the
 * chips. Chips are rebuilt when the courts differ and otherwise just marked again.
 */
#include "screens/bookings/views/agenda_court_filter_bar.h"

#include "core/theme/booking_colors.h"
#include "screens/bookings/views/agenda_day_model.h"
#include "screens/bookings/widgets/bookings_style.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"

#include <QHBoxLayout>

namespace {

BookingsChipLook filterLook(QRgb selected) {
  using namespace theme::bookings;
  return {.selectedFill = selected,
          .onSelected = onFilterSelected,
          .idleFill = filterIdleFill,
          .idleBorder = filterBorder,
          .idleInk = filterIdle};
}

} // namespace

AgendaCourtFilterBar::AgendaCourtFilterBar(std::function<void(const QString &)> onChanged,
                                           QWidget *parent)
    : QScrollArea(parent), onChanged_(std::move(onChanged)),
      all_(new BookingsTabChip(QStringLiteral("Todas"), QStringLiteral("grid_view"))) {
  setObjectName(QStringLiteral("agendaCourtFilterBar"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFixedHeight(bookings_style::courtFilterHeight);
  auto *strip = new QWidget();
  row_ = new QHBoxLayout(strip);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(bookings_style::tabChipSpacing);
  all_->setObjectName(QStringLiteral("allCourtsChip"));
  all_->setLook(filterLook(theme::bookings::filterAll));
  all_->setSelected(true);
  // Reads selected_ at the time of the tap, so it reports the court last given to setCourts().
  connect(all_, &QAbstractButton::clicked, this, [this] {
    if (selected_ && onChanged_) {
      onChanged_(*selected_);
    }
  });
  row_->addWidget(all_);
  row_->addStretch(1);
  setWidget(strip);
}

void AgendaCourtFilterBar::setHorizontalPadding(int padding) {
  row_->setContentsMargins(padding, 0, padding, 0);
}

void AgendaCourtFilterBar::setCourts(const QList<CourtOut> &courts,
                                     const std::optional<QString> &selectedCourtId) {
  QList<QString> ids;
  QList<QString> names;
  for (const CourtOut &court : courts) {
    ids << court.id;
    names << court.name;
  }
  // Names are compared too, because a renamed court keeps its id but needs a new chip text. With
  // both lists equal the chips stay, and with them their place in the strip.
  if (ids != ids_ || names != names_) {
    ids_ = ids;
    names_ = names;
    rebuildChips(courts);
  }
  selected_ = selectedCourtId;
  all_->setSelected(!selectedCourtId);
  // Runs after a possible rebuild, so new chips get their mark as well; ids_ and chips_ then have
  // the same length and order.
  for (int i = 0; i < chips_.size(); ++i) {
    chips_.at(i)->setSelected(selectedCourtId == ids_.at(i));
  }
}

void AgendaCourtFilterBar::rebuildChips(const QList<CourtOut> &courts) {
  qDeleteAll(chips_);
  chips_.clear();
  for (int i = 0; i < courts.size(); ++i) {
    auto *chip = new BookingsTabChip(courts.at(i).name, QStringLiteral("sports_tennis"));
    chip->setObjectName(QStringLiteral("courtFilterChip"));
    chip->setLook(filterLook(AgendaDayModel::courtColor(i)));
    // The id is captured by value, since `courts` belongs to the caller and the tap comes later.
    connect(chip, &QAbstractButton::clicked, this, [this, id = courts.at(i).id] {
      if (onChanged_) {
        onChanged_(id);
      }
    });
    // Place 0 is "Todas", so court 0 goes to place 1, and the stretch stays last.
    row_->insertWidget(1 + i, chip);
    chips_ << chip;
  }
}

/*
 * Joins a scrolling day grid with an optional summary rail. The grid holds the input: setInput
 * hands it over, and updateRail then reads it back together with the free gaps to work out the
 * rail's figures. Window width takes a separate path through followWidth, which sets the margins
 * and the rail's visibility without touching the figures.
 */
#include "screens/bookings/views/agenda_day_timeline.h"

#include "screens/bookings/views/agenda_day_summary_rail.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace {
constexpr int phoneSideMargin = 4;
} // namespace

AgendaDayTimeline::AgendaDayTimeline(AgendaDayGrid::Kind kind, QWidget *parent)
    : QWidget(parent), kind_(kind), grid_(new AgendaDayGrid(kind)), scroll_(new QScrollArea(this)),
      width_(new WindowWidthTracker(this)) {
  setObjectName(QStringLiteral("agendaDayTimeline"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  scroll_->setObjectName(QStringLiteral("agendaGridScrollArea"));
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The scroll area takes ownership of the grid, which was created without a parent.
  scroll_->setWidget(grid_);
  row->addWidget(scroll_, 1);
  if (kind == AgendaDayGrid::Kind::desktop) {
    rail_ = new AgendaDaySummaryRail(this);
    row->addWidget(rail_);
  }
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { followWidth(); });
  // The signal reports only later changes, so the first margins and rail visibility are set here,
  // once the grid and rail exist.
  followWidth();
}

void AgendaDayTimeline::setInput(AgendaDayGridInput input) {
  grid_->setInput(std::move(input));
  // Must follow the grid's setInput, since the argument has been moved from and the rail is
  // computed from what the grid now holds.
  updateRail();
}

void AgendaDayTimeline::followWidth() {
  const ScreenSize size = screenSizeOf(double(width_->windowWidth()));
  grid_->setSideMargin(kind_ == AgendaDayGrid::Kind::phone ? phoneSideMargin
                                                           : responsivePadding(size));
  if (rail_) {
    rail_->setVisible(isWideOrAbove(size));
  }
}

void AgendaDayTimeline::updateRail() {
  if (!rail_) {
    return;
  }
  const AgendaDayGridInput &input = grid_->input();
  const auto gaps = grid_->freeGaps();
  // Points into `gaps`, so that list has to stay alive and unchanged until setSummary is called.
  // For gaps at 10:00, 09:00 and 09:00 it ends on the second.
  const std::pair<int, AgendaFreeGap> *earliest = nullptr;
  for (const auto &gap : gaps) {
    // Strictly earlier only: on a tie the court shown first keeps it.
    if (!earliest || gap.second.time < earliest->second.time) {
      earliest = &gap;
    }
  }
  // The first half of a gap is its court's index in `input.courts`. With no gap the empty name
  // makes the rail show "Sin huecos".
  rail_->setSummary(int(input.bookings.size()), int(gaps.size()),
                    earliest ? input.courts.at(earliest->first).name : QString(),
                    earliest ? earliest->second.time : QTime());
}

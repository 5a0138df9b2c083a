/*
 * Shows range chips above a scrollable heat map and keeps both in step with the courts, the day
 * and the chosen number of days. New inputs, a tapped chip and a changed window width all end in
 * scheduleRender(), and render() rebuilds what is shown from the stored fields. It watches the
 * bookings of the current span, lets the state faces decide what is visible, and hands the heat
 * map new input only when there is a list and an active court.
 */
#include "screens/bookings/views/bookings_occupancy_view.h"

#include "screens/bookings/views/bookings_faces.h"
#include "screens/bookings/views/occupancy_heatmap.h"
#include "screens/bookings/views/occupancy_matrix.h"
#include "screens/bookings/views/occupancy_range_chips.h"
#include "screens/bookings/views/occupancy_style.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

BookingsOccupancyView::BookingsOccupancyView(QList<CourtOut> courts, QDateTime date,
                                             QWidget *parent)
    : Screen(parent), courts_(std::move(courts)), date_(std::move(date)) {
  setObjectName(QStringLiteral("bookingsOccupancyView"));
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  chips_ = new OccupancyRangeChips([this](int days) { setDays(days); });
  column->addWidget(chips_);

  heatmap_ = new OccupancyHeatmap();
  auto *block = new QWidget();
  mapColumn_ = new QVBoxLayout(block);
  mapColumn_->addWidget(heatmap_, 0, Qt::AlignLeft | Qt::AlignTop);
  mapColumn_->addStretch(1);
  scroll_ = new QScrollArea();
  scroll_->setObjectName(QStringLiteral("occupancyScrollArea"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(block);
  states_ = bookingsContent(scroll_, bookingsFaces(QStringLiteral("sports_tennis"),
                                                   QStringLiteral("No hay canchas activas")));
  // The span is worked out when retry is pressed, so it is the one on screen then, not the one at
  // construction.
  states_->setOnRetry([this] { ref().invalidate(bookingsForRangeProvider(range())); });
  column->addWidget(states_, 1);

  auto *tracker = new WindowWidthTracker(this);
  connect(tracker, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
  // Comes last because render() uses the chips, the map column, the faces and the heat map without
  // null checks.
  scheduleRender();
}

void BookingsOccupancyView::setInputs(QList<CourtOut> courts, QDateTime date) {
  courts_ = std::move(courts);
  date_ = std::move(date);
  scheduleRender();
}

// Both ends belong to the span, hence the minus one: 7 days from the 10th end on the 16th.
BookingsDateRange BookingsOccupancyView::range() const {
  return BookingsDateRange{date_, stepDays(date_, days_ - 1)};
}

void BookingsOccupancyView::setDays(int days) {
  days_ = days;
  scheduleRender();
}

void BookingsOccupancyView::render() {
  const ScreenSize size = screenSizeOf(this);
  const int padding = responsivePadding(size);
  chips_->setSelected(days_);
  chips_->setHorizontalPadding(padding);
  mapColumn_->setContentsMargins(padding, occupancy_style::areaTop, padding,
                                 occupancy_style::areaBottom);

  const BookingsDateRange span = range();
  const AsyncValue<QList<BookingOut>> bookings = ref().watch(bookingsForRangeProvider(span));
  QList<CourtOut> active;
  std::copy_if(courts_.begin(), courts_.end(), std::back_inserter(active),
               [](const CourtOut &court) { return court.isActive; });
  // Empty means that no court is active. A span without bookings still gets its map, since the
  // list itself is ignored here.
  states_->render(
      bookings, [](const QList<BookingOut> &) {},
      [&active](const QList<BookingOut> &) { return active.isEmpty(); });
  const QList<BookingOut> *list = bookings.valueOrNull();
  if (!list || active.isEmpty()) {
    return;
  }
  OccupancyHeatmapInput input;
  // The matrix has to be built before the next statement moves the active courts away.
  input.matrix = buildOccupancyMatrix(active, *list, span.from, days_);
  input.courts = std::move(active);
  input.days = occupancyDays(span.from, days_);
  input.phone = isPhone(size);
  heatmap_->setInput(std::move(input));
}

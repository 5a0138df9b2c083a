/*
 * Keeps the search, status, sort order and range as fields and draws from them. A change from the
 * selector, the controls or a table heading sets its field and schedules a render; render() then
 * passes the fields to the child widgets and takes one of two paths. showDay() filters the
 * bookings handed in, while showSpan() watches a provider for a week or month. Either path fills
 * the table or the tiles, two pages of one stack, and states_ wraps that stack so it can show an
 * empty face instead.
 */
#include "screens/bookings/views/bookings_list_view.h"

#include "screens/bookings/views/bookings_faces.h"
#include "screens/bookings/views/bookings_list_controls.h"
#include "screens/bookings/views/bookings_list_table.h"
#include "screens/bookings/views/bookings_tile_list.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString noResultsIcon = QStringLiteral("search_off");
const QString noResultsTitle = QStringLiteral("Sin resultados");

} // namespace

BookingsListView::BookingsListView(QList<BookingOut> bookings, CourtMap courtsById, QDateTime date,
                                   BookingAction onOpen, BookingAction onCancel, QWidget *parent)
    : Screen(parent), bookings_(std::move(bookings)), courts_(std::move(courtsById)),
      date_(std::move(date)) {
  setObjectName(QStringLiteral("bookingsListView"));
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rangeSelector_ = new BookingsRangeSelector([this](BookingsRange range) {
    range_ = range;
    scheduleRender();
  });
  column->addWidget(rangeSelector_);
  controls_ = new BookingsListControls(
      [this](const QString &text) {
        filter_.search = text;
        scheduleRender();
      },
      [this](const std::optional<QString> &status) {
        filter_.status = status;
        scheduleRender();
      });
  column->addWidget(controls_);

  // The sort order sits in filter_ beside the search and status, so it reaches
  // filterBookingsList() for the tiles as well as the table.
  table_ = new BookingsListTable(onOpen, onCancel, [this](BookingsListSortField field) {
    sortBookingsListBy(filter_, field);
    scheduleRender();
  });
  tiles_ = new BookingsTileList(onOpen, onCancel);
  bodies_ = new QStackedWidget();
  bodies_->addWidget(table_);
  bodies_->addWidget(tiles_);
  states_ = bookingsContent(bodies_, bookingsFaces(noResultsIcon, noResultsTitle));
  // The span is worked out when retry is tapped, from the current date_ and range_, so it names
  // the same provider that showSpan() watches.
  states_->setOnRetry(
      [this] { ref().invalidate(bookingsForRangeProvider(bookingsListSpan(date_, range_))); });
  column->addWidget(states_, 1);

  auto *tracker = new WindowWidthTracker(this);
  connect(tracker, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
  scheduleRender();
}

// Replaces the three inputs before a render is scheduled, so bookings are drawn with their own
// courts and day. The filter and range stay as the user left them.
void BookingsListView::setInputs(QList<BookingOut> bookings, CourtMap courtsById, QDateTime date) {
  bookings_ = std::move(bookings);
  courts_ = std::move(courtsById);
  date_ = std::move(date);
  scheduleRender();
}

QWidget *BookingsListView::shownBody() const {
  return bodies_->currentWidget();
}

BookingsListTileValues BookingsListView::tileValues(const BookingOut &booking,
                                                    const QHash<QString, QRgb> &colors) const {
  const CourtOut *court = courts_.find(booking.courtId);
  return {booking, court ? court->name : QStringLiteral("Cancha"),
          QColor::fromRgba(bookingsListCourtColor(colors, booking.courtId))};
}

void BookingsListView::render() {
  const ScreenSize size = screenSizeOf(this);
  const int padding = responsivePadding(size);
  rangeSelector_->setSelected(range_);
  rangeSelector_->setHorizontalPadding(padding);
  controls_->setStatus(filter_.status);
  controls_->setHorizontalPadding(padding);
  table_->setHorizontalPadding(padding);
  tiles_->setHorizontalPadding(padding);
  // Colours come from the full set of courts, not from the filtered bookings, so searching does
  // not recolour a court.
  const QHash<QString, QRgb> colors = bookingsListCourtColors(courts_);
  if (range_ == BookingsRange::day) {
    // Relies on ScreenSize running from narrow to wide: desktop and anything above it get the
    // table.
    showDay(size >= ScreenSize::desktop, colors);
  } else {
    showSpan(colors);
  }
}

void BookingsListView::showDay(bool wide, const QHash<QString, QRgb> &colors) {
  const QList<BookingOut> shown = filterBookingsList(bookings_, courts_, filter_);
  // Returns before touching the table or tiles, which keep their old rows behind the empty face
  // until a later result replaces them.
  if (shown.isEmpty()) {
    states_->setEmptyWords(noResultsTitle,
                           QStringLiteral("Probá ajustar los filtros o la búsqueda."));
    states_->showFace(AsyncContent::Phase::empty);
    return;
  }
  if (wide) {
    table_->setRows(shown, courts_, filter_.sortField, filter_.ascending);
    bodies_->setCurrentWidget(table_);
  } else {
    QList<BookingsTileListEntry> entries;
    for (const BookingOut &booking : shown) {
      entries.append(BookingsTileListEntry{std::nullopt, 0, tileValues(booking, colors)});
    }
    tiles_->setEntries(entries);
    bodies_->setCurrentWidget(tiles_);
  }
  states_->showFace(AsyncContent::Phase::data);
}

void BookingsListView::showSpan(const QHash<QString, QRgb> &colors) {
  const AsyncValue<QList<BookingOut>> bookings =
      ref().watch(bookingsForRangeProvider(bookingsListSpan(date_, range_)));
  const QList<BookingOut> *list = bookings.valueOrNull();
  // Without a value list is null and shown stays empty. Otherwise list points into bookings, which
  // must outlive it.
  const QList<BookingOut> shown =
      list ? filterBookingsList(*list, courts_, filter_) : QList<BookingOut>();
  states_->setEmptyWords(noResultsTitle,
                         QStringLiteral("No hay reservas en este rango con esos filtros."));
  // The data callback does nothing because the tiles are filled below. Emptiness is judged after
  // filtering: twelve fetched bookings with no match count as empty.
  states_->render(
      bookings, [](const QList<BookingOut> &) {},
      [&shown](const QList<BookingOut> &) { return shown.isEmpty(); });
  if (shown.isEmpty()) {
    return;
  }
  QList<BookingsTileListEntry> entries;
  // Each heading goes in just before its bookings, with a count taken after filtering: days with 3
  // and 2 matches give 7 entries.
  for (const BookingsDayGroup &group : groupBookingsByDay(shown)) {
    entries.append(BookingsTileListEntry{group.day, int(group.bookings.size()), std::nullopt});
    for (const BookingOut &booking : group.bookings) {
      entries.append(BookingsTileListEntry{std::nullopt, 0, tileValues(booking, colors)});
    }
  }
  tiles_->setEntries(entries);
  bodies_->setCurrentWidget(tiles_);
}

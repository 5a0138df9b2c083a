#pragma once

#include "core/ui/screen.h"
#include "models/booking_records.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/views/bookings_list_filters.h"
#include "screens/bookings/views/bookings_list_tile.h"
#include "screens/bookings/widgets/bookings_range_selector.h"

#include <QDateTime>
#include <QList>

#include <functional>

class BookingsListControls;
class BookingsListTable;
class BookingsTileList;
class AsyncContent;
class QStackedWidget;

// The bookings as a list to search, filter by status and sort: the hub's day as a table on
// wide windows and as tiles on narrow ones, or a week or a month from that day as tiles under
// one heading per day. A day comes from the hub; a week or a month is fetched here. Opening
// and cancelling a booking are the hub's.
class BookingsListView : public Screen {
  Q_OBJECT
public:
  using BookingAction = std::function<void(const BookingOut &)>;

  BookingsListView(QList<BookingOut> bookings, CourtMap courtsById, QDateTime date,
                   BookingAction onOpen, BookingAction onCancel, QWidget *parent = nullptr);

  // The hub hands the day's bookings, the courts and the day again whenever one changes.
  void setInputs(QList<BookingOut> bookings, CourtMap courtsById, QDateTime date);

  const BookingsListFilter &filter() const { return filter_; }
  BookingsRange range() const { return range_; }

  BookingsRangeSelector *rangeSelector() const { return rangeSelector_; }
  BookingsListControls *controls() const { return controls_; }
  AsyncContent *states() const { return states_; }
  BookingsListTable *table() const { return table_; }
  BookingsTileList *tileList() const { return tiles_; }
  // The table or the tiles, whichever the body shows.
  QWidget *shownBody() const;

protected:
  void render() override;

private:
  void showDay(bool wide, const QHash<QString, QRgb> &colors);
  void showSpan(const QHash<QString, QRgb> &colors);
  BookingsListTileValues tileValues(const BookingOut &booking,
                                    const QHash<QString, QRgb> &colors) const;

  QList<BookingOut> bookings_;
  CourtMap courts_;
  QDateTime date_;
  BookingsListFilter filter_;
  BookingsRange range_ = BookingsRange::day;
  BookingsRangeSelector *rangeSelector_;
  BookingsListControls *controls_;
  BookingsListTable *table_;
  BookingsTileList *tiles_;
  QStackedWidget *bodies_;
  AsyncContent *states_;
};

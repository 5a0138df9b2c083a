#pragma once

#include "core/ui/screen.h"
#include "models/booking_records.h"
#include "models/court_records.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/widgets/bookings_range_selector.h"

#include <QDateTime>
#include <QList>
#include <QTime>

#include <functional>
#include <optional>

class AgendaCourtFilterBar;
class AgendaDayTimeline;
class AgendaPhoneList;
class AgendaWeekList;
class AsyncContent;
class EmptyStateCard;
class QStackedLayout;
class QStackedWidget;
class WindowWidthTracker;

// What the hub hands the agenda.
struct BookingsAgendaInput {
  // The chosen day's bookings, every status.
  QList<BookingOut> bookings;
  // The active courts by name.
  QList<CourtOut> courts;
  CourtMap courtsById;
  QDateTime date;
  std::optional<BookingPreview> preview;
};

// The agenda of the bookings hub: the range pills and the court chips over either the day (a
// grid by court, or on a phone with more than two courts a list by court) or the bookings of
// the week or month from the chosen day. The chosen range and court stay while the hub hands
// new data.
class BookingsAgendaView : public Screen {
  Q_OBJECT
public:
  explicit BookingsAgendaView(QWidget *parent = nullptr);
  BookingsAgendaView(ProviderContainer &container, QWidget *parent);

  void setInput(BookingsAgendaInput input);
  void setOnOpen(std::function<void(const BookingOut &)> onOpen);
  void setOnFreeSlotTap(std::function<void(const QString &courtId, const QTime &time)> onTap);

  BookingsRange range() const { return range_; }
  const std::optional<QString> &courtFilter() const { return courtFilter_; }
  BookingsRangeSelector *rangeSelector() const { return rangeSelector_; }
  AgendaCourtFilterBar *courtFilterBar() const { return filterBar_; }
  AgendaDayTimeline *desktopTimeline() const { return desktop_; }
  AgendaDayTimeline *phoneTimeline() const { return phone_; }
  AgendaPhoneList *phoneList() const { return phoneList_; }
  AgendaWeekList *weekList() const { return weekList_; }
  // What fills the area under the chips now.
  QWidget *content() const;
  // In place of everything when no court is active.
  EmptyStateCard *noCourtsState() const { return noCourts_; }
  // The week's or month's bookings, or their loading, empty or failure face.
  AsyncContent *rangeFaces() const { return rangeFaces_; }

protected:
  void render() override;

private:
  void build();
  void renderDay(const QList<CourtOut> &shown);
  void renderRange(const QList<CourtOut> &shown);
  QList<int> colorPositions(const QList<CourtOut> &shown, bool phone) const;
  BookingsDateRange rangeBounds() const;
  void toggleCourt(const QString &courtId);

  BookingsAgendaInput input_;
  std::function<void(const BookingOut &)> onOpen_;
  std::function<void(const QString &, const QTime &)> onFreeSlotTap_;
  std::optional<QString> courtFilter_;
  BookingsRange range_ = BookingsRange::day;

  QStackedLayout *faces_ = nullptr;
  QWidget *main_ = nullptr;
  EmptyStateCard *noCourts_ = nullptr;
  BookingsRangeSelector *rangeSelector_ = nullptr;
  AgendaCourtFilterBar *filterBar_ = nullptr;
  QStackedWidget *content_ = nullptr;
  AgendaDayTimeline *desktop_ = nullptr;
  AgendaDayTimeline *phone_ = nullptr;
  EmptyStateCard *phoneEmpty_ = nullptr;
  EmptyStateCard *noHours_ = nullptr;
  AgendaPhoneList *phoneList_ = nullptr;
  AgendaWeekList *weekList_ = nullptr;
  AsyncContent *rangeFaces_ = nullptr;
  WindowWidthTracker *width_ = nullptr;
};

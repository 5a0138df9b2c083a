/*
 * Chooses which face of the agenda to show and feeds it. Setters, the range selector, the court
 * filter and width changes only store state and call scheduleRender(); render() then derives
 * everything from input_, range_, courtFilter_ and the window width. There are two levels of
 * faces: faces_ switches between "no active courts" and the main column, and content_ inside that
 * column switches between the day views and the range list. A day uses the bookings handed in
 * through setInput, while a week or month watches a provider for its own.
 */
#include "screens/bookings/views/bookings_agenda_view.h"

#include "screens/bookings/views/agenda_court_filter_bar.h"
#include "screens/bookings/views/agenda_day_model.h"
#include "screens/bookings/views/agenda_day_timeline.h"
#include "screens/bookings/views/agenda_phone_list.h"
#include "screens/bookings/views/agenda_week_list.h"
#include "screens/bookings/views/bookings_faces.h"
#include "widgets/empty_state_card.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Steps from the first day to the last, not lengths: a week from 3 March ends on 9 March, a month
// on 1 April.
constexpr int weekDays = 6;
constexpr int monthDays = 29;
constexpr int lastPalettePlace = 7;
const QString bookedStatus = QStringLiteral("booked");

// Keeps only bookings with status "booked" and, when a court is given, only that court's. Equal
// starts keep their incoming order.
QList<BookingOut> bookedByStart(const QList<BookingOut> &bookings,
                                const std::optional<QString> &courtId) {
  QList<BookingOut> kept;
  for (const BookingOut &booking : bookings) {
    if (booking.status == bookedStatus && (!courtId || booking.courtId == *courtId)) {
      kept << booking;
    }
  }
  std::stable_sort(kept.begin(), kept.end(), [](const BookingOut &a, const BookingOut &b) {
    return a.startsAt < b.startsAt;
  });
  return kept;
}

} // namespace

BookingsAgendaView::BookingsAgendaView(QWidget *parent) : Screen(parent) {
  build();
}

BookingsAgendaView::BookingsAgendaView(ProviderContainer &container, QWidget *parent)
    : Screen(container, parent) {
  build();
}

void BookingsAgendaView::build() {
  setObjectName(QStringLiteral("bookingsAgendaView"));
  faces_ = new QStackedLayout(body());
  noCourts_ = new EmptyStateCard(QStringLiteral("sports_tennis"),
                                 QStringLiteral("No hay canchas activas"), QString());
  noCourts_->setObjectName(QStringLiteral("agendaNoCourtsState"));
  faces_->addWidget(noCourts_);

  main_ = new QWidget();
  auto *column = new QVBoxLayout(main_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The selector does not change the view itself; render() passes range_ back to it through
  // setSelected.
  rangeSelector_ = new BookingsRangeSelector([this](BookingsRange chosen) {
    range_ = chosen;
    scheduleRender();
  });
  column->addWidget(rangeSelector_);
  filterBar_ = new AgendaCourtFilterBar([this](const QString &courtId) { toggleCourt(courtId); });
  column->addWidget(filterBar_);

  content_ = new QStackedWidget();
  content_->setObjectName(QStringLiteral("agendaContent"));
  desktop_ = new AgendaDayTimeline(AgendaDayGrid::Kind::desktop);
  phone_ = new AgendaDayTimeline(AgendaDayGrid::Kind::phone);
  phoneEmpty_ = new EmptyStateCard(QStringLiteral("view_timeline"),
                                   QStringLiteral("Sin reservas para este día"),
                                   QStringLiteral("Seleccioná otra fecha o creá una reserva."));
  phoneEmpty_->setObjectName(QStringLiteral("agendaPhoneEmptyState"));
  noHours_ =
      new EmptyStateCard(QStringLiteral("schedule"), QStringLiteral("Sin horarios para mostrar"),
                         QStringLiteral("Revisá el horario de las canchas."));
  noHours_->setObjectName(QStringLiteral("agendaNoHoursState"));
  phoneList_ = new AgendaPhoneList();
  weekList_ = new AgendaWeekList();
  AsyncContentFaces rangeFaces =
      bookingsFaces(QStringLiteral("view_timeline"), QStringLiteral("Sin reservas en este rango"));
  rangeFaces.empty.message = QStringLiteral("Probá con otro rango o cancha.");
  rangeFaces.empty.objectName = QStringLiteral("agendaRangeEmptyState");
  rangeFaces_ = bookingsContent(weekList_, rangeFaces);
  rangeFaces_->setOnRetry([this] {
    // Uses the same bounds as renderRange, so the answer dropped is the one being watched, and the
    // render that follows asks for it anew.
    ref().invalidate(bookingsForRangeProvider(rangeBounds()));
    scheduleRender();
  });
  // The casts give the braced list one element type, which the loop needs.
  for (QWidget *face : {static_cast<QWidget *>(desktop_), static_cast<QWidget *>(phone_),
                        static_cast<QWidget *>(phoneEmpty_), static_cast<QWidget *>(noHours_),
                        static_cast<QWidget *>(phoneList_), static_cast<QWidget *>(rangeFaces_)}) {
    content_->addWidget(face);
  }
  column->addWidget(content_, 1);
  faces_->addWidget(main_);

  // These wrappers read the stored callback on each call, so setOnOpen and setOnFreeSlotTap work
  // although the children are wired here, before either can be called.
  const auto open = [this](const BookingOut &booking) {
    if (onOpen_) {
      onOpen_(booking);
    }
  };
  const auto freeSlot = [this](const QString &courtId, const QTime &time) {
    if (onFreeSlotTap_) {
      onFreeSlotTap_(courtId, time);
    }
  };
  for (AgendaDayTimeline *timeline : {desktop_, phone_}) {
    timeline->grid()->setOnOpen(open);
    timeline->grid()->setOnFreeSlotTap(freeSlot);
  }
  phoneList_->setOnOpen(open);
  phoneList_->setOnFreeSlotTap(freeSlot);
  weekList_->setOnOpen(open);

  width_ = new WindowWidthTracker(this);
  // Width decides between phone and desktop faces and sets the padding, so a resize needs a full
  // render.
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
  scheduleRender();
}

void BookingsAgendaView::setInput(BookingsAgendaInput input) {
  input_ = std::move(input);
  scheduleRender();
}

void BookingsAgendaView::setOnOpen(std::function<void(const BookingOut &)> onOpen) {
  onOpen_ = std::move(onOpen);
}

void BookingsAgendaView::setOnFreeSlotTap(
    std::function<void(const QString &, const QTime &)> onTap) {
  onFreeSlotTap_ = std::move(onTap);
}

QWidget *BookingsAgendaView::content() const {
  if (faces_->currentWidget() == noCourts_) {
    return noCourts_;
  }
  QWidget *current = content_->currentWidget();
  // The range face is a container for several states, so the widget for its current phase is
  // returned in its place.
  return current == rangeFaces_ ? rangeFaces_->face(rangeFaces_->phase()) : current;
}

void BookingsAgendaView::toggleCourt(const QString &courtId) {
  // Choosing the selected court again clears the filter, and choosing another replaces it; one
  // court at most is filtered.
  if (courtFilter_ == courtId) {
    courtFilter_.reset();
  } else {
    courtFilter_ = courtId;
  }
  scheduleRender();
}

BookingsDateRange BookingsAgendaView::rangeBounds() const {
  // Starts at local midnight of the selected date, whatever time of day input_.date carries.
  const QDateTime from = localMidnight(input_.date.date());
  return {from, stepDays(from, range_ == BookingsRange::week ? weekDays : monthDays)};
}

void BookingsAgendaView::render() {
  QList<CourtOut> shown;
  for (const CourtOut &court : input_.courts) {
    if (court.isActive) {
      shown << court;
    }
  }
  if (shown.isEmpty()) {
    faces_->setCurrentWidget(noCourts_);
    // Leaves the main column as it was; it is brought up to date once an active court appears.
    return;
  }
  faces_->setCurrentWidget(main_);
  // A chosen court that is gone (no longer active, or deleted) narrows nothing.
  if (courtFilter_ && std::none_of(shown.begin(), shown.end(), [&](const CourtOut &court) {
        return court.id == *courtFilter_;
      })) {
    courtFilter_.reset();
  }
  rangeSelector_->setSelected(range_);
  const int padding = responsivePadding(screenSizeOf(this));
  rangeSelector_->setHorizontalPadding(padding);
  filterBar_->setHorizontalPadding(padding);
  filterBar_->setCourts(shown, courtFilter_);
  if (range_ == BookingsRange::day) {
    renderDay(shown);
  } else {
    renderRange(shown);
  }
}

// Gives one palette place for each shown court, in the same order. On a phone, or with several
// courts, these are simply 0, 1, 2 and so on.
QList<int> BookingsAgendaView::colorPositions(const QList<CourtOut> &shown, bool phone) const {
  QList<int> positions;
  if (shown.size() == 1 && !phone) {
    // A court shown alone keeps the colour of its place among all the active courts.
    int place = 0;
    int active = 0;
    // Counts active courts only. With A inactive and B, C, D active, D alone gets place 2. A tenth
    // active court is held at 7, and a court not found keeps 0.
    for (const CourtOut &court : input_.courtsById.courts()) {
      if (!court.isActive) {
        continue;
      }
      if (court.id == shown.first().id) {
        place = std::min(active, lastPalettePlace);
        break;
      }
      ++active;
    }
    return {place};
  }
  for (int i = 0; i < shown.size(); ++i) {
    positions << i;
  }
  return positions;
}

void BookingsAgendaView::renderDay(const QList<CourtOut> &allShown) {
  QList<CourtOut> shown = allShown;
  if (courtFilter_) {
    // Filtering comes before the layout is chosen, so a phone with five courts and one selected
    // shows the grid instead of the list.
    shown.removeIf([&](const CourtOut &court) { return court.id != *courtFilter_; });
  }
  const QList<BookingOut> day = bookedByStart(input_.bookings, courtFilter_);
  const bool phone = isPhone(screenSizeOf(this));
  // Checked ahead of the opening hours, since the list needs no hour range and can show courts
  // that have none.
  if (phone && shown.size() > 2) {
    phoneList_->setDay(day, shown);
    content_->setCurrentWidget(phoneList_);
    return;
  }
  if (AgendaDayModel::hourRange(shown).isEmpty()) {
    content_->setCurrentWidget(noHours_);
    return;
  }
  // A preview keeps the grid on screen even on a day without bookings, because the grid is what
  // receives it.
  if (phone && day.isEmpty() && !input_.preview) {
    content_->setCurrentWidget(phoneEmpty_);
    return;
  }
  AgendaDayTimeline *timeline = phone ? phone_ : desktop_;
  timeline->setInput({.date = input_.date.date(),
                      .courts = shown,
                      .colorPositions = colorPositions(shown, phone),
                      .bookings = day,
                      .preview = input_.preview});
  content_->setCurrentWidget(timeline);
}

void BookingsAgendaView::renderRange(const QList<CourtOut> &shown) {
  const auto answer = ref().watch(bookingsForRangeProvider(rangeBounds()));
  // Shared by the two callbacks below: the first fills it and the second tests it, so the first
  // has to run before the second. It starts empty, and the emptiness test is on the filtered list,
  // so a range with bookings only on other courts counts as empty.
  QList<BookingOut> kept;
  rangeFaces_->render(
      answer,
      [&](const QList<BookingOut> &bookings) {
        kept = bookedByStart(bookings, courtFilter_);
        if (!kept.isEmpty()) {
          // Gets all active courts, not just the filtered one, so a court keeps the colour of its
          // place: the third stays at index 2 when shown alone.
          weekList_->setBookings(kept, shown);
        }
      },
      [&kept](const QList<BookingOut> &) { return kept.isEmpty(); });
  content_->setCurrentWidget(rangeFaces_);
}

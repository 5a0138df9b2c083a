/*
 * Turns a flat list of bookings into a scrolling page of day headings and rows. setBookings maps
 * court ids to colours and names, groups the bookings by local date, and builds a new page that
 * replaces the old one. Rows report clicks through onOpen_, which is read at click time. The
 * header and row pointers it records last until the next setBookings.
 */
#include "screens/bookings/views/agenda_week_list.h"

#include "core/platform/clock.h"
#include "core/theme/booking_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/agenda_booking_text.h"
#include "screens/bookings/views/agenda_day_model.h"
#include "screens/bookings/views/agenda_list_row.h"
#include "screens/bookings/widgets/bookings_day_header.h"

#include <QHash>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

constexpr int weekTimeWidth = 86;
constexpr int bottomRoom = 100;

// The defaults serve a booking whose court is not in the list: looks.value() then returns this
// first palette colour and the plain name "Cancha".
struct CourtLook {
  QRgb color = theme::bookings::courtPalette.front();
  QString name = QStringLiteral("Cancha");
};

AgendaListRowContent weekRow(const BookingOut &booking, const CourtLook &court,
                             const QDateTime &now) {
  using namespace theme;
  const bool inPlay = booking.isInProgress(now);
  const bool tournament = booking.tournamentId.has_value();
  // A tournament wins over being in play. A tournament match in progress has the tournament colour
  // on bar and border, the border at 0.4, over the in-play fill.
  const QRgb accent = tournament ? bookings::tournamentAccent
                      : inPlay   ? bookings::inPlay
                                 : court.color;
  return {.bar = color(accent),
          .fill = inPlay ? withAlpha(bookings::inPlay, 0.08) : color(bookings::blockFill),
          .border = withAlpha(accent, inPlay ? 0.4 : 0.25),
          .timeWidth = weekTimeWidth,
          .time = agendaTimeSpan(booking),
          .title = agendaBookingTitle(booking, false),
          .captionIcon =
              tournament ? QStringLiteral("emoji_events") : QStringLiteral("sports_tennis"),
          .caption = court.name,
          .inPlay = inPlay};
}

} // namespace

AgendaWeekList::AgendaWeekList(QWidget *parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("agendaWeekList"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AgendaWeekList::setOnOpen(std::function<void(const BookingOut &)> onOpen) {
  onOpen_ = std::move(onOpen);
}

void AgendaWeekList::setBookings(const QList<BookingOut> &bookings, const QList<CourtOut> &courts) {
  QHash<QString, CourtLook> looks;
  for (int i = 0; i < courts.size(); ++i) {
    looks.insert(courts.at(i).id, {AgendaDayModel::courtColor(i), courts.at(i).name});
  }
  // std::map iterates by ascending key, which puts the days in order without a separate sort.
  std::map<QDate, QList<BookingOut>> byDay;
  for (const BookingOut &booking : bookings) {
    // The date is taken in local time: at UTC-3, a start at 01:00 UTC on the 5th belongs to the
    // 4th, at 22:00.
    byDay[booking.startsAt.toLocalTime().date()] << booking;
  }

  auto *page = new QWidget();
  page->setObjectName(QStringLiteral("agendaWeekPage"));
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(theme::spacing::lg, theme::spacing::sm, theme::spacing::lg,
                             bottomRoom);
  column->setSpacing(theme::spacing::sm);
  // These point into the old page, which setWidget() deletes at the end.
  headers_.clear();
  rows_.clear();
  const QDateTime now = Clock::now();
  for (auto &[day, dayBookings] : byDay) {
    // Stable, so bookings with the same start keep their incoming order.
    std::stable_sort(
        dayBookings.begin(), dayBookings.end(),
        [](const BookingOut &a, const BookingOut &b) { return a.startsAt < b.startsAt; });
    auto *header = new BookingsDayHeader(page);
    header->update(day, int(dayBookings.size()));
    column->addWidget(header);
    headers_ << header;
    for (const BookingOut &booking : dayBookings) {
      auto *row = new AgendaListRow(weekRow(booking, looks.value(booking.courtId), now), page);
      // Copies the booking, as the grouped lists end with this call.
      connect(row, &QAbstractButton::clicked, this, [this, booking] {
        if (onOpen_) {
          onOpen_(booking);
        }
      });
      column->addWidget(row);
      rows_ << row;
    }
  }
  column->addStretch(1);
  setWidget(page);
}

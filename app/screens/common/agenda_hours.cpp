/*
 * Turns the courts' "HH:mm" texts into minutes and whole hours, a tap's height into a time, and a
 * court's position into a colour. The functions keep no state, and a text that is not a number
 * falls back to a default instead of failing.
 */
#include "screens/common/agenda_hours.h"

#include "core/theme/booking_colors.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int minutesPerDay = 24 * 60;

// The hour part of "HH:mm", when it is a whole number.
std::optional<int> hourPartOf(const QString &text) {
  bool ok = false;
  const int hour = text.section(QLatin1Char(':'), 0, 0).toInt(&ok);
  return ok ? std::optional<int>(hour) : std::nullopt;
}

int rounded(double value) {
  return int(std::lround(value));
}

} // namespace

int courtMinutesOf(const QString &text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  int minutes = hourPartOf(text).value_or(0) * 60;
  if (parts.size() > 1) {
    bool ok = false;
    const int extra = parts.at(1).toInt(&ok);
    if (ok) {
      minutes += extra;
    }
  }
  return minutes;
}

int courtClosingMinutesOf(const QString &text) {
  const int minutes = courtMinutesOf(text);
  // Zero minutes alone is not enough: "xx:00" also adds up to 0, and only a readable hour makes it
  // midnight.
  return minutes == 0 && hourPartOf(text) ? minutesPerDay : minutes;
}

AgendaHourRange agendaHourRange(const QList<CourtOut> &courts) {
  if (courts.isEmpty()) {
    return {};
  }
  int start = 23;
  int end = 0;
  for (const CourtOut &court : courts) {
    const int firstHour = hourPartOf(court.firstSlotTime).value_or(8);
    const int lastHour = courtClosingMinutesOf(court.lastSlotEndTime) == minutesPerDay
                             ? 24
                             : hourPartOf(court.lastSlotEndTime).value_or(23);
    start = std::min(start, firstHour);
    end = std::max(end, lastHour);
  }
  // A court open from 08:00 to 22:30 gives 8 to 23, so its last half hour fits; a midnight closing
  // gives 25, held at 24.
  return {start, std::min(end + 1, 24)};
}

QTime agendaTimeAtY(int startHour, double y, double hourHeight, int stepMinutes) {
  // From hour 8 at 60 pixels an hour, y 100 is minute 580; in steps of 30 that snaps to 570,
  // 09:30.
  const int minutes = rounded(y / hourHeight * 60);
  const int total = startHour * 60 + minutes;
  const int snapped = rounded(double(total) / stepMinutes) * stepMinutes;
  const int hour = std::clamp(snapped / 60, 0, 23);
  const int minute = ((snapped % 60) + 60) % 60;
  return QTime(hour, minute);
}

QRgb agendaCourtColor(int position) {
  const auto &palette = theme::bookings::courtPalette;
  const int size = int(palette.size());
  // The second remainder keeps a negative position in range: with six colours, -1 gives 5. The
  // palette must not be empty.
  return palette.at(std::size_t(((position % size) + size) % size));
}

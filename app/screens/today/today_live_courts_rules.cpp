/*
 * Plain functions that turn courts, bookings and a time handed in by the caller into the order,
 * counts, minutes and texts of the courts section. The ordering rests on namesInOrder, which walks
 * two names side by side and lets digitRun read each number and move the position past it. Nothing
 * is stored between calls.
 */
#include "screens/today/today_live_courts_rules.h"

#include "widgets/screen_size.h"

#include <algorithm>

namespace today {

namespace {

// The digit run starting at `at`, without its leading zeros.
QStringView digitRun(const QString &text, qsizetype &at) {
  // The caller's position ends just past the run, while the returned view points into `text`, so
  // `text` must outlive it.
  const qsizetype start = at;
  while (at < text.size() && text.at(at).isDigit())
    ++at;
  QStringView run = QStringView(text).sliced(start, at - start);
  // One digit is kept, so "000" reads as "0" and not as an empty run.
  while (run.size() > 1 && run.front() == QLatin1Char('0'))
    run = run.sliced(1);
  return run;
}

} // namespace

bool namesInOrder(const QString &left, const QString &right) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < left.size() && j < right.size()) {
    if (left.at(i).isDigit() && right.at(j).isDigit()) {
      const QStringView a = digitRun(left, i);
      const QStringView b = digitRun(right, j);
      // Without leading zeros the longer run is the larger number: "2" against "10" is 1 digit
      // against 2. Nothing is converted to an integer, so a very long run cannot overflow.
      if (a.size() != b.size())
        return a.size() < b.size();
      if (const int byDigits = a.compare(b); byDigits != 0)
        return byDigits < 0;
      continue;
    }
    if (left.at(i) != right.at(j))
      return left.at(i) < right.at(j);
    ++i;
    ++j;
  }
  // One name has run out, and the shorter goes first: "Cancha" has 0 characters left against 2 in
  // "Cancha 2".
  if ((left.size() - i) != (right.size() - j))
    return (left.size() - i) < (right.size() - j);
  // Equal as read ("2" and "02"): plain order keeps the sort stable and total.
  return left < right;
}

QList<CourtOut> courtsInReadingOrder(QList<CourtOut> courts) {
  std::stable_sort(courts.begin(), courts.end(), [](const CourtOut &a, const CourtOut &b) {
    return namesInOrder(a.name, b.name);
  });
  return courts;
}

QHash<QString, BookingOut> bookingsInPlayByCourt(const QList<BookingOut> &bookings,
                                                 const QDateTime &now) {
  QHash<QString, BookingOut> byCourt;
  for (const BookingOut &booking : bookings)
    if (booking.isInProgress(now))
      byCourt.insert(booking.courtId, booking);
  return byCourt;
}

QString courtsInUseText(int courtsInPlay, int activeCourts) {
  return QStringLiteral("%1/%2 en uso").arg(courtsInPlay).arg(activeCourts);
}

std::optional<int> minutesLeft(const BookingOut &booking, const QDateTime &now) {
  // An end 5399 seconds away gives 89 minutes, not 90.
  const qint64 seconds = now.secsTo(booking.endsAt);
  // Integer division cuts toward zero, so half a minute left is still 0 left.
  const qint64 minutes = seconds / 60;
  if (minutes < 0)
    return std::nullopt;
  return static_cast<int>(minutes);
}

QString minutesLeftText(int minutes) {
  return QStringLiteral("quedan %1′").arg(minutes);
}

QStringList bookingPlayers(const BookingOut &booking) {
  if (booking.tournamentId)
    return {};
  if (!booking.participantDisplayNames.isEmpty())
    return booking.participantDisplayNames;
  if (booking.externalCustomerName && !booking.externalCustomerName->isEmpty())
    return {*booking.externalCustomerName};
  return {};
}

int courtColumns(double windowWidth) {
  // TodayLiveCourtsSection::update divides by its column count and sets stretches for two columns,
  // so a result outside 1 and 2 would need changes there.
  return isPhone(screenSizeOf(windowWidth)) ? 1 : 2;
}

} // namespace today

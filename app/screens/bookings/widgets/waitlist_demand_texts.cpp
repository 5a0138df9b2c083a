/*
 * Selects the waitlist entries that concern a day and words them in Spanish for the banner and its
 * sheet. The functions keep no state and work only from their arguments.
 */
#include "screens/bookings/widgets/waitlist_demand_texts.h"

#include "core/format/date_format.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

QList<WaitlistEntryOut> waitlistForDate(const QList<WaitlistEntryOut> &entries, const QDate &day) {
  QList<WaitlistEntryOut> chosen;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(chosen),
               [&day](const WaitlistEntryOut &entry) {
                 if (entry.isClass()) {
                   return false;
                 }
                 // The date is taken in local time: a start at 01:00 UTC on the 4th is still the
                 // 3rd three hours behind UTC. A fixed entry compares weekdays only, so one
                 // starting on Tuesday 3 also matches Tuesday 10.
                 const QDate start = entry.startsAt.toLocalTime().date();
                 return entry.isFixed() ? start.dayOfWeek() == day.dayOfWeek() : start == day;
               });
  return chosen;
}

QString waitlistDemandText(int count) {
  if (count == 1) {
    return QStringLiteral("1 jugador en lista de espera para este día");
  }
  return QString::number(count) + QStringLiteral(" jugadores en lista de espera para este día");
}

QString waitlistDayText(const QDate &day) {
  return capitalizeFirst(formatDate(day, QStringLiteral("EEEE d 'de' MMMM")));
}

QString waitlistPlayerName(const WaitlistEntryOut &entry) {
  // A missing name and an empty one are treated alike.
  const QString name = entry.userName.value_or(QString());
  return name.isEmpty() ? QStringLiteral("Jugador") : name;
}

QString waitlistEntryLine(const WaitlistEntryOut &entry) {
  const QString hours = QStringLiteral("HH:mm");
  QStringList parts{formatDate(entry.startsAt, hours) + QStringLiteral(" - ") +
                    formatDate(entry.endsAt, hours)};
  if (entry.isFixed()) {
    parts << QStringLiteral("quiere turno fijo");
  }
  // An empty court name is skipped like a missing one, so the line never ends in a bare separator.
  if (entry.courtName && !entry.courtName->isEmpty()) {
    parts << *entry.courtName;
  }
  return parts.join(QStringLiteral(" · "));
}

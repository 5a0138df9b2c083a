/*
 * Works out what the registrations section shows from the records: the label, colour and flags of
 * a status, the name of a registration, the line of its windows and the counts. The functions keep
 * no state and depend on their arguments alone. registrationStatusLook decides what each status
 * allows, and windowCounts asks it which registrations play.
 */
#include "screens/tournaments/registrations/registration_rules.h"

#include "core/theme/tournament_colors.h"
#include "screens/tournaments/group_windows.h"

#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

constexpr const auto &palette = theme::tournament::registrationPalette;

} // namespace

// The three flags that close each result are active, cancellable and playsInWindows, in that
// order. americano changes only the label of "looking_for_partner".
RegistrationStatusLook registrationStatusLook(const QString &status, bool americano) {
  if (status == u"registered") {
    return {QStringLiteral("Inscripto"), QColor::fromRgba(theme::tournament::registered), true,
            true, true};
  }
  if (status == u"looking_for_partner") {
    return {americano ? QStringLiteral("Pendiente") : QStringLiteral("Busca pareja"),
            QColor::fromRgba(theme::tournament::lookingForPartner), true, true, true};
  }
  if (status == u"pending_payment") {
    return {status, QColor::fromRgba(theme::tournament::otherRegistrationStatus), true, false,
            true};
  }
  if (status == u"cancelled") {
    return {QStringLiteral("Cancelado"), QColor::fromRgba(theme::tournament::registrationCancelled),
            false, false, false};
  }
  // An excluded registration stays in the active group but can no longer be cancelled and leaves
  // the window counts.
  if (status == u"excluded") {
    return {QStringLiteral("Excluido"), QColor::fromRgba(theme::tournament::excluded), true, false,
            false};
  }
  // An unknown status shows its own text and stays listed as active, with no cancel button and no
  // place in the window counts.
  return {status, QColor::fromRgba(theme::tournament::otherRegistrationStatus), true, false, false};
}

// Names are trimmed first, so a blank one counts as missing: "Ana" with "  " gives "Ana", "Ana"
// with "Luis" gives "Ana y Luis". An americano ignores the partner even when the holder has no
// name.
QString registrationLabel(const TournamentRegistrationOut &registration, const QString &kind) {
  const QString holder = registration.holderLabel.value_or(QString()).trimmed();
  const QString partner = registration.partnerLabel.value_or(QString()).trimmed();
  if (kind == u"americano") {
    return holder.isEmpty() ? QStringLiteral("Jugador sin nombre") : holder;
  }
  if (!holder.isEmpty() && !partner.isEmpty()) {
    return holder + QStringLiteral(" y ") + partner;
  }
  if (!holder.isEmpty()) {
    return holder;
  }
  return partner.isEmpty() ? QStringLiteral("Pareja sin nombre") : partner;
}

QColor registrationColor(qsizetype index) {
  // Colours repeat once the palette runs out: with a palette of 5, index 7 would take entry 2. The
  // index must not be negative.
  return QColor::fromRgba(palette[std::size_t(index % qsizetype(palette.size()))]);
}

QString groupWindowText(const GroupWindow &window) {
  return group_windows::windowLabel(
      QJsonObject{{QStringLiteral("date"), window.date.date().toString(Qt::ISODate)},
                  {QStringLiteral("start"), window.start},
                  {QStringLiteral("end"), window.end}});
}

QString registrationWindowsLine(const TournamentRegistrationOut &registration,
                                const QHash<QString, GroupWindow> &windows) {
  QStringList parts;
  for (const QString &id : registration.groupWindowIds()) {
    const auto window = windows.constFind(id);
    // An id without a window in the hash is passed over; if that happens to all of them the line
    // is empty.
    if (window == windows.cend()) {
      continue;
    }
    QString part = groupWindowText(*window);
    QList<int> hours = registration.excludedHoursFor(id);
    if (!hours.isEmpty()) {
      // Sorted for reading: excluded hours 14 and 9 give " (sin 9hs, 14hs)" after the window.
      std::sort(hours.begin(), hours.end());
      QStringList texts;
      for (const int hour : hours) {
        texts << QString::number(hour) + QStringLiteral("hs");
      }
      part += QStringLiteral(" (sin ") + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    parts << part;
  }
  return parts.join(QStringLiteral("  ·  "));
}

int activeRegistrationCount(const QList<TournamentRegistrationOut> &registrations) {
  return int(std::count_if(registrations.cbegin(), registrations.cend(),
                           [](const TournamentRegistrationOut &registration) {
                             // Must agree with the active flag of registrationStatusLook, where
                             // "cancelled" is the one status that is not active; otherwise the
                             // header and the "Activas" group would show different numbers.
                             return registration.status != u"cancelled";
                           }));
}

bool activeGroupStartsOpen(qsizetype activeCount) {
  return activeCount <= 8;
}

WindowCounts windowCounts(const QList<GroupWindow> &windows,
                          const QList<TournamentRegistrationOut> &registrations) {
  WindowCounts counts;
  QSet<QString> known;
  for (const GroupWindow &window : windows) {
    known.insert(window.id);
    // Each window starts at zero, so one that nobody chose still has an entry.
    counts.byWindow.insert(window.id, 0);
  }
  QSet<QString> seenPairs;
  for (const TournamentRegistrationOut &registration : registrations) {
    if (!registrationStatusLook(registration.status, false).playsInWindows) {
      continue;
    }
    // The first registration met for a pair speaks for it and later ones are skipped. One without
    // a pair id is counted by itself.
    if (registration.pairId) {
      if (seenPairs.contains(*registration.pairId)) {
        continue;
      }
      seenPairs.insert(*registration.pairId);
    }
    const QStringList chosen = registration.groupWindowIds();
    if (chosen.isEmpty()) {
      ++counts.undeclared;
      continue;
    }
    for (const QString &id : chosen) {
      // The check also keeps operator[] from adding an entry for a window that is not in the list.
      if (known.contains(id)) {
        ++counts.byWindow[id];
      }
    }
  }
  return counts;
}

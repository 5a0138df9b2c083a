/*
 * Works out who is playing in a booking and where their consumption goes. sessionPlayers() lists
 * the players, sessionPlayerTab() finds the open tab of one of them, and sessionConsumoTarget()
 * joins both into the target of a charge. A player with a user id is matched by that id, one
 * without by name within the booking.
 */
#include "screens/today/today_session_rules.h"

namespace today {

namespace {

// " Ana " and "ana" give the same key; spaces inside the name and accents still count.
QString nameKey(const QString &name) {
  return name.trimmed().toLower();
}

} // namespace

QList<SessionPlayer> sessionPlayers(const BookingOut &booking) {
  QList<SessionPlayer> players;
  if (!booking.participantDisplayNames.isEmpty()) {
    for (qsizetype i = 0; i < booking.participantDisplayNames.size(); ++i) {
      // Names and ids are paired by position. With three names and two ids, the third player has
      // no id and is treated as a walk-in.
      players << SessionPlayer{booking.participantDisplayNames[i],
                               i < booking.participantUserIds.size()
                                   ? std::optional<QString>(booking.participantUserIds[i])
                                   : std::nullopt};
    }
    return players;
  }
  if (booking.externalCustomerName && !booking.externalCustomerName->isEmpty())
    players << SessionPlayer{*booking.externalCustomerName, std::nullopt};
  return players;
}

QString sessionOrigin(const BookingOut &booking) {
  // The tournament wins even when the booking also carries a customer name.
  if (booking.tournamentId)
    return booking.tournamentName.value_or(QStringLiteral("Torneo"));
  return booking.externalCustomerName ? QStringLiteral("Reserva del mostrador")
                                      : QStringLiteral("Reserva por la app");
}

std::optional<TabSummaryOut> walkInTab(const QList<TabSummaryOut> &openTabs,
                                       const QString &bookingId, const QString &playerName) {
  const QString key = nameKey(playerName);
  // A tab without a customer name also has an empty key, so a blank player would otherwise match
  // it.
  if (key.isEmpty())
    return std::nullopt;
  for (const TabSummaryOut &tab : openTabs) {
    if (!tab.userId && tab.bookingId == bookingId &&
        nameKey(tab.customerName.value_or(QString())) == key)
      return tab;
  }
  return std::nullopt;
}

std::optional<TabSummaryOut> sessionPlayerTab(const SessionPlayer &player,
                                              const BookingOut &booking,
                                              const QHash<QString, TabSummaryOut> &byUser,
                                              const QList<TabSummaryOut> &openTabs) {
  // No fallback to the name here, so a user without a tab cannot land on a walk-in's.
  if (player.userId) {
    const auto found = byUser.constFind(*player.userId);
    return found == byUser.constEnd() ? std::nullopt : std::optional(*found);
  }
  return walkInTab(openTabs, booking.id, player.name);
}

ConsumoTarget sessionConsumoTarget(const SessionPlayer &player, const BookingOut &booking,
                                   const QString &courtName,
                                   const std::optional<TabSummaryOut> &tab) {
  ConsumoTarget target;
  if (tab)
    target.tabId = tab->id;
  target.userId = player.userId;
  // The name goes in only when no user id identifies the player.
  if (!player.userId)
    target.customerName = player.name;
  target.bookingId = booking.id;
  target.note = courtName;
  target.label = player.name;
  return target;
}

} // namespace today

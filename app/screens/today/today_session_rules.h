#pragma once

#include "models/booking_records.h"
#include "models/tab_records.h"
#include "screens/common/consumo_target.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace today {
// Someone playing a booking; a player without an account has no user id.
struct SessionPlayer {
  QString name;
  std::optional<QString> userId;

  friend bool operator==(const SessionPlayer &, const SessionPlayer &) = default;
};

// The booking's players by their display names, each with the user id at its position; a
// booking made at the desk without names has its customer as its one player.
QList<SessionPlayer> sessionPlayers(const BookingOut &booking);
// Where the booking came from, as the sheet's time line ends.
QString sessionOrigin(const BookingOut &booking);
// The open tab of a player without an account on this booking, found by name ignoring case and
// outer spaces; tabs of registered players or of other bookings never match.
std::optional<TabSummaryOut> walkInTab(const QList<TabSummaryOut> &openTabs,
                                       const QString &bookingId, const QString &playerName);
// The player's open tab: by user id when the player has one, else as a walk-in's.
std::optional<TabSummaryOut> sessionPlayerTab(const SessionPlayer &player,
                                              const BookingOut &booking,
                                              const QHash<QString, TabSummaryOut> &byUser,
                                              const QList<TabSummaryOut> &openTabs);
// What a charge from the player's row goes to.
ConsumoTarget sessionConsumoTarget(const SessionPlayer &player, const BookingOut &booking,
                                   const QString &courtName,
                                   const std::optional<TabSummaryOut> &tab);
} // namespace today

#pragma once

#include "repositories/tabs_repository.h"

#include <QMetaType>
#include <QString>

#include <optional>

// Whom a consumption is charged to. Built by whoever opens the add-consumption sheet and never
// changed by it.
struct ConsumoTarget {
  // While a tab is named, only its id identifies it on the wire.
  std::optional<QString> tabId{};
  // A registered player: the service charges that player's open tab or opens one.
  std::optional<QString> userId{};
  // A walk-in customer without an account; only when there is no userId.
  std::optional<QString> customerName{};
  std::optional<QString> bookingId{};
  std::optional<QString> tournamentId{};
  // Printed on the kitchen ticket: the court's name when the charge starts from a court.
  std::optional<QString> note{};
  // Shown under the sheet's title.
  QString label{};

  friend bool operator==(const ConsumoTarget &, const ConsumoTarget &) = default;
};

Q_DECLARE_METATYPE(ConsumoTarget)

// One line as the desk charges it: a shop product (with its id), or a manual line at a price.
struct ChargeLine {
  QString name{};
  int qty = 1;
  std::optional<QString> productId{};
  std::optional<qint64> unitPriceCents{};
};

// The request for one line. Once a tab is known it alone says where the line goes; before,
// the target's owner keys do, so the service finds or opens the tab.
TabChargeInput chargeInputFor(const ConsumoTarget &target, const std::optional<QString> &tabId,
                              const ChargeLine &line);

// The open tab among `tabs` that a charge without a tab id went to: the service finds a
// player's tab by the player, a walk-in's by the name and the booking. None when no tab fits.
std::optional<QString> tabOfTarget(const ConsumoTarget &target, const QList<TabSummaryOut> &tabs);

#pragma once

#include "core/state/state.h"
#include "core/ui/clock.h"
#include "providers/club_scoped.h"
#include "providers/payment_providers.h"
#include "providers/whatsapp_providers.h"

#include <QString>

// The two lists only the day view shows; it invalidates both each time it refreshes.

// The transfers paid since today's local midnight, taken when the provider runs: a value
// computed before midnight keeps yesterday's bound until it is invalidated.
inline const auto transferActivityProvider = clubScopedProvider(
    paymentsRepositoryProvider, [](const PaymentsRepository &payments, const QString &clubId) {
      return payments.listTransferActivity(clubId, Clock::startOfToday());
    });

// Every conversation the service returns, whatever its status.
inline const auto whatsappTodayConversationsProvider = clubScopedProvider(
    whatsappConversationsRepositoryProvider, &WhatsappConversationsRepository::listConversations);

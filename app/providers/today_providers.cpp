/*
 * Supplies the day view's transfers and conversations, reusing repositories that other provider
 * files define.
 */
#include "providers/today_providers.h"

#include "core/platform/clock.h"
#include "providers/club_scoped.h"
#include "providers/payment_providers.h"
#include "providers/whatsapp_providers.h"

#include <QString>

// A lambda is needed here because the read takes a start time besides the club; the conversations
// need only the club, so their method is passed directly.
const FutureProvider<QList<TransferActivityOut>> transferActivityProvider = clubScopedProvider(
    paymentsRepositoryProvider, [](const PaymentsRepository &payments, const QString &clubId) {
      return payments.listTransferActivity(clubId, Clock::startOfToday());
    });

const FutureProvider<QList<WhatsappConversationOut>> whatsappTodayConversationsProvider =
    clubScopedProvider(whatsappConversationsRepositoryProvider,
                       &WhatsappConversationsRepository::listConversations);

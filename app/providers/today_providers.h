#pragma once

#include "core/state/state.h"
#include "models/payment_records.h"
#include "models/whatsapp_records.h"

#include <QList>

// Two lists of the day view; it invalidates both each time it refreshes. The conversations
// page shows the second one too.

// The transfers paid since today's local midnight, taken when the provider runs: a value
// computed before midnight keeps yesterday's bound until it is invalidated.
extern const FutureProvider<QList<TransferActivityOut>> transferActivityProvider;

// Every conversation the service returns, whatever its status.
extern const FutureProvider<QList<WhatsappConversationOut>> whatsappTodayConversationsProvider;

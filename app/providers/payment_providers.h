#pragma once

#include "core/state/state.h"
#include "repositories/notifications_repository.h"
#include "repositories/payments_repository.h"

#include <memory>

// Payments and the notifications that announce their transfer proofs.

extern const Provider<std::shared_ptr<PaymentsRepository>> paymentsRepositoryProvider;

extern const Provider<std::shared_ptr<NotificationsRepository>> notificationsRepositoryProvider;

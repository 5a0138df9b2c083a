#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/notifications_repository.h"
#include "repositories/payments_repository.h"

#include <memory>

// Payments and the notifications that announce their transfer proofs.

inline const auto paymentsRepositoryProvider =
    Provider<std::shared_ptr<PaymentsRepository>>([](Ref &ref) {
      return std::make_shared<PaymentsRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto notificationsRepositoryProvider =
    Provider<std::shared_ptr<NotificationsRepository>>([](Ref &ref) {
      return std::make_shared<NotificationsRepository>(ref.watch(authedHttpClientProvider));
    });

/*
 * Builds the payments and notifications repositories on the authenticated HTTP client; both watch
 * that client's provider, so they are rebuilt when it changes.
 */
#include "providers/payment_providers.h"

#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<PaymentsRepository>> paymentsRepositoryProvider([](Ref &ref) {
  return std::make_shared<PaymentsRepository>(ref.watch(authedHttpClientProvider));
});

const Provider<std::shared_ptr<NotificationsRepository>>
    notificationsRepositoryProvider([](Ref &ref) {
      return std::make_shared<NotificationsRepository>(ref.watch(authedHttpClientProvider));
    });

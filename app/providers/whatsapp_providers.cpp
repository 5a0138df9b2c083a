/*
 * Builds the repository of WhatsApp conversations on the authed HTTP client, and again whenever
 * that client changes.
 */
#include "providers/whatsapp_providers.h"

#include "providers/http_client_providers.h"

const Provider<std::shared_ptr<WhatsappConversationsRepository>>
    whatsappConversationsRepositoryProvider([](Ref &ref) {
      return std::make_shared<WhatsappConversationsRepository>(ref.watch(authedHttpClientProvider));
    });

#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/whatsapp_conversations_repository.h"

#include <memory>

inline const auto whatsappConversationsRepositoryProvider =
    Provider<std::shared_ptr<WhatsappConversationsRepository>>([](Ref &ref) {
      return std::make_shared<WhatsappConversationsRepository>(ref.watch(authedHttpClientProvider));
    });

/*
 * Shares one repository of WhatsApp conversations among the providers that read them.
 */
#pragma once

#include "core/state/state.h"
#include "repositories/whatsapp_conversations_repository.h"

#include <memory>

extern const Provider<std::shared_ptr<WhatsappConversationsRepository>>
    whatsappConversationsRepositoryProvider;

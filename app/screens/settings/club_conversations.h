#pragma once

#include <QString>

#include <memory>
#include <optional>

class WhatsappConversationsRepository;
class WidgetRef;

// What every request about the club's WhatsApp conversations starts from.
struct ClubConversations {
  QString clubId;
  std::shared_ptr<WhatsappConversationsRepository> repository;
};

// The selected club with its conversations' repository; nothing while no club is chosen.
std::optional<ClubConversations> clubConversations(WidgetRef &ref);

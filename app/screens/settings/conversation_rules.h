#pragma once

#include "models/whatsapp_records.h"

#include <optional>

// What the band over a conversation's messages offers.
enum class ConversationBand {
  // No conversation of that id in the club's list: no band at all.
  none,
  // The assistant answers: an explanation and "Tomar el control".
  takeOver,
  // A person of the club has it: an explanation and "Devolver al bot".
  handBack,
  // Archived: the band only says so.
  closed,
};

// What the foot of the page offers.
enum class ComposerFace {
  // A hint and "Tomar el control para responder", also without a conversation.
  takeOver,
  // The reply field and the send button.
  reply,
  // Nothing: an archived conversation takes no replies.
  hidden,
};

struct ConversationOffer {
  ConversationBand band = ConversationBand::none;
  ComposerFace composer = ComposerFace::takeOver;
  bool archive = false;

  friend bool operator==(const ConversationOffer &, const ConversationOffer &) = default;
};

// By the conversation's status: any status but "handoff" and "closed" is the assistant's.
ConversationOffer conversationOffer(const std::optional<WhatsappConversationOut> &conversation);

// The conversation as it stands once a reply went out: whoever answers by hand has it, so a
// conversation not yet in "handoff" shows it at once, with the reply as its last message,
// before the service's next list says so.
WhatsappConversationOut repliedConversation(const WhatsappConversationOut &conversation,
                                            const WhatsappMessageOut &sent);

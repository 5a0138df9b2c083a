/*
 * Decides what a conversation's page offers from the conversation's status, and predicts the
 * record after a reply. Both functions work on their arguments alone and hold no state.
 */
#include "screens/settings/conversation_rules.h"

ConversationOffer conversationOffer(const std::optional<WhatsappConversationOut> &conversation) {
  if (!conversation) {
    return {ConversationBand::none, ComposerFace::takeOver, false};
  }
  if (conversation->isClosed()) {
    return {ConversationBand::closed, ComposerFace::hidden, false};
  }
  if (conversation->isHandoff()) {
    return {ConversationBand::handBack, ComposerFace::reply, true};
  }
  return {ConversationBand::takeOver, ComposerFace::takeOver, true};
}

WhatsappConversationOut repliedConversation(const WhatsappConversationOut &conversation,
                                            const WhatsappMessageOut &sent) {
  // Already in hand, so it is returned as it came, with its last message and time unchanged.
  if (conversation.isHandoff()) {
    return conversation;
  }
  // The changes go to a copy, and the caller's record stays as it was.
  WhatsappConversationOut replied = conversation;
  replied.status = QStringLiteral("handoff");
  replied.lastMessageAt = sent.createdAt;
  replied.lastMessagePreview = sent.content;
  return replied;
}

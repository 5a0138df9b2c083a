/*
 * Declares the asynchronous access to a club's WhatsApp conversations: listing them, reading their
 * messages, replying and changing who handles them. Calls take the club's id each time, so one
 * instance can serve several clubs. No conversation is kept between calls; a caller replaces its
 * own copy with the returned one.
 */
#pragma once

#include "core/http/http_client.h"
#include "models/whatsapp_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

// The conversations of the club's WhatsApp line: staff take one over from the bot, answer,
// hand it back and archive it.
class WhatsappConversationsRepository {
public:
  explicit WhatsappConversationsRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<WhatsappConversationOut>> listConversations(const QString &clubId) const;
  QCoro::Task<QList<WhatsappMessageOut>> getMessages(const QString &clubId,
                                                     const QString &conversationId) const;
  // The sent message.
  QCoro::Task<WhatsappMessageOut> reply(const QString &clubId, const QString &conversationId,
                                        const QString &text) const;
  QCoro::Task<WhatsappConversationOut> takeover(const QString &clubId,
                                                const QString &conversationId) const;
  QCoro::Task<WhatsappConversationOut> release(const QString &clubId,
                                               const QString &conversationId) const;
  QCoro::Task<WhatsappConversationOut> close(const QString &clubId,
                                             const QString &conversationId) const;

private:
  // The only state, shared with its other owners, so the client lives at least as long as this
  // repository.
  std::shared_ptr<HttpClient> client_{};
};

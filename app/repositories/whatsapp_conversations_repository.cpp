/*
 * Turns each operation on a club's WhatsApp conversations into one HTTP request and its typed
 * answer. Every method builds its address with conversationPath, hands it to a ServiceCall
 * together with the shared client, and returns the resulting task without awaiting it here. Lists
 * and single conversations are read straight from the answer, while a reply goes through
 * sentMessageOf because its record sits one level down.
 */
#include "repositories/whatsapp_conversations_repository.h"

#include "core/json/json_reader.h"
#include "repositories/service_call.h"

#include <QJsonValue>

#include <utility>

namespace {

// An empty conversationId gives the path of the whole list and drops the action as well. Callers
// that mean one conversation must therefore pass its id, or a reply would be posted to the list
// path. For example, an id "c1" with "reply" ends in whatsapp, conversations, c1, reply.
QString conversationPath(const QString &clubId, const QString &conversationId = {},
                         const QString &action = {}) {
  if (conversationId.isEmpty()) {
    return clubPath(clubId, {QStringLiteral("whatsapp"), QStringLiteral("conversations")});
  }
  return clubPath(clubId, {QStringLiteral("whatsapp"), QStringLiteral("conversations"),
                           conversationId, action});
}

// The answer holds the sent message under "message".
WhatsappMessageOut sentMessageOf(const QJsonValue &answer) {
  return JsonReader(requireObjectAnswer(answer), "WhatsappReply")
      .record<WhatsappMessageOut>("message");
}

} // namespace

WhatsappConversationsRepository::WhatsappConversationsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<WhatsappConversationOut>>
WhatsappConversationsRepository::listConversations(const QString &clubId) const {
  return ServiceCall::get(client_, conversationPath(clubId)).list<WhatsappConversationOut>();
}

QCoro::Task<QList<WhatsappMessageOut>>
WhatsappConversationsRepository::getMessages(const QString &clubId,
                                             const QString &conversationId) const {
  return ServiceCall::get(client_,
                          conversationPath(clubId, conversationId, QStringLiteral("messages")))
      .list<WhatsappMessageOut>();
}

QCoro::Task<WhatsappMessageOut>
WhatsappConversationsRepository::reply(const QString &clubId, const QString &conversationId,
                                       const QString &text) const {
  // The text goes into the body as given, with no trimming or check for emptiness here. The custom
  // reader is needed since record() is used here for answers that are themselves the record.
  return ServiceCall::post(client_,
                           conversationPath(clubId, conversationId, QStringLiteral("reply")))
      .body(JsonBody().always("text", text))
      .read<WhatsappMessageOut>(sentMessageOf);
}

QCoro::Task<WhatsappConversationOut>
WhatsappConversationsRepository::takeover(const QString &clubId,
                                          const QString &conversationId) const {
  // Sent without a body: the path alone names the conversation and the change, as in release and
  // close.
  return ServiceCall::post(client_,
                           conversationPath(clubId, conversationId, QStringLiteral("takeover")))
      .record<WhatsappConversationOut>();
}

QCoro::Task<WhatsappConversationOut>
WhatsappConversationsRepository::release(const QString &clubId,
                                         const QString &conversationId) const {
  return ServiceCall::post(client_,
                           conversationPath(clubId, conversationId, QStringLiteral("release")))
      .record<WhatsappConversationOut>();
}

QCoro::Task<WhatsappConversationOut>
WhatsappConversationsRepository::close(const QString &clubId, const QString &conversationId) const {
  return ServiceCall::post(client_,
                           conversationPath(clubId, conversationId, QStringLiteral("close")))
      .record<WhatsappConversationOut>();
}

/*
 * Reads WhatsApp conversations and their messages from the service's JSON. Each record's fromJson
 * passes the object through a static table of key rules, built on first use.
 */
#include "models/whatsapp_records.h"

const RecordFields<WhatsappConversationOut> &WhatsappConversationOut::fields() {
  using R = WhatsappConversationOut;
  // No fallback for "status" is written here; the struct's initialiser holds "active", so changing
  // it there changes what a new record starts with.
  static const RecordFields<R> table(
      "WhatsappConversationOut",
      {
          field::required("id", &R::id),
          field::byDefault("wa_phone", &R::waPhone),
          field::byDefault("status", &R::status),
          field::optional("last_message_at", &R::lastMessageAt, TimeZoneRule::Utc),
          field::optional("last_message_preview", &R::lastMessagePreview),
          field::optional("user_name", &R::userName),
      });
  return table;
}

WhatsappConversationOut WhatsappConversationOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<WhatsappMessageOut> &WhatsappMessageOut::fields() {
  using R = WhatsappMessageOut;
  // "role" has a type rule but no member, so isOutgoing can rely only on the direction.
  static const RecordFields<R> table(
      "WhatsappMessageOut", {
                                field::required("id", &R::id),
                                field::byDefault("direction", &R::direction),
                                field::byDefault("content", &R::content),
                                field::required("created_at", &R::createdAt, TimeZoneRule::Utc),
                                field::checkOptional<QString>("role"),
                            });
  return table;
}

WhatsappMessageOut WhatsappMessageOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

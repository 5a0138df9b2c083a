#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// Conversations of the club's WhatsApp line with the assistant (the bot) and the staff. Times
// without a zone are UTC.

struct WhatsappConversationOut {
  QString id{};
  QString waPhone{};
  // "active" while the bot answers, "handoff" while a person of the club has it, "closed".
  QString status = QStringLiteral("active");
  std::optional<QDateTime> lastMessageAt{};
  std::optional<QString> lastMessagePreview{};
  std::optional<QString> userName{};

  bool isActive() const { return status == u"active"; }
  bool isHandoff() const { return status == u"handoff"; }
  bool isClosed() const { return status == u"closed"; }
  // The contact's name as stored when it is not blank, else the number (maybe empty).
  QString displayName() const {
    return userName && !userName->trimmed().isEmpty() ? *userName : waPhone;
  }

  static const RecordFields<WhatsappConversationOut> &fields();
  static WhatsappConversationOut fromJson(const QJsonObject &json);

  friend bool operator==(const WhatsappConversationOut &,
                         const WhatsappConversationOut &) = default;
};

struct WhatsappMessageOut {
  QString id{};
  // "in" from the contact, "out" from the club or the bot.
  QString direction = QStringLiteral("in");
  QString content{};
  QDateTime createdAt{};

  bool isOutgoing() const { return direction == u"out"; }

  static const RecordFields<WhatsappMessageOut> &fields();
  static WhatsappMessageOut fromJson(const QJsonObject &json);

  friend bool operator==(const WhatsappMessageOut &, const WhatsappMessageOut &) = default;
};

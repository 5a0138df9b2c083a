#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// Notifications of the signed-in staff user. Times without a zone are UTC.
struct ClubNotificationOut {
  QString id{};
  QString userId{};
  // The club the notification is about, when the service names one.
  std::optional<QString> clubId{};
  // Such as "whatsapp_handoff" or "whatsapp_transfer_proof".
  QString type{};
  QString body{};
  // Further values by name, as the kind defines them.
  QJsonObject data{};
  QDateTime createdAt{};
  // None while unread.
  std::optional<QDateTime> readAt{};

  // The payment a transfer proof concerns.
  std::optional<QString> paymentId() const { return dataText("payment_id"); }
  // The WhatsApp number of the person concerned.
  std::optional<QString> waPhone() const { return dataText("wa_phone"); }

  static const RecordFields<ClubNotificationOut> &fields();
  static ClubNotificationOut fromJson(const QJsonObject &json);

  friend bool operator==(const ClubNotificationOut &, const ClubNotificationOut &) = default;

private:
  std::optional<QString> dataText(const char *key) const;
};

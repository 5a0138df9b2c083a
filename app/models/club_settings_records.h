#pragma once

#include "core/json/record_fields.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The club's booking and payment policy; sent back whole when the staff change it.
struct ClubPolicyOut {
  // 240 minutes is four hours.
  int cancellationCutoffMinutes = 240;
  bool allowLateCancel = false;
  qint64 bookingDepositCents = 0;
  // Unlike every other amount, the deposit currency defaults to dollars.
  QString bookingCurrency = QStringLiteral("USD");
  // "cash_only", "mp_only", "mp_and_cash" or "cash_with_deposit".
  QString paymentMode = QStringLiteral("cash_only");
  // "fixed" (bookingDepositCents) or "percent" (depositPercent of the booking's price).
  QString depositType = QStringLiteral("fixed");
  int depositPercent = 30;

  static const RecordFields<ClubPolicyOut> &fields();
  static ClubPolicyOut fromJson(const QJsonObject &json) { return fields().read(json); }
  // The seven policy keys; the club is named by the request's path, not the body.
  QJsonObject toJson() const { return fields().write(*this); }

  friend bool operator==(const ClubPolicyOut &, const ClubPolicyOut &) = default;
};

// The club's WhatsApp line and assistant.
struct ClubWhatsappConfigOut {
  bool enabled = false;
  std::optional<QString> phoneNumberId{};
  std::optional<QString> displayPhoneNumber{};
  std::optional<QString> agentDisplayName{};
  std::optional<QString> greeting{};
  bool waitlistNoticesEnabled = false;
  std::optional<QString> connectedVia{};

  static const RecordFields<ClubWhatsappConfigOut> &fields();
  static ClubWhatsappConfigOut fromJson(const QJsonObject &json) { return fields().read(json); }

  friend bool operator==(const ClubWhatsappConfigOut &, const ClubWhatsappConfigOut &) = default;
};

// The club's bank-transfer payments; the transfer settings send it back whole.
struct ClubTransferConfigOut {
  bool enabled = false;
  // "manual" (staff confirm), "ai" (an automatic reader confirms clear cases) or "auto"
  // (a proof confirms the payment).
  QString proofVerification = QStringLiteral("manual");
  std::optional<QString> alias{};
  std::optional<QString> cbu{};
  std::optional<QString> accountHolder{};
  std::optional<QString> bankName{};
  std::optional<QString> instructions{};

  static const RecordFields<ClubTransferConfigOut> &fields();
  static ClubTransferConfigOut fromJson(const QJsonObject &json) { return fields().read(json); }
  // Sent back whole by the transfer settings; the club is named by the request's path.
  QJsonObject toJson() const { return fields().write(*this); }

  friend bool operator==(const ClubTransferConfigOut &, const ClubTransferConfigOut &) = default;
};

// Which payment means besides cash the club has ready.
struct ClubCheckoutConfigOut {
  bool mpConfigured = false;
  bool transferEnabled = false;

  static const RecordFields<ClubCheckoutConfigOut> &fields();
  static ClubCheckoutConfigOut fromJson(const QJsonObject &json) { return fields().read(json); }

  friend bool operator==(const ClubCheckoutConfigOut &, const ClubCheckoutConfigOut &) = default;
};

// The club's Mercado Pago account. Its access token is only ever sent, never read back.
struct ClubPaymentProviderOut {
  std::optional<QString> externalUserId{};
  bool isActive = false;

  static const RecordFields<ClubPaymentProviderOut> &fields();
  static ClubPaymentProviderOut fromJson(const QJsonObject &json) { return fields().read(json); }

  friend bool operator==(const ClubPaymentProviderOut &, const ClubPaymentProviderOut &) = default;
};

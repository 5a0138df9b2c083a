#include "models/club_settings_records.h"

#include "core/json/json_reader.h"

ClubPolicyOut ClubPolicyOut::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "ClubPolicyOut");
  r.checkRequiredString("club_id");
  const ClubPolicyOut d;
  return {
      .cancellationCutoffMinutes =
          r.integer("cancellation_cutoff_minutes", d.cancellationCutoffMinutes),
      .allowLateCancel = r.boolean("allow_late_cancel", d.allowLateCancel),
      .bookingDepositCents = r.int64("booking_deposit_cents", d.bookingDepositCents),
      .bookingCurrency = r.string("booking_currency", d.bookingCurrency),
      .paymentMode = r.string("payment_mode", d.paymentMode),
      .depositType = r.string("deposit_type", d.depositType),
      .depositPercent = r.integer("deposit_percent", d.depositPercent),
  };
}

QJsonObject ClubPolicyOut::toJson() const {
  return {
      {QStringLiteral("cancellation_cutoff_minutes"), cancellationCutoffMinutes},
      {QStringLiteral("allow_late_cancel"), allowLateCancel},
      {QStringLiteral("booking_deposit_cents"), bookingDepositCents},
      {QStringLiteral("booking_currency"), bookingCurrency},
      {QStringLiteral("payment_mode"), paymentMode},
      {QStringLiteral("deposit_type"), depositType},
      {QStringLiteral("deposit_percent"), depositPercent},
  };
}

ClubWhatsappConfigOut ClubWhatsappConfigOut::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "ClubWhatsappConfigOut");
  r.checkRequiredString("club_id");
  return {
      .enabled = r.boolean("enabled", false),
      .phoneNumberId = r.optionalString("phone_number_id"),
      .displayPhoneNumber = r.optionalString("display_phone_number"),
      .agentDisplayName = r.optionalString("agent_display_name"),
      .greeting = r.optionalString("greeting"),
      .waitlistNoticesEnabled = r.boolean("waitlist_notices_enabled", false),
      .connectedVia = r.optionalString("connected_via"),
  };
}

ClubTransferConfigOut ClubTransferConfigOut::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "ClubTransferConfigOut");
  r.checkRequiredString("club_id");
  const ClubTransferConfigOut d;
  return {
      .enabled = r.boolean("enabled", d.enabled),
      .proofVerification = r.string("proof_verification", d.proofVerification),
      .alias = r.optionalString("alias"),
      .cbu = r.optionalString("cbu"),
      .accountHolder = r.optionalString("account_holder"),
      .bankName = r.optionalString("bank_name"),
      .instructions = r.optionalString("instructions"),
  };
}

ClubCheckoutConfigOut ClubCheckoutConfigOut::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "ClubCheckoutConfigOut");
  r.checkOptionalString("payment_mode");
  return {
      .mpConfigured = r.boolean("mp_configured", false),
      .transferEnabled = r.boolean("transfer_enabled", false),
  };
}

ClubPaymentProviderOut ClubPaymentProviderOut::fromJson(const QJsonObject &json) {
  const JsonReader r(json, "ClubPaymentProviderOut");
  r.checkRequiredString("club_id");
  r.checkOptionalString("public_key");
  return {
      .externalUserId = r.optionalString("external_user_id"),
      .isActive = r.boolean("is_active", false),
  };
}

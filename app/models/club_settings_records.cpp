/*
 * Holds the tables that map a club's settings to structs: booking policy, WhatsApp, bank transfer,
 * checkout and payment provider. Each fields() returns one static table, built on its first call
 * and shared afterwards. Rows with a member fill the struct, while check rows name a key and a
 * type whose value is not kept.
 */
#include "models/club_settings_records.h"

// Apart from the club id, which is only checked, the settings are rows by default, so their
// fallback values belong to the struct's own initial values and not to this table.
const RecordFields<ClubPolicyOut> &ClubPolicyOut::fields() {
  using R = ClubPolicyOut;
  static const RecordFields<R> table(
      "ClubPolicyOut",
      {
          field::checkRequired<QString>("club_id"),
          field::byDefault("cancellation_cutoff_minutes", &R::cancellationCutoffMinutes),
          field::byDefault("allow_late_cancel", &R::allowLateCancel),
          field::byDefault("booking_deposit_cents", &R::bookingDepositCents),
          field::byDefault("booking_currency", &R::bookingCurrency),
          field::byDefault("payment_mode", &R::paymentMode),
          field::byDefault("deposit_type", &R::depositType),
          field::byDefault("deposit_percent", &R::depositPercent),
      });
  return table;
}

// The two switches are rows by default, while the phone, name and greeting texts are optional, so
// a text that was never set can be told from an empty one.
const RecordFields<ClubWhatsappConfigOut> &ClubWhatsappConfigOut::fields() {
  using R = ClubWhatsappConfigOut;
  static const RecordFields<R> table(
      "ClubWhatsappConfigOut",
      {
          field::checkRequired<QString>("club_id"),
          field::byDefault("enabled", &R::enabled),
          field::optional("phone_number_id", &R::phoneNumberId),
          field::optional("display_phone_number", &R::displayPhoneNumber),
          field::optional("agent_display_name", &R::agentDisplayName),
          field::optional("greeting", &R::greeting),
          field::byDefault("waitlist_notices_enabled", &R::waitlistNoticesEnabled),
          field::optional("connected_via", &R::connectedVia),
      });
  return table;
}

// The account details are optional independently of the enabled flag and of each other, so enabled
// being true does not show that an alias or a CBU is present; test each before showing it.
const RecordFields<ClubTransferConfigOut> &ClubTransferConfigOut::fields() {
  using R = ClubTransferConfigOut;
  static const RecordFields<R> table(
      "ClubTransferConfigOut", {
                                   field::checkRequired<QString>("club_id"),
                                   field::byDefault("enabled", &R::enabled),
                                   field::byDefault("proof_verification", &R::proofVerification),
                                   field::optional("alias", &R::alias),
                                   field::optional("cbu", &R::cbu),
                                   field::optional("account_holder", &R::accountHolder),
                                   field::optional("bank_name", &R::bankName),
                                   field::optional("instructions", &R::instructions),
                               });
  return table;
}

// Here payment_mode is only checked, whereas ClubPolicyOut stores it, so code that needs the mode
// must read it from the policy. This is also the one table here without a club_id row.
const RecordFields<ClubCheckoutConfigOut> &ClubCheckoutConfigOut::fields() {
  using R = ClubCheckoutConfigOut;
  static const RecordFields<R> table("ClubCheckoutConfigOut",
                                     {
                                         field::checkOptional<QString>("payment_mode"),
                                         field::byDefault("mp_configured", &R::mpConfigured),
                                         field::byDefault("transfer_enabled", &R::transferEnabled),
                                     });
  return table;
}

// The public key is checked as optional text but has no member, so it cannot be read back from the
// struct. The external user id is kept and may be empty whatever the active flag says.
const RecordFields<ClubPaymentProviderOut> &ClubPaymentProviderOut::fields() {
  using R = ClubPaymentProviderOut;
  static const RecordFields<R> table("ClubPaymentProviderOut",
                                     {
                                         field::checkRequired<QString>("club_id"),
                                         field::checkOptional<QString>("public_key"),
                                         field::optional("external_user_id", &R::externalUserId),
                                         field::byDefault("is_active", &R::isActive),
                                     });
  return table;
}

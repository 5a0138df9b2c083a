/*
 * Decides whether the payment settings being typed may be sent and turns them into the request
 * that completes the onboarding. One validity check and one credential filter branch on the mode,
 * both reading blanks as absent. The request is built without checking validity, so mpStepValid
 * has to be asked beforehand.
 */
#include "screens/onboarding/payment_choice.h"

namespace {

const QString cashOnly = QStringLiteral("cash_only");
const QString mpOnly = QStringLiteral("mp_only");
const QString withDeposit = QStringLiteral("cash_with_deposit");

// True when the two agree: a token without its key, or the reverse, fails.
bool bothOrNeither(const PaymentChoice &choice) {
  return choice.accessToken.trimmed().isEmpty() == choice.publicKey.trimmed().isEmpty();
}

std::optional<QString> credentialForApi(const PaymentChoice &choice, const QString &value) {
  if (choice.mode == cashOnly) {
    return std::nullopt;
  }
  if (choice.mode == mpOnly) {
    return optional(value);
  }
  // In the mixed modes half a pair is withheld entirely: a token without a key sends neither.
  return mpAndCashFilled(choice) ? optional(value) : std::nullopt;
}

} // namespace

bool mpAndCashFilled(const PaymentChoice &choice) {
  return !choice.accessToken.trimmed().isEmpty() && !choice.publicKey.trimmed().isEmpty();
}

bool mpStepValid(const PaymentChoice &choice) {
  if (choice.mode == cashOnly) {
    return true;
  }
  if (choice.mode == mpOnly) {
    return mpAndCashFilled(choice);
  }
  if (choice.mode == withDeposit) {
    // No amount counts as 0 and fails. A deposit of 5000 pesos, 500000 cents, passes with both
    // credentials blank.
    return bothOrNeither(choice) && choice.depositCents.value_or(0) > 0;
  }
  return bothOrNeither(choice);
}

std::optional<QString> mpTokenForApi(const PaymentChoice &choice) {
  return credentialForApi(choice, choice.accessToken);
}

std::optional<QString> mpPublicForApi(const PaymentChoice &choice) {
  return credentialForApi(choice, choice.publicKey);
}

std::optional<QString> optional(const QString &text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

OnboardingInput onboardingInput(const PaymentChoice &choice, const QString &instagram,
                                const QString &facebook, const QString &whatsapp) {
  OnboardingInput input{.instagram = optional(instagram),
                        .facebook = optional(facebook),
                        .whatsapp = optional(whatsapp),
                        .paymentMode = choice.mode,
                        .mpAccessToken = mpTokenForApi(choice),
                        .mpPublicKey = mpPublicForApi(choice)};
  if (choice.mode == withDeposit) {
    input.bookingDepositCents = choice.depositCents.value_or(0);
  }
  return input;
}

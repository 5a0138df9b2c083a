#pragma once

#include "repositories/clubs_repository.h"

#include <QString>

#include <optional>

// How the club charges, as the last step of the wizard holds it while it is typed.
struct PaymentChoice {
  QString mode = QStringLiteral("cash_only");
  QString accessToken{};
  QString publicKey{};
  // The deposit in cents as the money field reads it ("5.000" is 5000 pesos); none when it holds
  // no amount.
  std::optional<qint64> depositCents{};
};

// Both Mercado Pago credentials hold text (blanks around them do not count).
bool mpAndCashFilled(const PaymentChoice &choice);
// Whether the choice may be sent: "Finalizar" is enabled only then.
bool mpStepValid(const PaymentChoice &choice);
// The credentials that go to the service; "cash_only" never sends any.
std::optional<QString> mpTokenForApi(const PaymentChoice &choice);
std::optional<QString> mpPublicForApi(const PaymentChoice &choice);
// A field's text without surrounding blanks, or none when nothing is left.
std::optional<QString> optional(const QString &text);
// What completes the onboarding; the deposit goes only with "cash_with_deposit", in cents.
OnboardingInput onboardingInput(const PaymentChoice &choice, const QString &instagram,
                                const QString &facebook, const QString &whatsapp);

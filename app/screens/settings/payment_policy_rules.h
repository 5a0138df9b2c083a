#pragma once

#include "models/club_settings_records.h"

#include <QList>
#include <QString>

#include <optional>

// The collection modes, in the order the choice offers them.
struct PaymentModeChoice {
  QString value{};
  QString label{};
};
const QList<PaymentModeChoice> &paymentModeChoices();
inline const QString depositMode = QStringLiteral("cash_with_deposit");

// A whole number typed in a field, spaces around it ignored; none when it is not one.
std::optional<int> typedInteger(const QString &text);

// How long before a booking a cancellation gets the deposit back, from the cutoff field's text
// ("hasta 4 horas antes del turno").
QString cutoffLabel(const QString &cutoffText);

// What the policy's fields hold. The deposit is shown in whole pesos; the cents it was filled
// from are kept so that a deposit left untouched is stored as it was, centavos included.
struct PolicyFields {
  QString cutoff{};
  bool allowLateCancel = false;
  QString depositPesos{};
  QString currency{};
  QString mode = QStringLiteral("cash_only");
  QString depositType = QStringLiteral("fixed");
  QString percent{};
  // The deposit as last read or stored, and the text the field showed for it.
  qint64 storedDepositCents = 0;
  QString storedDepositText{};
};

// The fields as the loaded policy fills them.
PolicyFields policyFieldsOf(const ClubPolicyOut &policy);
// The whole pesos a deposit field shows for an amount of cents.
QString depositPesosText(qint64 cents);
// The policy the fields stand for, all seven keys whatever the mode.
ClubPolicyOut policyOf(const PolicyFields &fields);
// Why the typed cancellation minutes cannot be stored, or none.
std::optional<QString> cutoffProblem(const QString &cutoffText);
// Why "Guardar seña" may not store the policy, or none.
std::optional<QString> depositProblem(const PolicyFields &fields);

// The line under the deposit settings saying which online means collect it.
struct DepositMeansLine {
  // False when no means is active: the line is a warning.
  bool active = false;
  QString text{};
};
DepositMeansLine depositMeansLine(bool mercadoPago, bool transfers);

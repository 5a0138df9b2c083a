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

// How long before a booking a cancellation gets the deposit back, from the cutoff field's text
// ("hasta 4 horas antes del turno").
QString cutoffLabel(const QString &cutoffText);

// What the policy's fields hold. The deposit is the money field's text; the cents it was filled
// from are kept so that a deposit left untouched is stored as it was.
struct PolicyFields {
  QString cutoff{};
  bool allowLateCancel = false;
  QString depositText{};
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
// The policy the fields stand for, all seven keys whatever the mode.
ClubPolicyOut policyOf(const PolicyFields &fields);
// Why the policy may not be stored with the deposit typed (it is not an amount, or passes the
// ceiling), or none: such a deposit is never stored as another amount.
std::optional<QString> depositTextProblem(const PolicyFields &fields);
// Why "Guardar seña" may not store the policy, or none.
std::optional<QString> depositProblem(const PolicyFields &fields);

// The line under the deposit settings saying which online means collect it.
struct DepositMeansLine {
  // False when no means is active: the line is a warning.
  bool active = false;
  QString text{};
};
DepositMeansLine depositMeansLine(bool mercadoPago, bool transfers);

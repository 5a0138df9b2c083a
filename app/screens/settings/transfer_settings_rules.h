#pragma once

#include "models/club_settings_records.h"

#include <QList>
#include <QString>

#include <optional>

// How a transfer proof is checked, in the order the card offers the choices.
struct ProofVerificationChoice {
  QString value{};
  QString title{};
  QString description{};
};
const QList<ProofVerificationChoice> &proofVerificationChoices();

// What the transfer card's fields hold.
struct TransferFields {
  bool enabled = false;
  QString proofVerification = QStringLiteral("manual");
  QString alias{};
  QString cbu{};
  QString accountHolder{};
  QString bankName{};
  QString instructions{};
};

TransferFields transferFieldsOf(const ClubTransferConfigOut &config);
// Why the typed CBU (or CVU) cannot be an account's, or none; nothing typed is no CBU.
std::optional<QString> cbuProblem(const QString &text);
// Why the fields may not be stored, or none.
std::optional<QString> transferProblem(const TransferFields &fields);
// The settings the fields stand for: each text trimmed, none when that leaves it empty.
ClubTransferConfigOut transferConfigOf(const TransferFields &fields);

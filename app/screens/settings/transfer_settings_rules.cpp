/*
 * Holds the transfer settings' rules apart from any widget: the proof choices, the conversion
 * between stored settings and form fields, and the checks on what was typed. A stored record
 * becomes fields through transferFieldsOf() and goes back through transferConfigOf(); the two
 * checks return a message to show, or none when all is well.
 */
#include "screens/settings/transfer_settings_rules.h"

#include "screens/settings/typed_text_check.h"

namespace {

// Text of spaces alone gives none, and " mi.club " gives "mi.club".
std::optional<QString> filledOrNone(const QString &text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

// The order matters: the card uses positions as radio ids and falls back to the first. The list is
// built once and lives as long as the program, so the reference stays valid.
const QList<ProofVerificationChoice> &proofVerificationChoices() {
  static const QList<ProofVerificationChoice> choices{
      {QStringLiteral("manual"), QStringLiteral("La revisa el club"),
       QStringLiteral("Alguien del club mira el comprobante y confirma el cobro (recomendado).")},
      {QStringLiteral("ai"), QStringLiteral("La verifica la IA"),
       QStringLiteral("La IA lee el comprobante y, si el monto y el destino coinciden, confirma "
                      "sola; si duda, lo pasa al club. Tiene un costo chico por comprobante.")},
      {QStringLiteral("auto"), QStringLiteral("Se aprueba sola"),
       QStringLiteral("El cobro se confirma apenas llega el comprobante, sin que nadie lo mire. "
                      "Ojo: cualquier imagen cuenta como pago.")},
  };
  return choices;
}

// An absent text becomes an empty one, which transferConfigOf() turns back into none, so an
// untouched absent field stays absent.
TransferFields transferFieldsOf(const ClubTransferConfigOut &config) {
  return {.enabled = config.enabled,
          .proofVerification = config.proofVerification,
          .alias = config.alias.value_or(QString()),
          .cbu = config.cbu.value_or(QString()),
          .accountHolder = config.accountHolder.value_or(QString()),
          .bankName = config.bankName.value_or(QString()),
          .instructions = config.instructions.value_or(QString())};
}

std::optional<QString> cbuProblem(const QString &text) {
  // Outer spaces are trimmed before the match, but inner ones count: 22 digits pass, while the
  // same digits split by a space or a dash do not.
  static const QRegularExpression account(QStringLiteral("^[0-9]{22}$"));
  return unlessWhollyMatching(
      text, account,
      QStringLiteral("El CBU o CVU tiene 22 números, sin letras, espacios ni guiones"));
}

std::optional<QString> transferProblem(const TransferFields &fields) {
  // One of the two is enough, and spaces do not count as filled. With transfers switched off both
  // may be empty. The CBU's form is cbuProblem()'s matter, not checked here.
  if (fields.enabled && fields.alias.trimmed().isEmpty() && fields.cbu.trimmed().isEmpty()) {
    return QStringLiteral("Cargá al menos un alias o CBU para aceptar transferencias");
  }
  return std::nullopt;
}

ClubTransferConfigOut transferConfigOf(const TransferFields &fields) {
  ClubTransferConfigOut config;
  config.enabled = fields.enabled;
  config.proofVerification = fields.proofVerification;
  config.alias = filledOrNone(fields.alias);
  config.cbu = filledOrNone(fields.cbu);
  config.accountHolder = filledOrNone(fields.accountHolder);
  config.bankName = filledOrNone(fields.bankName);
  config.instructions = filledOrNone(fields.instructions);
  return config;
}

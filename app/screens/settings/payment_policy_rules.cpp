#include "screens/settings/payment_policy_rules.h"

#include "core/format/money_format.h"
#include "core/format/money_input.h"
#include "core/format/number_input.h"

#include <algorithm>

namespace {

constexpr int defaultCutoffMinutes = 240;
constexpr int defaultPercent = 30;

} // namespace

const QList<PaymentModeChoice> &paymentModeChoices() {
  static const QList<PaymentModeChoice> choices{
      {QStringLiteral("mp_only"), QStringLiteral("Solo Mercado Pago")},
      {QStringLiteral("mp_and_cash"), QStringLiteral("Mercado Pago + en cancha")},
      {QStringLiteral("cash_only"), QStringLiteral("Solo en cancha")},
      {depositMode, QStringLiteral("Seña por la app + resto en cancha")},
  };
  return choices;
}

QString cutoffLabel(const QString &cutoffText) {
  const int minutes = parseWholeNumber(cutoffText).value_or(defaultCutoffMinutes);
  if (minutes < 1) {
    return QStringLiteral("en cualquier momento");
  }
  if (minutes % 60 != 0) {
    return QStringLiteral("hasta %1 minutos antes del turno").arg(minutes);
  }
  const int hours = minutes / 60;
  return QStringLiteral("hasta %1 %2 antes del turno")
      .arg(hours)
      .arg(hours == 1 ? QStringLiteral("hora") : QStringLiteral("horas"));
}

PolicyFields policyFieldsOf(const ClubPolicyOut &policy) {
  PolicyFields fields;
  fields.cutoff = QString::number(policy.cancellationCutoffMinutes);
  fields.allowLateCancel = policy.allowLateCancel;
  fields.depositText = formatMoneyInput(policy.bookingDepositCents);
  fields.currency = policy.bookingCurrency;
  fields.mode = policy.paymentMode;
  fields.depositType = policy.depositType;
  fields.percent = QString::number(policy.depositPercent);
  fields.storedDepositCents = policy.bookingDepositCents;
  fields.storedDepositText = fields.depositText;
  return fields;
}

namespace {

// The deposit in cents: what was stored while the field still shows it, else what is typed, an
// empty field being none. Only read once depositTextProblem found nothing wrong.
qint64 depositCents(const PolicyFields &fields) {
  if (fields.depositText == fields.storedDepositText) {
    return fields.storedDepositCents;
  }
  return parseMoneyField(fields.depositText).value_or(0);
}

} // namespace

ClubPolicyOut policyOf(const PolicyFields &fields) {
  ClubPolicyOut policy;
  policy.cancellationCutoffMinutes = parseWholeNumber(fields.cutoff).value_or(defaultCutoffMinutes);
  policy.allowLateCancel = fields.allowLateCancel;
  policy.bookingDepositCents = depositCents(fields);
  const QString currency = fields.currency.trimmed();
  policy.bookingCurrency = currency.isEmpty() ? QStringLiteral("ARS") : currency;
  policy.paymentMode = fields.mode;
  policy.depositType = fields.depositType;
  policy.depositPercent =
      std::clamp(parseWholeNumber(fields.percent).value_or(defaultPercent), 1, 100);
  return policy;
}

std::optional<QString> depositTextProblem(const PolicyFields &fields) {
  const QString problem = moneyTextProblem(fields.depositText);
  return problem.isEmpty() ? std::nullopt : std::optional<QString>(problem);
}

std::optional<QString> depositProblem(const PolicyFields &fields) {
  if (std::optional<QString> problem = depositTextProblem(fields)) {
    return problem;
  }
  if (fields.mode != depositMode || fields.depositType != QStringLiteral("fixed")) {
    return std::nullopt;
  }
  if (depositCents(fields) < 1) {
    return QStringLiteral("Ingresá el monto de la seña (mayor a 0)");
  }
  return std::nullopt;
}

DepositMeansLine depositMeansLine(bool mercadoPago, bool transfers) {
  const QString section = QStringLiteral("\"Transferencias\"");
  if (mercadoPago && transfers) {
    return {true, QStringLiteral("Medios activos para la seña: Mercado Pago y transferencia (el "
                                 "jugador elige al reservar).")};
  }
  if (mercadoPago) {
    return {true, QStringLiteral("Medio activo para la seña: Mercado Pago. Si también activás las "
                                 "transferencias (sección ") +
                      section + QStringLiteral("), el jugador va a poder elegir.")};
  }
  if (transfers) {
    return {true, QStringLiteral("Medio activo para la seña: transferencia (el comprobante se "
                                 "verifica según lo configurado en ") +
                      section +
                      QStringLiteral("). Si también conectás Mercado Pago, el jugador va a poder "
                                     "elegir.")};
  }
  return {false, QStringLiteral("Para cobrar la seña activá al menos un medio de pago online: "
                                "conectá Mercado Pago (más abajo, en esta misma sección) o activá "
                                "las transferencias con tu alias/CBU (sección ") +
                     section +
                     QStringLiteral("). Hasta entonces, las reservas se toman sin seña.")};
}

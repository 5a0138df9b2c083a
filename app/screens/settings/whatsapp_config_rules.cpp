/*
 * Holds the decisions of the WhatsApp settings page that need no widgets: checking the typed id,
 * turning the form into what is sent or a refusal, and wording the result of a test. The functions
 * share no state, and each answers from its arguments alone.
 */
#include "screens/settings/whatsapp_config_rules.h"

#include "screens/settings/typed_text_check.h"

#include <QJsonValue>

namespace {

// Spaces alone count as nothing typed: "  Ana " gives "Ana", "   " gives null.
std::optional<QString> filledOrNull(const QString &text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A text of the answer, empty when absent or of another type.
QString textOf(const QJsonObject &answer, const char *key) {
  const QJsonValue value = answer.value(QLatin1String(key));
  return value.isString() ? value.toString() : QString();
}

} // namespace

std::optional<QString> phoneNumberIdProblem(const QString &text) {
  // Static, so the pattern is compiled once and reused on later calls.
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  return unlessWhollyMatching(
      text, digits,
      QStringLiteral("El phone_number_id tiene solo números: copialo tal cual de Meta"));
}

// Only the presence of the id is checked here, not its digits; the caller runs
// phoneNumberIdProblem() for that. With both switches off a missing id is accepted and sent as
// null.
std::variant<WhatsappConfigInput, QString> whatsappConfigToSave(const WhatsappConfigForm &form) {
  const std::optional<QString> phoneNumberId = filledOrNull(form.phoneNumberId);
  if (form.enabled && !phoneNumberId) {
    return QStringLiteral(
        "Cargá el phone_number_id del número de WhatsApp para activar el asistente");
  }
  if (form.waitlistNotices && !phoneNumberId) {
    return QStringLiteral("Cargá el phone_number_id del número de WhatsApp para enviar avisos");
  }
  return WhatsappConfigInput{.enabled = form.enabled,
                             .phoneNumberId = phoneNumberId,
                             .displayPhoneNumber = filledOrNull(form.displayPhoneNumber),
                             .agentDisplayName = filledOrNull(form.agentDisplayName),
                             .greeting = filledOrNull(form.greeting),
                             .waitlistNoticesEnabled = form.waitlistNotices};
}

WhatsappTestOutcome whatsappTestOutcome(const QJsonObject &answer) {
  // A missing `ok`, or one that is not a boolean (the text "true", say), counts as a failed test.
  if (answer.value(QStringLiteral("ok")).toBool(false)) {
    const QString number = textOf(answer, "display_phone_number");
    const QString name = textOf(answer, "verified_name");
    // Number "+54 11" and name "Club Demo" give "✓ Conectado a +54 11 (Club Demo)"; without a name
    // the brackets are left out.
    QString message = QStringLiteral("✓ Conectado a ") + number;
    if (!name.isEmpty()) {
      message += QStringLiteral(" (") + name + u')';
    }
    // An empty number becomes null, so the page leaves its visible-number field alone instead of
    // clearing it.
    return {message, number.isEmpty() ? std::nullopt : std::optional<QString>(number)};
  }
  const QString detail = textOf(answer, "detail");
  return {detail.isEmpty() ? QStringLiteral("No se pudo verificar el número") : detail,
          std::nullopt};
}

QString connectedNumberText(const QString &displayPhoneNumber) {
  QString text = QStringLiteral("Tu número ");
  if (!displayPhoneNumber.isEmpty()) {
    text += u'(' + displayPhoneNumber + QStringLiteral(") ");
  }
  return text + QStringLiteral("está conectado con Meta. Podés seguir usando la app de WhatsApp "
                               "Business en tu teléfono: cuando respondés vos, el asistente se "
                               "corre solo.");
}

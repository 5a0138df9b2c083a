/*
 * Turns the weekly slot form's draft into the input for the service, or into the message of the
 * first check that fails, and words the sale modes. It touches no widget and no provider, so the
 * form can call it on each save attempt.
 */
#include "screens/classes/class_template_draft.h"

#include <QSet>

std::variant<NewClassTemplateInput, QString> templateInputOf(const ClassTemplateDraft &draft) {
  if (!draft.classTypeId) {
    return QStringLiteral("Elegí el tipo de clase");
  }
  QList<CoachLineInput> lines;
  QSet<QString> courts;
  bool repeated = false;
  for (const CoachLineDraft &line : draft.lines) {
    // An incomplete line is skipped before its court is noted. With one line of coach A on court 1
    // and another with court 1 but no coach, one line is sent and no court counts as repeated.
    if (!line.isComplete()) {
      continue;
    }
    repeated = repeated || courts.contains(*line.courtId);
    courts.insert(*line.courtId);
    lines.append(CoachLineInput{.coachUserId = *line.coachUserId, .courtId = *line.courtId});
  }
  if (lines.isEmpty()) {
    return QStringLiteral("Asigná al menos un profesor con su cancha");
  }
  if (repeated) {
    return QStringLiteral("No repitas la misma cancha en este horario");
  }
  if (!draft.priceCents) {
    return QStringLiteral("Ingresá un precio válido");
  }
  // The type and price were checked above, so both hold a value here. The start goes as 24-hour
  // text: the draft's default start becomes "18:00".
  return NewClassTemplateInput{.classTypeId = *draft.classTypeId,
                               .coachLines = lines,
                               .dayOfWeek = draft.dayOfWeek,
                               .durationMinutes = draft.durationMinutes,
                               .pricePerPersonCents = *draft.priceCents,
                               .saleMode = draft.saleMode,
                               .startTime = draft.start.toString(QStringLiteral("HH:mm"))};
}

QString saleModeLabel(const QString &saleMode) {
  if (saleMode == u"monthly") {
    return QStringLiteral("Solo mensual");
  }
  if (saleMode == u"single") {
    return QStringLiteral("Solo suelta");
  }
  // Whatever is neither "monthly" nor "single" reads as both, "both" itself included.
  return QStringLiteral("Ambas");
}

QString saleModeExplanation(const QString &saleMode) {
  if (saleMode == u"monthly") {
    return QStringLiteral("Los alumnos solo pueden tomar este horario con plan mensual.");
  }
  if (saleMode == u"single") {
    return QStringLiteral("Los alumnos solo pueden reservar este horario como clase suelta.");
  }
  return QStringLiteral("Disponible tanto para plan mensual como para clase suelta.");
}

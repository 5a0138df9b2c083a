/*
 * Turns a failed action's exception into an ActionFailure, logging it as a warning on the way, and
 * picks from such a record the sentence the user reads.
 */
#include "core/ui/action.h"

#include "core/errors/error_message.h"
#include "core/errors/exception_text.h"
#include "core/errors/service_answer.h"

#include <QDebug>

QString writeMayHaveBeenTakenText() {
  return QStringLiteral("Puede que se haya registrado: revisá antes de volver a intentarlo.");
}

// The doubt is told only while serviceDetailText() gives nothing for the error; with a detail, the
// failure's own message is shown even if the flag is set.
bool tellsMayHaveBeenTaken(const ActionFailure &failure) {
  return failure.mayHaveBeenTaken && !serviceDetailText(failure.error);
}

// The prefix goes before the failure's message only; mayHaveBeenTaken is returned as it is.
QString writeFailureText(const ActionFailure &failure, const QString &mayHaveBeenTaken,
                         const QString &prefix) {
  return tellsMayHaveBeenTaken(failure) ? mayHaveBeenTaken : prefix + failure.message;
}

namespace action_detail {

QString fallbackText() {
  return QStringLiteral("No se pudo completar la acción. Probá de nuevo.");
}

// ownerGone changes just the wording of the log; the returned record is the same.
ActionFailure describeFailure(const char *ownerClass, std::exception_ptr error, bool ownerGone) {
  ActionFailure failure{failureWords(error, fallbackText()), describeException(error), error,
                        answerMayHaveBeenTaken(error)};
  qWarning().noquote() << "[Action]" << ownerClass
                       << (ownerGone ? "failed after its widget closed:" : "failed:")
                       << failure.details;
  return failure;
}

void logCallbackFailure(const char *ownerClass, std::exception_ptr error) {
  qWarning().noquote() << "[Action]" << ownerClass
                       << "could not show its failure:" << describeException(error);
}

} // namespace action_detail

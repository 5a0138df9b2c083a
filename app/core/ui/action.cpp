#include "core/ui/action.h"

#include "core/errors/app_error_screen.h"
#include "core/errors/error_message.h"

#include <QDebug>

namespace action_detail {

QString fallbackText() {
  return QStringLiteral("No se pudo completar la acción. Probá de nuevo.");
}

ActionFailure describeFailure(const char *ownerClass, std::exception_ptr error, bool ownerGone) {
  ActionFailure failure{extractErrorMessage(error, fallbackText()), describeException(error),
                        error};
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

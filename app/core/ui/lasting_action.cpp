#include "core/ui/lasting_action.h"

#include "core/errors/exception_text.h"

#include <QDebug>

namespace lasting_detail {

void logEffectFailure(std::exception_ptr error) {
  qWarning().noquote() << "[Action] an effect that outlives its widget failed:"
                       << describeException(error);
}

} // namespace lasting_detail

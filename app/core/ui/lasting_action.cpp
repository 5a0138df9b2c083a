/*
 * Adapts a task without a value to one giving true, and sends failures of follow-up work to the
 * log.
 */
#include "core/ui/lasting_action.h"

#include "core/errors/exception_text.h"

#include <QDebug>

QCoro::Task<bool> answeredTrue(QCoro::Task<> running) {
  co_await std::move(running);
  co_return true;
}

namespace lasting_detail {

void logEffectFailure(std::exception_ptr error) {
  qWarning().noquote() << "[Action] an effect that outlives its widget failed:"
                       << describeException(error);
}

QCoro::Task<> readAgainQuietly(std::function<QCoro::Task<>()> read) {
  try {
    QCoro::Task<> reading = read();
    co_await std::move(reading);
  } catch (...) {
    // Ends here, so that withEffects still rethrows the write's own error instead of this one.
    qWarning().noquote() << "[Action] the read after a write of unknown outcome failed:"
                         << describeException(std::current_exception());
  }
}

} // namespace lasting_detail

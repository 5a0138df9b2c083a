#include "core/state/one_shot.h"

#include <QCoreApplication>
#include <QMetaObject>

void resumeLater(std::coroutine_handle<> handle) {
  // Without an application there is no later turn; the waiter stays suspended, as it would at
  // shutdown.
  if (auto *app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [handle] { handle.resume(); }, Qt::QueuedConnection);
  }
}

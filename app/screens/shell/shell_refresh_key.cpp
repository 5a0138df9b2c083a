/*
 * Watches the application's key presses and, when the refresh key lands in the shell's window,
 * triggers the refresh action of the page shown.
 */
#include "screens/shell/shell_refresh_key.h"

#include "widgets/refresh_action.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

ShellRefreshKey::ShellRefreshKey(QWidget *shell, std::function<QWidget *()> shownPage)
    : QObject(shell), shell_(shell), shownPage_(std::move(shownPage)) {
  // The key reaches the window when nothing has the focus: only the application sees it all.
  QCoreApplication::instance()->installEventFilter(this);
}

ShellRefreshKey::~ShellRefreshKey() {
  // At shutdown the application object may already be gone.
  if (QCoreApplication *application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

bool ShellRefreshKey::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress ||
      !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Refresh)) {
    return false;
  }
  const auto *target = qobject_cast<QWidget *>(watched);
  // A hidden shell or a key pressed in another window leaves the event to its usual receiver.
  if (!target || !shell_->isVisible() || target->window() != shell_->window()) {
    return false;
  }
  // The page is asked for at each press, so the key follows navigation.
  RefreshAction *refresh = RefreshAction::of(shownPage_());
  if (!refresh) {
    return false;
  }
  if (refresh->isEnabled()) {
    refresh->trigger();
  }
  // The key is consumed even when the action is disabled and nothing reloads.
  return true;
}

/*
 * Looks into a window for its messages and dialogs. The two snack checks answer at once from the
 * current and the pending texts, so a caller expecting a later message has to poll them, while
 * openDialog does its own waiting.
 */
#include "support/window_messages.h"

#include "support/test_waits.h"
#include "widgets/dialog_shell.h"
#include "widgets/snack_bar.h"

bool snackShows(QWidget *window, const QString &text) {
  const SnackBarHost *host = SnackBarHost::of(window);
  return host->currentText() == text || host->pendingTexts().contains(text);
}

bool snackShowsStart(QWidget *window, const QString &start) {
  const SnackBarHost *host = SnackBarHost::of(window);
  if (host->currentText().startsWith(start)) {
    return true;
  }
  for (const QString &pending : host->pendingTexts()) {
    if (pending.startsWith(start)) {
      return true;
    }
  }
  return false;
}

DialogShell *openDialog(QWidget *window, const QString &name) {
  DialogShell *dialog = nullptr;
  (void)waitUntil(
      [&] {
        // Looked up anew on each poll, so a dialog built after the wait began is found too.
        dialog = window->findChild<DialogShell *>(name);
        return dialog && dialog->isVisible() && !dialog->isFinished();
      },
      10000);
  return dialog;
}

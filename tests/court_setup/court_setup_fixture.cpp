/*
 * Acts on the dialogs of a window by finding them and their controls by object name, and takes
 * pictures of it. A missing piece is reported as false, so the calling test decides whether to
 * fail or skip. Only chooseTime() waits for its dialog; answerDialog() looks once, so its callers
 * wait first where the dialog opens late.
 */
#include "court_setup_fixture.h"

#include "support/test_waits.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"

#include <QTimeEdit>

namespace court_setup {

bool answerDialog(QWidget *window, const QString &buttonName, const QString &dialogName) {
  auto *dialog = dialogName.isEmpty() ? window->findChild<DialogShell *>()
                                      : window->findChild<DialogShell *>(dialogName);
  if (!dialog) {
    return false;
  }
  auto *button = dialog->findChild<MaterialButton *>(buttonName);
  if (!button) {
    return false;
  }
  QTest::mouseClick(button, Qt::LeftButton);
  return true;
}

bool chooseTime(QWidget *window, const QTime &time) {
  DialogShell *picker = nullptr;
  if (!waitUntil(
          [&] {
            picker = window->findChild<DialogShell *>(QStringLiteral("timePickerDialog"));
            return picker != nullptr;
          },
          5000)) {
    return false;
  }
  auto *edit = picker->findChild<QTimeEdit *>(QStringLiteral("timePickerEdit"));
  if (!edit) {
    return false;
  }
  edit->setTime(time);
  // Named, because the day picker may still be closing in the same window.
  return answerDialog(window, QStringLiteral("acceptButton"), QStringLiteral("timePickerDialog"));
}

bool saveShot(QWidget *window, const QString &name) {
  const QString shotDir = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
  if (shotDir.isEmpty()) {
    return false;
  }
  (void)QTest::qWaitForWindowExposed(window);
  return window->grab().save(shotDir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace court_setup

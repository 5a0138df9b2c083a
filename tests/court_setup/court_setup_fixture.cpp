#include "court_setup_fixture.h"

#include "core/router/router.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeEdit>

namespace court_setup {

QList<QJsonObject> bodiesOf(StandinProcess &standin, const QString &method, const QString &path) {
  QList<QJsonObject> bodies;
  for (const QJsonValue &request : standin.requests()) {
    if (request[QStringLiteral("method")].toString() == method &&
        request[QStringLiteral("path")].toString() == path) {
      bodies
          << QJsonDocument::fromJson(request[QStringLiteral("body")].toString().toUtf8()).object();
    }
  }
  return bodies;
}

int countOf(StandinProcess &standin, const QString &method, const QString &pathPrefix) {
  int count = 0;
  for (const QJsonValue &request : standin.requests()) {
    if (request[QStringLiteral("method")].toString() == method &&
        request[QStringLiteral("path")].toString().startsWith(pathPrefix)) {
      ++count;
    }
  }
  return count;
}

std::unique_ptr<StandinPanel> openAt(StandinProcess &standin, const QString &location, int width) {
  auto panel = std::make_unique<StandinPanel>(standin);
  if (!panel->signedInAs(adminEmail)) {
    return nullptr;
  }
  panel->start(width);
  if (!waitUntil([&] { return panel->router().location() == QLatin1String("/today"); }, 10000)) {
    return nullptr;
  }
  panel->router().go(location);
  return panel;
}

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

bool Standin::start() {
  process = std::make_unique<StandinProcess>();
  if (!process->start()) {
    qWarning("%s", qPrintable(process->errorString()));
    return false;
  }
  const std::optional<QJsonObject> token = process->signIn(adminEmail);
  if (!token) {
    return false;
  }
  adminToken = token->value(QStringLiteral("access_token")).toString();
  return true;
}

StandinReply Standin::send(const QByteArray &method, const QString &path, const QJsonValue &body) {
  if (body.isUndefined()) {
    return process->client().send(
        method, path, {}, {{"Authorization", QByteArrayLiteral("Bearer ") + adminToken.toUtf8()}});
  }
  return process->client().sendJson(method, path, body, adminToken);
}

} // namespace court_setup

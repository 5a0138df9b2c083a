#include "app_library.h"
#include "main_window.h"
#include "plugins/register_plugins.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>

int main(int argc, char **argv) {
  QElapsedTimer startClock;
  startClock.start();

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Korvel"));

  AppLibrary app;
  if (!app.load(QCoreApplication::applicationDirPath())) {
    qCritical().noquote() << "[Startup] cannot load the app library:" << app.errorString();
    return 1;
  }

  // Hidden until the app has built its first frame.
  MainWindow window(startClock);
  registerPlugins(*app.registry(), &window);
  app.runMain();

  // Lay out and draw once off-screen, so that the window appears with its content in place.
  window.ensurePolished();
  window.grab();
  window.show();
  return application.exec();
}

#include "app_library.h"
#include "main_window.h"
#include "plugins/register_plugins.h"
#include "plugins/start_gate.h"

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

  MainWindow window(startClock);
  // The first read of the keyring loads its client libraries: the boot page is drawn first,
  // and the read begins once the loop has nothing left to do for that frame.
  auto firstFrame = std::make_shared<StartGate>();
  QObject::connect(&window, &MainWindow::firstFrameShown, firstFrame.get(),
                   &StartGate::openWhenIdle);
  registerPlugins(*app.registry(), &window, firstFrame);
  app.runMain();

  // Shown at once: showing polishes and lays the window out before its first paint, and a
  // frame drawn off-screen first only put the real one off.
  window.show();
  return application.exec();
}

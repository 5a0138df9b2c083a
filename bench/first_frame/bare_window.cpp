// The window the panel's start is measured against (scripts/startup-figures, through bench_first_pixels): the host's own
// window with a label and nothing of the app, which logs its first frame as the panel does.

#include "main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char **argv) {
  QElapsedTimer startClock;
  startClock.start();
  QApplication application(argc, argv);
  MainWindow window(startClock);
  auto *layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Korvel Club")));
  window.show();
  return application.exec();
}

#include "main_window.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>

MainWindow::MainWindow(QElapsedTimer startClock, QWidget *parent)
    : QWidget(parent), startClock_(startClock) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Korvel Club"));
  setGeometry(10, 10, 1280, 720);
}

bool MainWindow::event(QEvent *event) {
  const bool handled = QWidget::event(event);
  // A paint of the shown window only: a drawing off-screen (a grab) reaches no pixels.
  if (event->type() == QEvent::Paint && !firstFrameSeen_ && isVisible()) {
    firstFrameSeen_ = true;
    const qint64 elapsed = startClock_.elapsed();
    // Logged after the paint has been handed over, so the number covers the whole frame.
    QTimer::singleShot(0, this, [this, elapsed] {
      qDebug().noquote() << QStringLiteral("[Startup] first frame after %1 ms").arg(elapsed);
      emit firstFrameShown();
    });
  }
  return handled;
}

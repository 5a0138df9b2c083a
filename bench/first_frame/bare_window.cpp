// The window the panel's start is measured against (scripts/startup-figures): a bare Qt Widgets
// window with a label, of the panel's size, that logs its first frame as the panel's host does.

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
public:
  explicit BareWindow(QElapsedTimer startClock) : startClock_(startClock) {
    setGeometry(10, 10, 1280, 720);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Korvel Club")));
  }

protected:
  bool event(QEvent *event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !firstFrameSeen_ && isVisible()) {
      firstFrameSeen_ = true;
      const qint64 elapsed = startClock_.elapsed();
      QTimer::singleShot(0, this, [elapsed] {
        qDebug().noquote() << QStringLiteral("[Startup] first frame after %1 ms").arg(elapsed);
      });
    }
    return handled;
  }

private:
  QElapsedTimer startClock_;
  bool firstFrameSeen_ = false;
};

} // namespace

int main(int argc, char **argv) {
  QElapsedTimer startClock;
  startClock.start();
  QApplication application(argc, argv);
  BareWindow window(startClock);
  window.show();
  return application.exec();
}

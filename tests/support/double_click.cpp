#include "support/double_click.h"

#include "support/test_waits.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

void doubleClickAcross(QWidget *target, const std::function<void()> &meanwhile, QPoint at) {
  QWindow *window = target->window()->windowHandle();
  QVERIFY(window);
  // Scrolled to first, as a person scrolls to what they click.
  for (QWidget *above = target->parentWidget(); above; above = above->parentWidget()) {
    if (auto *scroll = qobject_cast<QScrollArea *>(above)) {
      // Clear of the window's foot, where a snack bar may come over it.
      scroll->ensureWidgetVisible(target, 50, scroll->viewport()->height() / 3);
    }
  }
  QVERIFY(target->isVisible());
  const QPointF global = target->mapToGlobal(QPointF(at.isNull() ? target->rect().center() : at));
  const QPointF local = window->mapFromGlobal(global);
  // Clear of every press QTest sent before, and the second press well within the double-click
  // time of the first.
  const int first = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
  const int second = first + QGuiApplication::styleHints()->mouseDoubleClickInterval() / 4;
  const auto click = [&](int timestamp) {
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, timestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, timestamp + 1);
    QCoreApplication::processEvents();
  };
  click(first);
  meanwhile();
  click(second);
  // Later clicks of the test are clicks of their own.
  QTest::lastMouseTimestamp = second + 1 + QTest::mouseDoubleClickInterval;
}

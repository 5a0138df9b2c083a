/*
 * Press and release events are built by hand and sent straight to the target, stamped from QTest's
 * own mouse clock, so they stay close together however long the test really waits between clicks.
 */
#include "support/quick_clicks.h"

#include "support/test_waits.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Far within any double-click interval.
constexpr int stepBetweenEvents = 20;

} // namespace

void QuickClicks::click(QWidget *widget) {
  clickAt(widget, widget->mapTo(widget->window(), widget->rect().center()));
}

void QuickClicks::clickAt(QWidget *widget, QPoint inWindow) {
  QWidget *window = widget->window();
  // Guarded because handling the press may delete the widget, and then no release is sent.
  QPointer<QWidget> target = window->childAt(inWindow);
  if (!target) {
    target = window;
  }
  send(target, target->mapFrom(window, inWindow), true);
  // The release goes where the press went, as the pointer's grab sends it.
  if (target) {
    // Mapped again, since the press may have moved the target within its window.
    send(target, target->mapFrom(window, inWindow), false);
  }
}

QuickClicks::~QuickClicks() {
  QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

void QuickClicks::send(QWidget *target, QPoint local, bool press) {
  // From 1000, a click is pressed at 1020 and released at 1040, and the next press at 1060 comes
  // 40 ms after the first.
  QTest::lastMouseTimestamp += stepBetweenEvents;
  QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local,
                    target->mapToGlobal(local), Qt::LeftButton,
                    press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  event.setTimestamp(quint64(QTest::lastMouseTimestamp));
  QApplication::sendEvent(target, &event);
}

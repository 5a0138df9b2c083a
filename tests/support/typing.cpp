/*
 * Sends text and F5 to a widget as key events, after giving it the focus.
 */
#include "support/typing.h"

#include "support/test_waits.h"

#include <QWidget>

void type(QWidget *widget, const QString &text) {
  widget->setFocus();
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A surrogate pair goes as one event: length is 2 and `i` steps over its second half. A high
    // surrogate at the very end goes alone.
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length - 1;
  }
}

bool pressF5In(QWidget *widget) {
  widget->window()->activateWindow();
  if (!waitUntil([widget] { return widget->window()->isActiveWindow(); })) {
    return false;
  }
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key_F5);
  return true;
}

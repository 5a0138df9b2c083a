/*
 * Coordinates a scrolling page with a view inside it through two event filters, one redirecting
 * wheel turns and one following the page's height. Both filters are children of the view and go
 * away with it, and they hold their targets in QPointers, which turn null if the target is
 * deleted.
 */
#include "widgets/page_scroll_first.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

class PageFirstFilter : public QObject {
public:
  PageFirstFilter(QScrollArea *page, QObject *parent) : QObject(parent), page_(page) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::Wheel || !page_) {
      return false;
    }
    const auto *wheel = static_cast<QWheelEvent *>(event);
    const QScrollBar *bar = page_->verticalScrollBar();
    const bool down = wheel->angleDelta().y() < 0;
    // With a range of 0 to 120, a turn down at 80 goes to the page and one at 120 to the view. A
    // page that fits has 0 for both, so the view scrolls at once.
    if (!down || bar->value() >= bar->maximum()) {
      return false;
    }
    // The page takes the turn in the view's place; the view keeps its own position.
    (void)watched;
    QCoreApplication::sendEvent(page_->viewport(), event);
    return true;
  }

private:
  QPointer<QScrollArea> page_;
};

class FillFilter : public QObject {
public:
  FillFilter(QWidget *view, QObject *parent) : QObject(parent), view_(view) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Resize && view_) {
      view_->setMinimumHeight(static_cast<QWidget *>(watched)->height());
    }
    return false;
  }

private:
  QPointer<QWidget> view_;
};

} // namespace

void scrollPageFirst(QScrollArea *page, QWidget *view) {
  auto *filter = new PageFirstFilter(page, view);
  QList<QAbstractScrollArea *> inners = view->findChildren<QAbstractScrollArea *>();
  if (auto *own = qobject_cast<QAbstractScrollArea *>(view)) {
    // findChildren leaves out the view itself.
    inners << own;
  }
  for (QAbstractScrollArea *inner : inners) {
    inner->viewport()->installEventFilter(filter);
  }
}

void fillPageHeight(QScrollArea *page, QWidget *view) {
  // Set now as well, since the filter acts only on a later resize.
  view->setMinimumHeight(page->viewport()->height());
  page->viewport()->installEventFilter(new FillFilter(view, view));
}

#include "widgets/kit_list_view.h"

#include "widgets/kit_list_model.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <utility>

KitListView::KitListView(QWidget *parent)
    : QListView(parent), rows_(new KitListModel(this)), hold_(new QTimer(this)) {
  setModel(rows_);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setResizeMode(QListView::Adjust);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  // The page shows through, as under any other content of the page.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  hold_->setSingleShot(true);
  hold_->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(hold_, &QTimer::timeout, this, &KitListView::longPressed);
}

void KitListView::setContentRoom(int side, int top, int bottom) {
  // Screens set it on every render: the same room again lays out nothing.
  if (viewportMargins() == QMargins(side, top, side, 0) && bottom == bottomRoom_) {
    return;
  }
  bottomRoom_ = bottom;
  setViewportMargins(side, top, side, 0);
  updateGeometries();
}

QString KitListView::keyAt(const QPoint &point) const {
  const QModelIndex index = indexAt(point);
  return isItem(index) ? index.data(KitListModel::keyRole).toString() : QString();
}

bool KitListView::isItem(const QModelIndex &index) const {
  return index.isValid() &&
         index.data(KitListModel::kindRole).toInt() == int(KitListRow::Kind::item);
}

void KitListView::mousePressEvent(QMouseEvent *event) {
  QListView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  pressed_ = (event->button() == Qt::LeftButton && isItem(index)) ? index : QModelIndex();
  if (pressed_.isValid()) {
    pressAt_ = event->position().toPoint();
    hold_->start();
  }
}

void KitListView::mouseMoveEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  if (hold_->isActive() && (at - pressAt_).manhattanLength() > QApplication::startDragDistance()) {
    hold_->stop();
  }
  viewport()->setCursor(isItem(indexAt(at)) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QListView::mouseMoveEvent(event);
}

void KitListView::mouseReleaseEvent(QMouseEvent *event) {
  QListView::mouseReleaseEvent(event);
  const bool held = pressed_.isValid() && !hold_->isActive();
  hold_->stop();
  const QModelIndex released = indexAt(event->position().toPoint());
  const QPersistentModelIndex pressed = std::exchange(pressed_, QPersistentModelIndex());
  // A held press has become the long press: its release does not open the item as well.
  if (event->button() == Qt::LeftButton && !held && pressed.isValid() && released == pressed) {
    emit itemActivated(pressed.data(KitListModel::keyRole).toString());
  }
}

void KitListView::longPressed() {
  if (pressed_.isValid()) {
    requestMenu(pressed_);
  }
}

void KitListView::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
  case Qt::Key_Select:
    if (isItem(currentIndex())) {
      event->accept();
      emit itemActivated(currentIndex().data(KitListModel::keyRole).toString());
      return;
    }
    break;
  default:
    break;
  }
  QListView::keyPressEvent(event);
}

void KitListView::contextMenuEvent(QContextMenuEvent *event) {
  const QModelIndex index =
      event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
  if (!isItem(index)) {
    event->ignore();
    return;
  }
  event->accept();
  hold_->stop();
  requestMenu(index);
}

void KitListView::requestMenu(const QModelIndex &index) {
  const QRect rect = visualRect(index);
  emit itemMenuRequested(index.data(KitListModel::keyRole).toString(),
                         viewport()->mapToGlobal(rect.bottomRight() + QPoint(1, 1)));
}

QModelIndex KitListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex from = currentIndex();
  QModelIndex to = QListView::moveCursor(action, modifiers);
  // Headers are passed over in the direction of travel (from either end, inwards); past the
  // last item that way the cursor stays.
  const bool backwards = action == MoveEnd || (action != MoveHome && to.row() < from.row());
  const int step = backwards ? -1 : 1;
  while (to.isValid() && !isItem(to)) {
    const QModelIndex next = model()->index(to.row() + step, 0);
    if (!next.isValid()) {
      return isItem(from) ? from : QModelIndex();
    }
    to = next;
  }
  return to;
}

void KitListView::updateGeometries() {
  const bool hasRows = model()->rowCount() > 0;
  const int overflow = contentsSize().height() + bottomRoom_ - viewport()->height();
  // Rows that end within the room of the bottom need the bar for the room alone. Left as
  // needed, the base class hides it here for its rows fit, the room's range shows it again once
  // the queue runs, the narrower rows are laid out anew and hide it again: the page never rests.
  // So while rows and room overflow the bar stays shown; the rows it narrows only grow, so that
  // holds once shown.
  const bool holdBar = bottomRoom_ > 0 && hasRows && overflow > 0;
  if (holdBar != barHeld_) {
    barHeld_ = holdBar;
    setVerticalScrollBarPolicy(holdBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  }
  QListView::updateGeometries();
  if (bottomRoom_ > 0 && hasRows) {
    verticalScrollBar()->setRange(
        0, std::max(0, contentsSize().height() + bottomRoom_ - viewport()->height()));
  }
}

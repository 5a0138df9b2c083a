/*
 * Wraps items into rows with a single pass, arrange, that either only measures or also places
 * them. Because heightForWidth and setGeometry share it, the height promised for a width matches
 * the rows laid out at that width. Empty items, such as hidden widgets, take neither room nor
 * spacing.
 */
#include "widgets/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), hSpacing_(horizontalSpacing), vSpacing_(verticalSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  // takeAt returns null once the list is empty, which ends the loop. Deleting an item leaves its
  // widget alone: that belongs to its parent widget.
  while (QLayoutItem *item = takeAt(0)) {
    delete item;
  }
}

void FlowLayout::addItem(QLayoutItem *item) {
  items_.append(item);
}
int FlowLayout::count() const {
  return int(items_.size());
}
QLayoutItem *FlowLayout::itemAt(int index) const {
  // An index out of range yields null, which is how callers walking a QLayout find its end.
  return items_.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) {
    return nullptr;
  }
  return items_.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const {
  return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem *item : items_) {
    size = size.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  // One row holding everything: what the layout asks for when nothing forces it to wrap.
  int width = 0;
  int height = 0;
  int visible = 0;
  for (const QLayoutItem *item : items_) {
    if (item->isEmpty()) {
      continue;
    }
    const QSize hint = item->sizeHint();
    width += hint.width() + (visible > 0 ? hSpacing_ : 0);
    height = qMax(height, hint.height());
    ++visible;
  }
  const QMargins m = contentsMargins();
  return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  int x = area.x();
  int y = area.y();
  int rowHeight = 0;
  for (QLayoutItem *item : items_) {
    if (item->isEmpty()) {
      continue;
    }
    // An item wider than the area is narrowed to it, so it fills a row instead of running over the
    // edge.
    const QSize hint = item->sizeHint().boundedTo(QSize(qMax(area.width(), 1), QWIDGETSIZE_MAX));
    // The first item of a row never wraps. In a width of 100 with spacing 8, items 40 wide start
    // at 0 and 48; the third would end at 96 + 40 = 136 and moves down. QRect::right() is one less
    // than the true edge, hence the + 1.
    if (x > area.x() && x + hint.width() > area.right() + 1) {
      x = area.x();
      y += rowHeight + vSpacing_;
      rowHeight = 0;
    }
    if (apply) {
      item->setGeometry(QRect(QPoint(x, y), hint));
    }
    x += hint.width() + hSpacing_;
    rowHeight = qMax(rowHeight, hint.height());
  }
  return y + rowHeight - rect.y() + m.bottom();
}

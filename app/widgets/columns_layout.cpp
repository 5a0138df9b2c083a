/*
 * Places the box layout's items in a grid, filling each row before the next. Both the size hints
 * and setGeometry work from shownItems and cut that list into rows of columns_ items, so the space
 * asked for matches the space used. Row heights come from the items' size hints in both places and
 * must stay in step.
 */
#include "widgets/columns_layout.h"

#include <algorithm>

ColumnsLayout::ColumnsLayout(int spacing, QWidget *parent)
    : QBoxLayout(QBoxLayout::TopToBottom, parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(spacing);
}

void ColumnsLayout::setColumns(int columns) {
  // At least one column is kept, because columns_ is both a divisor and the step of the row loops,
  // which would not end with 0.
  columns = std::max(1, columns);
  if (columns != columns_) {
    columns_ = columns;
    invalidate();
  }
}

QList<QLayoutItem *> ColumnsLayout::shownItems() const {
  QList<QLayoutItem *> shown;
  for (int index = 0; index < count(); ++index) {
    QLayoutItem *item = itemAt(index);
    // Items that are empty, such as hidden widgets, take no cell, so the later ones move up to
    // close the gap.
    if (!item->isEmpty()) {
      shown.append(item);
    }
  }
  return shown;
}

QSize ColumnsLayout::extent(QSize (QLayoutItem::*measure)() const) const {
  const QList<QLayoutItem *> items = shownItems();
  if (items.isEmpty()) {
    return QSize(0, 0);
  }
  int widest = 0;
  int height = 0;
  for (qsizetype start = 0; start < items.size(); start += columns_) {
    int rowHeight = 0;
    for (qsizetype at = start; at < std::min(items.size(), start + columns_); ++at) {
      widest = std::max(widest, (items[at]->*measure)().width());
      rowHeight = std::max(rowHeight, items[at]->sizeHint().height());
    }
    height += rowHeight + (start > 0 ? spacing() : 0);
  }
  // Each column gets the widest item's width: a widest of 200 in 3 columns with spacing 10 gives
  // 200 * 3 + 10 * 2 = 620.
  return QSize(widest * columns_ + spacing() * (columns_ - 1), height);
}

QSize ColumnsLayout::sizeHint() const {
  return extent(&QLayoutItem::sizeHint);
}

QSize ColumnsLayout::minimumSize() const {
  return extent(&QLayoutItem::minimumSize);
}

QSize ColumnsLayout::maximumSize() const {
  return QSize(QLAYOUTSIZE_MAX, sizeHint().height());
}

void ColumnsLayout::setGeometry(const QRect &rect) {
  // The base QLayout version only records the rectangle; QBoxLayout's own would also place the
  // items in a single line.
  QLayout::setGeometry(rect);
  const QList<QLayoutItem *> items = shownItems();
  const int gap = spacing();
  const int room = std::max(0, rect.width() - gap * (columns_ - 1));
  // Where column `k` starts within the room, rounded: the pixels that do not divide evenly go
  // to the columns a grid layout would give them, so the cards line up as in one.
  const auto edge = [this, room](int k) { return (2 * k * room + columns_) / (2 * columns_); };
  int y = rect.y();
  for (qsizetype start = 0; start < items.size(); start += columns_) {
    const qsizetype end = std::min(items.size(), start + columns_);
    int rowHeight = 0;
    for (qsizetype at = start; at < end; ++at) {
      rowHeight = std::max(rowHeight, items[at]->sizeHint().height());
    }
    for (qsizetype at = start; at < end; ++at) {
      const int column = int(at - start);
      const int left = edge(column);
      items[at]->setGeometry(
          QRect(rect.x() + left + column * gap, y, edge(column + 1) - left, rowHeight));
    }
    y += rowHeight + gap;
  }
}

#pragma once

#include <QBoxLayout>

// A box layout that lays its items out in rows of a number of equally wide columns, in their
// order, so that a list kept by key (KeyedList) can fill a grid. Every row is as high as its
// highest item; the layout is as high as its rows.
class ColumnsLayout : public QBoxLayout {
public:
  ColumnsLayout(int spacing, QWidget *parent = nullptr);

  int columns() const { return columns_; }
  void setColumns(int columns);

  void setGeometry(const QRect &rect) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  QSize maximumSize() const override;
  bool hasHeightForWidth() const override { return false; }
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
  QList<QLayoutItem *> shownItems() const;
  // Widest of the items by `measure`, and the rows' heights by their items' size hints.
  QSize extent(QSize (QLayoutItem::*measure)() const) const;

  int columns_ = 1;
};

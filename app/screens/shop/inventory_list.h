#pragma once

#include "widgets/kit_list_view.h"

#include <QList>
#include <QString>

struct StockProductRowValues;

// A list of products painted as rows, so that hundreds of them cost no widget each, kept by
// product so that a reload leaves it scrolled where it was. A row opens its product; in the
// inventory its "Ajustar stock" button asks for the adjustment instead.
class InventoryList : public KitListView {
  Q_OBJECT
public:
  explicit InventoryList(const QString &accessibleName, QWidget *parent = nullptr);

  void setProducts(const QList<StockProductRowValues> &rows);
  // The row of a shown product, or null.
  const StockProductRowValues *rowOf(const QString &productId) const;
  // The ids of the products shown, in order.
  QStringList productIds() const;
  // Where a shown product's row and its adjust button lie in the viewport; empty when it is
  // not shown.
  QRect rowRectOf(const QString &productId) const;
  QRect adjustRectOf(const QString &productId) const;

signals:
  void productOpened(const QString &productId);
  void adjustRequested(const QString &productId);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool viewportEvent(QEvent *event) override;

private:
  QString adjustAt(const QPoint &point) const;

  // The press that ends in the current activation was on a row's adjust button.
  bool pressedAdjust_ = false;
};

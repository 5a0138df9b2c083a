#pragma once

#include "models/shop_records.h"

#include <QList>
#include <QWidget>

class ColumnsLayout;
class KpiTileV2;

// The inventory's four figures, as the service counts them: products with stock, units, and
// the stock's worth at cost and at the sale price; four a row, or two on a phone's width.
class InventorySummary : public QWidget {
  Q_OBJECT
public:
  explicit InventorySummary(QWidget *parent = nullptr);

  void update(const StoreInventoryOut &inventory, int windowWidth);
  int columns() const;
  const QList<KpiTileV2 *> &tiles() const { return tiles_; }

private:
  ColumnsLayout *grid_;
  QList<KpiTileV2 *> tiles_;
};

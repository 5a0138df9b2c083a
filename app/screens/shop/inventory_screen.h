#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/shop_records.h"
#include "widgets/page.h"

#include <QList>

class Chip;
class EmptyStateCard;
class InventoryList;
class InventorySummary;

// The shop's stock and its worth: the service's four figures, chips that keep the low and the
// sold-out products, and a row per product (sold out first, then low, then the rest by name)
// that opens its form or, by its button, the stock adjustment. It holds nothing of its own but
// the chosen chip.
class InventoryScreen : public Screen {
  Q_OBJECT

public:
  explicit InventoryScreen(QWidget *parent = nullptr);

  Page *frame() const { return frame_; }
  InventorySummary *summary() const { return summary_; }
  InventoryList *list() const { return list_; }
  const QList<Chip *> &filterChips() const { return chips_; }

  void adjust(const QString &productId);

protected:
  void render() override;

private:
  Page *frame_;
  InventorySummary *summary_;
  QList<Chip *> chips_;
  EmptyStateCard *noProducts_;
  InventoryList *list_;
  QList<ProductOut> products_;
  ActionBusy adjusting_;
};

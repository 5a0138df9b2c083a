#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/shop_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <map>

class AppBar;
class AsyncContent;
class FloatingActionButton;
class LowStockBanner;
class PageHeader;
class QMenu;
class RefreshAction;
class ShopCatalogueList;
class WindowWidthTracker;

// The catalogue of the club's shop as the staff manage it: every product by category, with
// its price, its stock and a menu of what can be done with it; a warning about what ran out or
// runs low; and the way to the shop's other pages. It holds nothing of its own: the products
// and categories come from the shared lists, which its actions reload.
class ShopScreen : public Screen {
  Q_OBJECT

public:
  explicit ShopScreen(QWidget *parent = nullptr);

  ShopCatalogueList *catalogue() const { return list_; }
  // The menu of the product last asked for, while it is open.
  QMenu *productMenu() const { return menu_; }
  // What the product's menu offers, as it would open now.
  void openProductMenu(const QString &productId, const QPoint &at);

protected:
  void render() override;

private:
  void go(const QString &location);
  void openQr();
  const ProductOut *shownProduct(const QString &productId) const;
  ActionBusy &busyFor(const QString &productId);
  // One sheet or dialog at a time over the catalogue.
  void openSheet(std::function<QCoro::Task<>(QWidget *)> sheet);
  void duplicate(const ProductOut &product);
  void remove(const ProductOut &product);

  AppBar *appBar_;
  PageHeader *header_;
  LowStockBanner *banner_;
  ShopCatalogueList *list_;
  AsyncContent *content_;
  FloatingActionButton *fab_;
  RefreshAction *refresh_;
  WindowWidthTracker *width_;
  QMenu *menu_ = nullptr;
  QList<ProductOut> products_;
  // One duplicate or delete at a time for each product: a double click acts once.
  std::map<QString, ActionBusy> working_;
  ActionBusy asking_;
};

// How many tiles a row of the catalogue holds at a window's width.
int shopColumnsFor(int windowWidth);

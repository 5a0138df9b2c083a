#pragma once

#include "core/ui/action.h"
#include "core/ui/lasting_action.h"
#include "core/ui/screen.h"
#include "models/shop_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <map>

class AsyncContent;
class LowStockBanner;
class Page;
class QMenu;
class ShopCatalogueList;
class ShopCategoriesBar;
class ShopRepository;

// The catalogue of the club's shop as the staff manage it: every product by category, with
// its price, its stock and a menu of what can be done with it; a warning about what ran out or
// runs low; and the way to the shop's other pages. It holds nothing of its own: the products
// and categories come from the shared lists, which its actions reload.
class ShopScreen : public Screen {
  Q_OBJECT

public:
  explicit ShopScreen(QWidget *parent = nullptr);

  ShopCatalogueList *catalogue() const { return list_; }
  QMenu *productMenu() const { return menu_; }
  // What the product's menu offers, as it would open now.
  void openProductMenu(const QString &productId, const QPoint &at);
  // What a category section's menu offers, as it would open now.
  void openSectionMenu(const QString &categoryId, const QPoint &at);
  ShopCategoriesBar *categoriesBar() const { return bar_; }
  // The menu of the product or section last asked for, while it is open.

protected:
  void render() override;

private:
  void go(const QString &location);
  void openQr();
  // Keyed by "product:" or "category:" and the id.
  ActionBusy &busyFor(const QString &key);
  // One sheet or dialog at a time over the catalogue.
  void openSheet(std::function<QCoro::Task<>(QWidget *)> sheet);
  void duplicate(const ProductOut &product);
  void remove(const ProductOut &product);
  // Asks the question, then deletes, one at a time for the key.
  using ShopDeletion =
      std::function<QCoro::Task<>(const ShopRepository &repository, const QString &clubId)>;
  void askThenDelete(const QString &busyKey, const QString &question, ShopDeletion deleting,
                     LastingEffects<bool> effects);
  QMenu *freshMenu();
  void toggleCategory(const ProductCategoryOut &category);
  void removeCategory(const ProductCategoryOut &category);

  Page *frame_;
  ShopCategoriesBar *bar_;
  LowStockBanner *banner_;
  ShopCatalogueList *list_;
  AsyncContent *content_;
  QMenu *menu_ = nullptr;
  QList<ProductOut> products_;
  QList<ProductCategoryOut> categories_;
  // One duplicate or delete at a time for each product, one change at a time for each category:
  // a double click acts once.
  std::map<QString, ActionBusy> working_;
  ActionBusy asking_;
};

// How many tiles a row of the catalogue holds at a window's width.
int shopColumnsFor(int windowWidth);

#pragma once

#include "models/shop_records.h"
#include "screens/shop/shop_sections.h"
#include "widgets/kit_list_view.h"

#include <QList>
#include <QString>

struct ShopTileValues;

// The catalogue as one list of painted rows, so that hundreds of products cost no widget each:
// every section's header across the list, then its products as tiles, `columns` a row. Rows are
// kept by key, so a reload leaves the list scrolled where it was. A tile opens its product; its
// "Acciones" button, a secondary click or the menu key ask for the product's menu.
class ShopCatalogueList : public KitListView {
  Q_OBJECT
public:
  explicit ShopCatalogueList(QWidget *parent = nullptr);

  void setSections(const QList<ShopSection> &sections, const QList<ProductCategoryOut> &categories,
                   int columns);
  int columns() const { return columns_; }

  static QString productKey(const QString &productId);
  static QString sectionKey(const std::optional<QString> &categoryId);
  // The values of a product's tile, or null when it is not shown.
  const ShopTileValues *tileOf(const QString &productId) const;
  // Where a shown product's tile and its "Acciones" button lie in the viewport; empty when the
  // product is not shown.
  QRect tileRectOf(const QString &productId) const;
  QRect menuRectOf(const QString &productId) const;
  // Where a category section's "Opciones de la sección" lies; empty when it has no section.
  QRect sectionMenuRectOf(const QString &categoryId) const;

signals:
  void productOpened(const QString &productId);
  // `below` is where the menu opens, on the screen.
  void productMenuRequested(const QString &productId, const QPoint &below);
  void sectionMenuRequested(const QString &categoryId, const QPoint &below);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool viewportEvent(QEvent *event) override;

private:
  // The product whose "Acciones" button lies under the point, or empty.
  QString menuProductAt(const QPoint &point) const;
  // The category whose section's menu button lies under the point, or empty.
  QString menuSectionAt(const QPoint &point) const;

  int columns_ = 1;
  // The press that ends in the current activation was on a tile's "Acciones".
  bool pressedMenu_ = false;
};

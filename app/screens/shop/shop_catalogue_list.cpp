/*
 * Lays the shop's sections out as one flat list of keyed rows, a header and then its product
 * tiles, and turns clicks on them into signals. setSections builds the rows, and the prefix of a
 * key later tells a product's row from a header. The buttons are painted, so hit tests go from a
 * point to a row and then to the rectangle the delegate works out for it. A press on a tile
 * records in pressedMenu_ whether it hit the menu button, and the activation that follows reads
 * that flag to choose between opening the product and asking for its menu.
 */
#include "screens/shop/shop_catalogue_list.h"

#include "core/format/money_format.h"
#include "screens/shop/shop_catalogue_rows.h"
#include "screens/shop/shop_tile_delegate.h"
#include "widgets/kit_list_model.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace {

const QString productPrefix = QStringLiteral("product:");

// Gives the model a row's text by role. The accessible text is a tile's name, or a header's title
// and count, such as "Bebidas · 12". Any other role gets the longer text of a tile (price,
// subtitle and, when there is one, badge) and an empty string for a header.
QString describe(const KitListRow &row, int role) {
  if (row.kind == KitListRow::Kind::header) {
    const auto header = row.value.value<ShopSectionHeaderValues>();
    return role == Qt::AccessibleTextRole
               ? header.title + QStringLiteral(" · ") + QString::number(header.count)
               : QString();
  }
  const auto tile = row.value.value<ShopTileValues>();
  if (role == Qt::AccessibleTextRole) {
    return tile.product.name;
  }
  QString text = tile.price + QStringLiteral(", ") + tile.subtitle;
  if (tile.badge) {
    text += QStringLiteral(", ") + tile.badge->text;
  }
  return text;
}

} // namespace

ShopCatalogueList::ShopCatalogueList(QWidget *parent) : KitListView(parent) {
  setObjectName(QStringLiteral("shopCatalogueList"));
  setAccessibleName(QStringLiteral("Productos"));
  setItemDelegate(new ShopTileDelegate(this));
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  rows()->setDescriber(describe);
  connect(this, &KitListView::itemActivated, this, [this](const QString &key) {
    if (!key.startsWith(productPrefix)) {
      return;
    }
    const QString id = key.mid(productPrefix.size());
    // Reading the flag also clears it, so one press on a menu button diverts one activation at
    // most and the next one opens its product.
    if (std::exchange(pressedMenu_, false)) {
      const QRect menu = menuRectOf(id);
      emit productMenuRequested(id, viewport()->mapToGlobal(menu.bottomRight()));
      return;
    }
    emit productOpened(id);
  });
  connect(this, &KitListView::itemMenuRequested, this,
          [this](const QString &key, const QPoint &below) {
            if (key.startsWith(productPrefix)) {
              emit productMenuRequested(key.mid(productPrefix.size()), below);
            }
          });
}

QString ShopCatalogueList::productKey(const QString &productId) {
  return productPrefix + productId;
}

// The key without a category has "-" where the others have ":", so it cannot equal a category's
// key whatever the id is.
QString ShopCatalogueList::sectionKey(const std::optional<QString> &categoryId) {
  return categoryId ? QStringLiteral("section:") + *categoryId : QStringLiteral("section-none");
}

void ShopCatalogueList::setSections(const QList<ShopSection> &sections,
                                    const QList<ProductCategoryOut> &categories, int columns) {
  const bool reflow = columns != columns_;
  // Kept at 1 or more because each tile's column is a remainder by this number, and zero would be
  // a division by zero.
  columns_ = std::max(1, columns);
  QList<KitListRow> rows;
  for (const ShopSection &section : sections) {
    const std::optional<QString> categoryId =
        section.category ? std::optional<QString>(section.category->id) : std::nullopt;
    // A section without a category carries no categoryId, and menuSectionAt then finds no menu on
    // its header.
    const ShopSectionHeaderValues header{
        .title = section.category ? section.category->name : QStringLiteral("Sin categoría"),
        .count = int(section.products.size()),
        .style = section.category ? productKindStyleFromWire(section.category->kind)
                                  : productKindStyle(ProductKind::otros),
        .categoryId = categoryId};
    rows.append({sectionKey(categoryId), KitListRow::Kind::header, QVariant::fromValue(header)});
    // The index restarts with each section, so every section begins at column 0. With 3 columns,
    // the fifth product has i = 4 and gets column 1.
    for (qsizetype i = 0; i < section.products.size(); ++i) {
      const ProductOut &product = section.products.at(i);
      const ShopTileValues tile{.product = product,
                                .style = productStyleForProduct(product, categories),
                                .subtitle = shopTileSubtitle(product),
                                .badge = stockBadgeOf(product),
                                .price = formatMoneyCents(product.priceCents),
                                .column = int(i % columns_),
                                .columns = columns_};
      rows.append({productKey(product.id), KitListRow::Kind::item, QVariant::fromValue(tile)});
    }
  }
  // The local list hides the method rows(), hence the explicit this.
  this->rows()->setRows(std::move(rows));
  if (reflow) {
    // The cells' widths follow the number of columns: lay the rows out again.
    scheduleDelayedItemsLayout();
  }
}

// The result points into the row's own value rather than at a copy, so read it at once and do not
// keep it across a call to setSections.
const ShopTileValues *ShopCatalogueList::tileOf(const QString &productId) const {
  const int row = rows()->rowOf(productKey(productId));
  if (row < 0) {
    return nullptr;
  }
  const QVariant &value = rows()->rowAt(row).value;
  // constData() has no type, so the stored type is checked before the cast; a value of another
  // type gives null.
  return value.metaType() == QMetaType::fromType<ShopTileValues>()
             ? static_cast<const ShopTileValues *>(value.constData())
             : nullptr;
}

QRect ShopCatalogueList::tileRectOf(const QString &productId) const {
  const QModelIndex index = rows()->indexOf(productKey(productId));
  return index.isValid() ? ShopTileDelegate::tileRect(visualRect(index), index) : QRect();
}

QRect ShopCatalogueList::menuRectOf(const QString &productId) const {
  const QRect tile = tileRectOf(productId);
  return tile.isValid() ? ShopTileDelegate::menuRect(tile) : QRect();
}

// Finds the row under the point first, then asks whether the point is inside that tile's menu
// button. A header's key fails the prefix test and gives an empty id.
QString ShopCatalogueList::menuProductAt(const QPoint &point) const {
  const QString key = keyAt(point);
  if (!key.startsWith(productPrefix)) {
    return QString();
  }
  const QString id = key.mid(productPrefix.size());
  return menuRectOf(id).contains(point) ? id : QString();
}

QRect ShopCatalogueList::sectionMenuRectOf(const QString &categoryId) const {
  const QModelIndex index = rows()->indexOf(sectionKey(categoryId));
  return index.isValid() ? ShopTileDelegate::headerMenuRect(visualRect(index), index) : QRect();
}

QString ShopCatalogueList::menuSectionAt(const QPoint &point) const {
  const QModelIndex index = indexAt(point);
  // The kind is checked before the value is read, since a tile's row holds a ShopTileValues and
  // not a header.
  if (!index.isValid() ||
      index.data(KitListModel::kindRole).toInt() != int(KitListRow::Kind::header)) {
    return QString();
  }
  const auto header = index.data(KitListModel::valueRole).value<ShopSectionHeaderValues>();
  return header.categoryId && sectionMenuRectOf(*header.categoryId).contains(point)
             ? *header.categoryId
             : QString();
}

// A left press on a section's menu button is finished here and the base class does not see it. A
// press on a tile's menu button is only noted, and the base class goes on to handle it as an
// ordinary press.
void ShopCatalogueList::mousePressEvent(QMouseEvent *event) {
  const QString section = menuSectionAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && !section.isEmpty()) {
    event->accept();
    emit sectionMenuRequested(section,
                              viewport()->mapToGlobal(sectionMenuRectOf(section).bottomRight()));
    return;
  }
  const QPoint at = event->position().toPoint();
  const QString key = keyAt(at);
  // Set before the base class handles the press, so that the flag is ready for the activation.
  // Assigning the result, false included, also drops what an earlier press left behind.
  pressedMenu_ =
      key.startsWith(productPrefix) && menuRectOf(key.mid(productPrefix.size())).contains(at);
  KitListView::mousePressEvent(event);
}

void ShopCatalogueList::keyPressEvent(QKeyEvent *event) {
  // Enter opens the product whatever was clicked last.
  pressedMenu_ = false;
  KitListView::keyPressEvent(event);
}

// The menu buttons are not widgets with tooltips of their own, so the text is chosen by hit test.
// Tooltip events end here, and one away from both kinds of button hides a tooltip still on screen.
bool ShopCatalogueList::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    const auto *help = static_cast<QHelpEvent *>(event);
    if (!menuProductAt(help->pos()).isEmpty()) {
      QToolTip::showText(help->globalPos(), QStringLiteral("Acciones"), viewport());
    } else if (!menuSectionAt(help->pos()).isEmpty()) {
      QToolTip::showText(help->globalPos(), QStringLiteral("Opciones de la sección"), viewport());
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return KitListView::viewportEvent(event);
}

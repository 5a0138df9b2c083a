/*
 * Shows four inventory figures as tiles, built once in the constructor and refilled by update(),
 * which matches tiles to figures by position.
 */
#include "screens/shop/inventory_summary.h"

#include "core/format/money_format.h"
#include "core/theme/theme_tokens.h"
#include "screens/shop/shop_style.h"
#include "widgets/columns_layout.h"
#include "widgets/kpi_tile_v2.h"
#include "widgets/screen_size.h"

namespace {

// Gives the figures one shared colour and no badge, so they differ only in icon, value and label.
KpiTileValues figure(const QString &icon, const QString &value, const QString &label) {
  return KpiTileValues{.icon = icon,
                       .color = theme::color(shop_style::unitsIn),
                       .value = value,
                       .label = label,
                       .badge = std::nullopt};
}

} // namespace

InventorySummary::InventorySummary(QWidget *parent)
    : QWidget(parent), grid_(new ColumnsLayout(theme::spacing::md, this)) {
  setObjectName(QStringLiteral("inventorySummary"));
  grid_->setContentsMargins(0, 0, 0, 0);
  // This order must match the list of figures in update(): the second name, unitsTile, receives
  // the second figure, the total units.
  for (const char *name : {"trackedTile", "unitsTile", "costValueTile", "retailValueTile"}) {
    auto *tile = new KpiTileV2();
    tile->setObjectName(QString::fromLatin1(name));
    grid_->addWidget(tile);
    tiles_.append(tile);
  }
}

void InventorySummary::update(const StoreInventoryOut &inventory, int windowWidth) {
  // Two columns put the four tiles in two rows on a phone; wider windows get a single row.
  grid_->setColumns(screenSizeOf(windowWidth) == ScreenSize::phone ? 2 : 4);
  const QList<KpiTileValues> figures{
      figure(QStringLiteral("inventory_2"), QString::number(inventory.trackedCount),
             QStringLiteral("Productos con stock")),
      figure(QStringLiteral("layers"), QString::number(inventory.totalUnits),
             QStringLiteral("Unidades totales")),
      figure(QStringLiteral("payments"), formatMoneyCents(inventory.inventoryCostCents),
             QStringLiteral("Valor a costo")),
      figure(QStringLiteral("sell"), formatMoneyCents(inventory.retailValueCents),
             QStringLiteral("Valor a venta"))};
  for (qsizetype i = 0; i < tiles_.size(); ++i) {
    tiles_.at(i)->setValues(figures.at(i));
    // Label and value are joined for screen readers, so 12 units read as "Unidades totales: 12".
    tiles_.at(i)->setAccessibleName(figures.at(i).label + QStringLiteral(": ") +
                                    figures.at(i).value);
  }
}

int InventorySummary::columns() const {
  return grid_->columns();
}

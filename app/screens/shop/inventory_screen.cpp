/*
 * Draws the shop's stock from providers: the constructor builds the page, the summary, the filter
 * chips and the list once, and render() fills them again from the values it watches. A chip does
 * not touch the list; it writes its filter to inventoryFilterProvider, and the change comes back
 * through the watch in render(), which picks the rows and checks the chip. The loaded products are
 * kept whole in products_, so that adjust() can turn the id a row sends into the record the stock
 * sheet needs.
 */
#include "screens/shop/inventory_screen.h"

#include "core/state/record_of.h"
#include "core/ui/ask_then_act.h"
#include "providers/shop_providers.h"
#include "screens/common/open_on_top.h"
#include "screens/shop/inventory_filter.h"
#include "screens/shop/inventory_list.h"
#include "screens/shop/inventory_row_delegate.h"
#include "screens/shop/inventory_rows.h"
#include "screens/shop/inventory_summary.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/stock_adjust_sheet.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/empty_state_card.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/snack_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The order of the chips on screen. render() pairs chips_ and this array by index, so a filter
// added or moved here moves its chip as well.
constexpr InventoryFilter filters[] = {InventoryFilter::todos, InventoryFilter::bajoStock,
                                       InventoryFilter::agotados};

// Turns products into row values one for one and keeps their order, so sorting and filtering must
// be done before the call.
QList<StockProductRowValues> rowsOf(const QList<ProductOut> &products,
                                    const QList<ProductCategoryOut> &categories) {
  QList<StockProductRowValues> rows;
  for (const ProductOut &product : products) {
    rows.append(StockProductRowValues{.product = product,
                                      .style = productStyleForProduct(product, categories),
                                      .subtitle = inventoryStockLine(product),
                                      .tag = inventoryTagOf(product),
                                      .adjustable = true});
  }
  return rows;
}

} // namespace

InventoryScreen::InventoryScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("inventoryScreen"));
  // The receipt and a product open over the inventory: back finds it as it was left.
  frame_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::list,
               .name = QStringLiteral("inventory"),
               .title = QStringLiteral("Inventario"),
               .maxWidth = 960,
               .action = PageButton{.label = QStringLiteral("Cargar stock"),
                                    .icon = QStringLiteral("inbox"),
                                    .name = QStringLiteral("receiveStockButton"),
                                    .onClick = [this] { openOnTop(this, routes::stockReceipt()); }},
               .fabLabel = QStringLiteral("Cargar stock"),
               .fabName = QStringLiteral("receiveStockFab"),
               .watches = watching(storeInventoryProvider, storeProductsProvider)});
  frame_->header()->setSubtitle(QStringLiteral("Stock, costo y valorización de tu tienda"));
  frame_->fillWindowHeight();
  // The number of summary columns depends on the window's width, which render() reads from the
  // frame, so a new width needs a new render.
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });

  summary_ = new InventorySummary();
  frame_->column()->addWidget(summary_);

  auto *chipsBox = new QWidget();
  chipsBox->setObjectName(QStringLiteral("inventoryFilterBar"));
  // One row: the three chips fit the narrowest window, and a wrapping row would ask the window
  // for the height of three rows at its narrowest.
  auto *chipsFlow = new QHBoxLayout(chipsBox);
  chipsFlow->setContentsMargins(0, 0, 0, 0);
  chipsFlow->setSpacing(theme::spacing::sm);
  auto *group = new QButtonGroup(this);
  group->setExclusive(true);
  for (const InventoryFilter filter : filters) {
    // No counts are loaded yet, so the text comes from a default record; render() rewrites it with
    // the real ones.
    auto *chip = new Chip(inventoryChipText(filter, StoreInventoryOut()));
    chip->setObjectName(QStringLiteral("inventoryFilterChip"));
    group->addButton(chip);
    chipsFlow->addWidget(chip);
    chips_.append(chip);
    // clicked comes from the person's press and not from setChecked(), so the checks that render()
    // sets do not write the filter back to the provider.
    connect(chip, &QAbstractButton::clicked, this,
            [this, filter] { ref().notifier(inventoryFilterProvider).set(filter); });
  }
  // The stretch takes the width left over, which keeps the chips together at the start of the row.
  chipsFlow->addStretch(1);
  frame_->column()->addWidget(chipsBox);

  noProducts_ = new EmptyStateCard(QStringLiteral("inventory_2"),
                                   QStringLiteral("Sin productos para mostrar"),
                                   QStringLiteral("Cambiá el filtro o cargá productos con stock."));
  noProducts_->setObjectName(QStringLiteral("noInventoryProductsCard"));
  frame_->column()->addWidget(noProducts_);

  list_ = new InventoryList(QStringLiteral("Inventario"));
  list_->setObjectName(QStringLiteral("inventoryList"));
  list_->setContentRoom(0, 0, theme::spacing::xxxl * 2);
  connect(list_, &InventoryList::productOpened, this,
          [this](const QString &id) { openOnTop(this, routes::productEdit(id)); });
  connect(list_, &InventoryList::adjustRequested, this, &InventoryScreen::adjust);
  frame_->column()->addWidget(list_, 1);
}

void InventoryScreen::render() {
  const AsyncValue<std::optional<StoreInventoryOut>> inventory =
      ref().watch(storeInventoryProvider);
  const InventoryFilter filter = ref().watch(inventoryFilterProvider);
  // Categories only style the rows. While they load, or if they fail, an empty list stands in and
  // the inventory is still shown.
  const QList<ProductCategoryOut> categories =
      ref().watch(storeCategoriesProvider).valueOr(QList<ProductCategoryOut>());
  const int windowWidth = frame_->windowWidth();
  frame_->render(
      inventory,
      [&](const std::optional<StoreInventoryOut> &loaded) {
        if (!loaded) {
          return;
        }
        // Stored before filtering: adjust() searches here whichever chip is chosen.
        products_ = loaded->products;
        summary_->update(*loaded, windowWidth);
        for (qsizetype i = 0; i < chips_.size(); ++i) {
          chips_.at(i)->setText(inventoryChipText(filters[i], *loaded));
          // In an exclusive group Qt ignores a request to uncheck the checked button. Going from
          // the first chip to the second, the first stays on until the second is checked, which
          // then turns it off, so the loop's order does not matter.
          chips_.at(i)->setChecked(filters[i] == filter);
        }
        const QList<ProductOut> shown = inventoryProducts(loaded->products, filter);
        // The card and the list take turns: exactly one of them is visible after a render with an
        // inventory, even when the shop has products but the filter keeps none.
        noProducts_->setVisible(shown.isEmpty());
        list_->setVisible(!shown.isEmpty());
        list_->setProducts(rowsOf(shown, categories));
      },
      [](const std::optional<StoreInventoryOut> &loaded) { return !loaded.has_value(); });
}

// Opens the stock sheet for one product. An id that is not in the last loaded inventory does
// nothing.
void InventoryScreen::adjust(const QString &productId) {
  const ProductOut *found = recordIn(products_, productId);
  if (!found) {
    return;
  }
  // The sheet reloads the inventory itself once the service took the new stock.
  askThen(
      this, adjusting_,
      [product = *found](QWidget *anchor) { return showStockAdjustSheet(anchor, product); }, [] {},
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

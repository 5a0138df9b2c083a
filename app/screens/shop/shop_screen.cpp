/*
 * Shows the club's products grouped by category, with a category bar, a low stock banner, and
 * menus to edit, restock, duplicate or delete. Render watches the products, the categories and the
 * chosen filter, and keeps the latest records in products_ and categories_, where the menus look
 * up the id they were opened for. Menu entries then either open a sheet through openSheet or run a
 * write whose effects reload the data, which brings the change back through render. Writes take a
 * busy flag per record, while the sheets share one.
 */
#include "screens/shop/shop_screen.h"

#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/theme/material_icons.h"
#include "core/ui/ask_then_act.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/common/main_menu_button.h"
#include "screens/shop/category_form_sheet.h"
#include "screens/shop/low_stock_banner.h"
#include "screens/shop/restock_sheet.h"
#include "screens/shop/shop_catalogue_list.h"
#include "screens/shop/shop_categories_bar.h"
#include "screens/shop/shop_category_filter.h"
#include "screens/shop/shop_confirm.h"
#include "screens/shop/shop_qr_sheet.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_sections.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/shop_texts.h"
#include "screens/shop/shop_write_effects.h"
#include "screens/shop/stock_adjust_sheet.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"

#include <QMenu>
#include <QVBoxLayout>

namespace {

const QString noProductsTitle = QStringLiteral("Todavía no cargaste productos");
const QString noProductsMessage =
    QStringLiteral("Agregá tu primer producto para empezar a vender por la app.");
const QString emptyCategoryTitle = QStringLiteral("Sin productos en esta categoría");
const QString emptyCategoryMessage = QStringLiteral("Probá con otra categoría o agregá productos.");

// The failure handlers of this screen all take their text from here, so a change of wording
// reaches each of them.
QString failureText(const ActionFailure &failure) {
  return failure.message;
}

} // namespace

// One column on a phone, two on a tablet or desktop and three on a wide window. The switch has no
// default, so a compiler can point out a size added later; the wide case leaves it for the last
// return.
int shopColumnsFor(int windowWidth) {
  switch (screenSizeOf(windowWidth)) {
  case ScreenSize::phone:
    return 1;
  case ScreenSize::tablet:
  case ScreenSize::desktop:
    return 2;
  case ScreenSize::wide:
    break;
  }
  return 3;
}

ShopScreen::ShopScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("shopScreen"));
  // The callbacks below copy this small function, since the local one is gone when the constructor
  // ends while they live on.
  const auto goTo = [this](const QString &location) { go(location); };

  // The shop's other pages, each named once: the header's buttons on wide windows, the top
  // bar's icons on compact ones.
  const auto link = [](const QString &label, const QString &icon, const QString &name,
                       std::function<void()> open) {
    // One name yields two object names: "orders" becomes "ordersButton" in the header and
    // "ordersAction" in the top bar.
    return PageButton{.label = label,
                      .icon = icon,
                      .name = name + QStringLiteral("Button"),
                      .onClick = std::move(open),
                      .barName = name + QStringLiteral("Action")};
  };
  frame_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::list,
               .name = QStringLiteral("shop"),
               .title = QStringLiteral("Tienda"),
               .maxWidth = shop_style::pageMaxWidth,
               .action = PageButton{.label = QStringLiteral("Nuevo producto"),
                                    .icon = QStringLiteral("add"),
                                    .name = QStringLiteral("newProductButton"),
                                    .onClick = [goTo] { goTo(routes::newProduct()); }},
               .links = {link(QStringLiteral("Inventario"), QStringLiteral("inventory"),
                              QStringLiteral("inventory"), [goTo] { goTo(routes::inventory()); }),
                         link(QStringLiteral("Pedidos"), QStringLiteral("receipt_long"),
                              QStringLiteral("orders"), [goTo] { goTo(routes::shopOrders()); }),
                         link(QStringLiteral("Stats"), QStringLiteral("bar_chart"),
                              QStringLiteral("stats"), [goTo] { goTo(routes::shopStats()); }),
                         link(QStringLiteral("QR"), QStringLiteral("qr_code"),
                              QStringLiteral("shopQr"), [this] { openQr(); }),
                         link(QStringLiteral("Importar"), QStringLiteral("upload_file"),
                              QStringLiteral("import"), [goTo] { goTo(routes::productImport()); })},
               .fabLabel = QStringLiteral("Nuevo producto"),
               .fabName = QStringLiteral("newProductFab"),
               .watches = watching(storeProductsProvider, storeCategoriesProvider),
               .faces = AsyncContentFaces::withEmpty(
                   {QStringLiteral("shopping_bag"), noProductsTitle, noProductsMessage}),
               .facesOnList = true});
  frame_->header()->setSubtitle(QStringLiteral("Productos que tu club vende por la app"));
  // The shop is one of the side navigation's pages: on compact windows its bar opens the menu.
  frame_->appBar()->addFirst(new MainMenuButton());

  // The banner and the list share one widget because the page takes a single one as its list; the
  // stretch gives the list the height the banner leaves.
  auto *catalogue = new QWidget();
  auto *catalogueColumn = new QVBoxLayout(catalogue);
  catalogueColumn->setContentsMargins(0, 0, 0, 0);
  catalogueColumn->setSpacing(theme::spacing::lg);
  banner_ = new LowStockBanner(catalogue);
  catalogueColumn->addWidget(banner_);
  list_ = new ShopCatalogueList(catalogue);
  list_->setContentRoom(0, 0, theme::spacing::xxxl * 2);
  catalogueColumn->addWidget(list_, 1);
  connect(list_, &ShopCatalogueList::productOpened, this,
          [goTo](const QString &id) { goTo(routes::productEdit(id)); });
  connect(list_, &ShopCatalogueList::productMenuRequested, this, &ShopScreen::openProductMenu);
  connect(list_, &ShopCatalogueList::sectionMenuRequested, this, &ShopScreen::openSectionMenu);

  bar_ = new ShopCategoriesBar();
  // The bar does not filter by itself: the choice goes into the provider, render watches it, and
  // both the bar and the list are updated from there.
  connect(bar_, &ShopCategoriesBar::filterChosen, this,
          [this](const std::optional<QString> &categoryId) {
            ref().notifier(shopCategoryFilterProvider).set(categoryId);
          });
  connect(bar_, &ShopCategoriesBar::newCategoryRequested, this, [this] {
    // No category means the form creates one; the section menu passes an existing category to the
    // same sheet.
    openSheet([](QWidget *anchor) { return showCategoryFormSheet(anchor, std::nullopt); });
  });

  // The categories stay above a category without products, so another can be chosen.
  frame_->column()->addWidget(bar_);
  content_ = frame_->addList(catalogue);
  frame_->fillWindowHeight();
  // The number of columns depends on the window's width, so a change of width needs a new render.
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });
}

void ShopScreen::go(const QString &location) {
  Router::of(this).go(location);
}

// All three providers are watched before the early return, so a change in whichever of them
// renders the screen again even while the categories are missing.
void ShopScreen::render() {
  const AsyncValue<QList<ProductOut>> products = ref().watch(storeProductsProvider);
  const AsyncValue<QList<ProductCategoryOut>> categoryRead = ref().watch(storeCategoriesProvider);
  const QList<ProductCategoryOut> categories = categoryRead.valueOr(QList<ProductCategoryOut>());
  categories_ = categories;
  const std::optional<QString> filter = ref().watch(shopCategoryFilterProvider);
  bar_->update(categories, filter);
  // True while either read has no value yet or the products are refreshing; with both loaded and
  // the products at rest it is false.
  frame_->showSections(!products.hasValue() || products.isRefreshing() || !categoryRead.hasValue());
  if (!categoryRead.hasValue()) {
    // Without its categories the catalogue cannot be grouped: every product would read as
    // uncategorised. It waits for them, or says why they did not come, with "Reintentar".
    frame_->render(
        categoryRead, [](const QList<ProductCategoryOut> &) {},
        [](const QList<ProductCategoryOut> &) { return false; });
    // Leaving here keeps products_, the banner and the sections as the last full render left them.
    return;
  }
  const int columns = shopColumnsFor(frame_->windowWidth());
  // Filled by the first callback and read by the last one, so it lives outside both. This relies
  // on the page handing over the products before it asks whether there is anything to show.
  QList<ProductOut> shown;
  frame_->render(
      products,
      [&](const QList<ProductOut> &all) {
        // Keeps the whole list, not the filtered one, for the product menu to search.
        products_ = all;
        shown = productsOfCategory(all, filter);
        // Two different empty cases share one face: a club with no products is invited to add the
        // first, while a club with 8 products and none in the chosen category is told to try
        // another.
        if (all.isEmpty()) {
          content_->setEmptyWords(noProductsTitle, noProductsMessage);
        } else {
          content_->setEmptyWords(emptyCategoryTitle, emptyCategoryMessage);
        }
        // Counts every product, so choosing a category does not change the stock warning.
        banner_->update(countStock(all));
        list_->setSections(buildShopSections(shown, categories), categories, columns);
      },
      [&](const QList<ProductOut> &) { return shown.isEmpty(); });
}

// Gives each record its own flag, made on first use. The "product:" or "category:" prefix keeps a
// product and a category with the same id apart, and two writes on one record meet at the same
// flag.
ActionBusy &ShopScreen::busyFor(const QString &key) {
  return working_[key];
}

// Opens the menu of one product, or nothing when the id is no longer in the latest list.
void ShopScreen::openProductMenu(const QString &productId, const QPoint &at) {
  const ProductOut *found = recordIn(products_, productId);
  if (!found) {
    return;
  }
  // A copy, because the pointer leads into products_, which a render may replace while the menu or
  // a sheet is open.
  const ProductOut product = *found;
  menu_ = freshMenu();
  menu_->setObjectName(QStringLiteral("productMenu"));
  const auto entry = [this](const QString &text, const QString &icon, auto action) {
    QAction *item = menu_->addAction(materialIcon(icon), text);
    connect(item, &QAction::triggered, this, action);
  };
  entry(QStringLiteral("Editar"), QStringLiteral("edit"),
        [this, id = product.id] { go(routes::productEdit(id)); });
  // Restocking is offered only when stockQty tests true; adjusting the stock is offered either
  // way.
  if (product.stockQty) {
    entry(QStringLiteral("Reponer stock"), QStringLiteral("add_box"), [this, product] {
      openSheet([product](QWidget *anchor) { return showRestockSheet(anchor, product); });
    });
  }
  entry(QStringLiteral("Ajustar stock"), QStringLiteral("tune"), [this, product] {
    openSheet([product](QWidget *anchor) { return showStockAdjustSheet(anchor, product); });
  });
  entry(QStringLiteral("Duplicar"), QStringLiteral("content_copy"),
        [this, product] { duplicate(product); });
  entry(QStringLiteral("Eliminar"), QStringLiteral("delete_outline"),
        [this, product] { remove(product); });
  // Shifts the menu left by its own width so that its right edge meets the point: at x 500 with a
  // width of 180 it opens at 320. The call returns at once, so the menu must outlive this method.
  menu_->popup(at - QPoint(menu_->sizeHint().width(), 0));
}

void ShopScreen::openQr() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (clubId) {
    openSheet([clubId = *clubId](QWidget *anchor) { return showStoreQrSheet(anchor, clubId); });
  }
}

// Common way in for the sheets, which need a selected club. They share the asking_ flag, and the
// function is moved into the callback because it runs there and not here.
void ShopScreen::openSheet(std::function<QCoro::Task<>(QWidget *)> sheet) {
  if (!ref().read(selectedClubIdProvider)) {
    return;
  }
  // The sheets reload what they change themselves.
  askThen(
      this, asking_, [sheet = std::move(sheet)](QWidget *anchor) { return sheet(anchor); }, [] {},
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

// Asks the service for a copy, without a question first since nothing is lost. On success it opens
// the form of the new product, using the id in the answer and not the original's.
void ShopScreen::duplicate(const ProductOut &product) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(shopRepositoryProvider);
  const WeakContainer container(ref().container());
  runLastingAction(
      this, busyFor(QStringLiteral("product:") + product.id),
      [repository, clubId = *clubId, id = product.id] {
        return repository->duplicateProduct(clubId, id);
      },
      productsReloadEffects<ProductOut>(container),
      [this](const ProductOut &copy) {
        showSnackBar(this, QStringLiteral("Duplicado: ") + copy.name);
        go(routes::productEdit(copy.id));
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

void ShopScreen::remove(const ProductOut &product) {
  askThenDelete(
      QStringLiteral("product:") + product.id, productDeleteQuestion(product.name),
      [id = product.id](const ShopRepository &repository, const QString &clubId) {
        return repository.deleteProduct(clubId, id);
      },
      productsReloadEffects<bool>(WeakContainer(ref().container())));
}

// Shared by products and categories: confirms, deletes, then runs the effects given by the caller.
// The club is fixed before the question, so a later change of selection cannot redirect the
// deletion.
void ShopScreen::askThenDelete(const QString &busyKey, const QString &question,
                               ShopDeletion deleting, LastingEffects<bool> effects) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  askThenAct(
      this, busyFor(busyKey), [question](QWidget *anchor) { return confirmShop(anchor, question); },
      [repository = ref().read(shopRepositoryProvider), clubId = *clubId,
       deleting = std::move(deleting)]() -> QCoro::Task<bool> {
        QCoro::Task<> running = deleting(*repository, clubId);
        // A deletion yields no value, but the effects expect a bool. A failure is thrown from this
        // wait, so true is returned only after the deletion went through.
        co_await std::move(running);
        co_return true;
      },
      std::move(effects), [](bool) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

// Callers must store the result in menu_, which still points to the old menu on return. The old
// one is dropped through the event loop, since it may still be handling the event that led here.
QMenu *ShopScreen::freshMenu() {
  // Only this screen makes and drops its menus, so the pointer never outlives the menu.
  if (menu_) {
    menu_->deleteLater();
  }
  return new QMenu(this);
}

void ShopScreen::openSectionMenu(const QString &categoryId, const QPoint &at) {
  const ProductCategoryOut *found = recordIn(categories_, categoryId);
  if (!found) {
    return;
  }
  // Copied for the same reason as in the product menu: categories_ is replaced on each render.
  const ProductCategoryOut category = *found;
  menu_ = freshMenu();
  menu_->setObjectName(QStringLiteral("sectionMenu"));
  connect(menu_->addAction(materialIcon(QStringLiteral("edit")), QStringLiteral("Editar sección")),
          &QAction::triggered, this, [this, category] {
            openSheet(
                [category](QWidget *anchor) { return showCategoryFormSheet(anchor, category); });
          });
  // The entry names what it will do, so an active category offers "Desactivar" and an inactive one
  // "Activar".
  connect(
      menu_->addAction(materialIcon(category.active ? QStringLiteral("visibility_off")
                                                    : QStringLiteral("visibility")),
                       category.active ? QStringLiteral("Desactivar") : QStringLiteral("Activar")),
      &QAction::triggered, this, [this, category] { toggleCategory(category); });
  connect(
      menu_->addAction(materialIcon(QStringLiteral("delete_outline")), QStringLiteral("Eliminar")),
      &QAction::triggered, this, [this, category] { removeCategory(category); });
  menu_->popup(at - QPoint(menu_->sizeHint().width(), 0));
}

void ShopScreen::toggleCategory(const ProductCategoryOut &category) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(shopRepositoryProvider);
  const WeakContainer container(ref().container());
  // Sends the opposite of the state the menu was opened with, as a fixed value, so sending it
  // twice gives the same result. Only active is set in the input, and the reload alone shows the
  // outcome.
  runLastingAction(
      this, busyFor(QStringLiteral("category:") + category.id),
      [repository, clubId = *clubId, id = category.id, active = !category.active] {
        return repository->updateCategory(clubId, id, CategoryUpdateInput{.active = active});
      },
      categoriesReloadEffects<ProductCategoryOut>(container), [](const ProductCategoryOut &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

// Uses the same key as toggleCategory, so deleting and toggling one category share a flag.
void ShopScreen::removeCategory(const ProductCategoryOut &category) {
  askThenDelete(
      QStringLiteral("category:") + category.id, categoryDeleteQuestion(category.name),
      [id = category.id](const ShopRepository &repository, const QString &clubId) {
        return repository.deleteCategory(clubId, id);
      },
      categoriesReloadEffects<bool>(WeakContainer(ref().container())));
}

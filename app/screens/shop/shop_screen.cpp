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
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/responsive_page.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/window_width_tracker.h"

#include <QMenu>
#include <QVBoxLayout>

namespace {

const QString noProductsTitle = QStringLiteral("Todavía no cargaste productos");
const QString noProductsMessage =
    QStringLiteral("Agregá tu primer producto para empezar a vender por la app.");
const QString emptyCategoryTitle = QStringLiteral("Sin productos en esta categoría");
const QString emptyCategoryMessage = QStringLiteral("Probá con otra categoría o agregá productos.");

MaterialButton *headerButton(const QString &text, const QString &icon, const QString &objectName,
                             bool filled) {
  MaterialButton *button =
      filled ? filledButton(text, objectName) : outlinedButton(text, objectName);
  button->setIconName(icon);
  return button;
}

QString failureText(const ActionFailure &failure) {
  return failure.message;
}

} // namespace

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
  const auto goTo = [this](const QString &location) { go(location); };

  appBar_ = new AppBar(QStringLiteral("Tienda"));
  appBar_->setObjectName(QStringLiteral("shopAppBar"));
  auto *menuButton = new MainMenuButton(appBar_);
  if (auto *row = qobject_cast<QHBoxLayout *>(appBar_->layout())) {
    row->insertWidget(0, menuButton);
  }
  // The shop's other pages, each named once: the header (wide windows) and the bar (compact
  // ones) list them in their own orders and words.
  struct Link {
    QString label;
    QString tooltip;
    QString icon;
    QString name;
    std::function<void()> open;
  };
  const Link inventory{QStringLiteral("Inventario"), QStringLiteral("Inventario"),
                       QStringLiteral("inventory"), QStringLiteral("inventory"),
                       [goTo] { goTo(routes::inventory()); }};
  const Link orders{QStringLiteral("Pedidos"), QStringLiteral("Pedidos"),
                    QStringLiteral("receipt_long"), QStringLiteral("orders"),
                    [goTo] { goTo(routes::shopOrders()); }};
  const Link stats{QStringLiteral("Stats"), QStringLiteral("Stats"), QStringLiteral("bar_chart"),
                   QStringLiteral("stats"), [goTo] { goTo(routes::shopStats()); }};
  const Link qr{QStringLiteral("QR"), QStringLiteral("QR de la tienda"), QStringLiteral("qr_code"),
                QStringLiteral("shopQr"), [this] { openQr(); }};
  const Link import{QStringLiteral("Importar"), QStringLiteral("Importar CSV"),
                    QStringLiteral("upload_file"), QStringLiteral("import"),
                    [goTo] { goTo(routes::productImport()); }};
  for (const Link &link : {inventory, qr, import, stats, orders}) {
    appBar_->addAction(link.icon, link.tooltip, link.name + QStringLiteral("Action"), link.open);
  }
  QList<QWidget *> buttons;
  for (const Link &link : {inventory, orders, stats, qr, import}) {
    MaterialButton *button =
        headerButton(link.label, link.icon, link.name + QStringLiteral("Button"), false);
    connect(button, &QPushButton::clicked, this, link.open);
    buttons << button;
  }
  MaterialButton *add = headerButton(QStringLiteral("Nuevo producto"), QStringLiteral("add"),
                                     QStringLiteral("newProductButton"), true);
  connect(add, &QPushButton::clicked, this, [goTo] { goTo(routes::newProduct()); });
  buttons << add;
  header_ = new PageHeader(QStringLiteral("Tienda"),
                           QStringLiteral("Productos que tu club vende por la app"), buttons);
  header_->setObjectName(QStringLiteral("shopHeader"));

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
  connect(bar_, &ShopCategoriesBar::filterChosen, this,
          [this](const std::optional<QString> &categoryId) {
            ref().notifier(shopCategoryFilterProvider).set(categoryId);
          });
  connect(bar_, &ShopCategoriesBar::newCategoryRequested, this, [this] {
    openSheet([](QWidget *anchor) { return showCategoryFormSheet(anchor, std::nullopt); });
  });

  content_ = new AsyncContent(catalogue, AsyncContentEmpty{QStringLiteral("shopping_bag"),
                                                           noProductsTitle, noProductsMessage});
  content_->setObjectName(QStringLiteral("shopContent"));
  content_->setOnRetry([this] {
    ref().invalidate(storeProductsProvider);
    ref().invalidate(storeCategoriesProvider);
  });

  auto *page = new QWidget();
  auto *pageColumn = new QVBoxLayout(page);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(theme::spacing::xl);
  pageColumn->addWidget(header_);
  pageColumn->addWidget(bar_);
  pageColumn->addWidget(content_, 1);
  page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto *capped = new ResponsivePage(page, shop_style::pageMaxWidth);
  capped->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(capped, 1);

  FabMetrics extended;
  extended.extended = true;
  fab_ = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Nuevo producto"), body(),
                                  extended);
  fab_->setObjectName(QStringLiteral("newProductFab"));
  connect(fab_, &QPushButton::clicked, this, [goTo] { goTo(routes::newProduct()); });

  // F5 takes the place of pulling the page down: both lists reload behind what is shown.
  refresh_ = new RefreshAction(body(), [this] {
    ref().invalidate(storeProductsProvider);
    ref().invalidate(storeCategoriesProvider);
  });
  width_ = new WindowWidthTracker(body());
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
}

void ShopScreen::go(const QString &location) {
  Router::of(this).go(location);
}

void ShopScreen::render() {
  const bool compact = isCompact(screenSizeOf(width_->windowWidth()));
  appBar_->setVisible(compact);
  header_->setVisible(!compact);
  fab_->setVisible(compact);

  const AsyncValue<QList<ProductOut>> products = ref().watch(storeProductsProvider);
  const AsyncValue<QList<ProductCategoryOut>> categoryRead = ref().watch(storeCategoriesProvider);
  const QList<ProductCategoryOut> categories = categoryRead.valueOr(QList<ProductCategoryOut>());
  categories_ = categories;
  const std::optional<QString> filter = ref().watch(shopCategoryFilterProvider);
  bar_->update(categories, filter);
  refresh_->setBusy(!products.hasValue() || products.isRefreshing() || !categoryRead.hasValue());
  if (!categoryRead.hasValue()) {
    // Without its categories the catalogue cannot be grouped: every product would read as
    // uncategorised. It waits for them, or says why they did not come, with "Reintentar".
    content_->render(
        categoryRead, [](const QList<ProductCategoryOut> &) {},
        [](const QList<ProductCategoryOut> &) { return false; });
    return;
  }
  const int columns = shopColumnsFor(width_->windowWidth());
  QList<ProductOut> shown;
  content_->render(
      products,
      [&](const QList<ProductOut> &all) {
        products_ = all;
        shown = productsOfCategory(all, filter);
        if (all.isEmpty()) {
          content_->setEmptyWords(noProductsTitle, noProductsMessage);
        } else {
          content_->setEmptyWords(emptyCategoryTitle, emptyCategoryMessage);
        }
        banner_->update(countStock(all));
        list_->setSections(buildShopSections(shown, categories), categories, columns);
      },
      [&](const QList<ProductOut> &) { return shown.isEmpty(); });
}

ActionBusy &ShopScreen::busyFor(const QString &key) {
  return working_[key];
}

void ShopScreen::openProductMenu(const QString &productId, const QPoint &at) {
  const ProductOut *found = recordIn(products_, productId);
  if (!found) {
    return;
  }
  const ProductOut product = *found;
  menu_ = freshMenu();
  menu_->setObjectName(QStringLiteral("productMenu"));
  const auto entry = [this](const QString &text, const QString &icon, auto action) {
    QAction *item = menu_->addAction(materialIcon(icon), text);
    connect(item, &QAction::triggered, this, action);
  };
  entry(QStringLiteral("Editar"), QStringLiteral("edit"),
        [this, id = product.id] { go(routes::productEdit(id)); });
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
  menu_->popup(at - QPoint(menu_->sizeHint().width(), 0));
}

void ShopScreen::openQr() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (clubId) {
    openSheet([clubId = *clubId](QWidget *anchor) { return showStoreQrSheet(anchor, clubId); });
  }
}

void ShopScreen::openSheet(std::function<QCoro::Task<>(QWidget *)> sheet) {
  if (!ref().read(selectedClubIdProvider)) {
    return;
  }
  // The sheets reload what they change themselves.
  askThen(
      this, asking_, [sheet = std::move(sheet)](QWidget *anchor) { return sheet(anchor); }, [] {},
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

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
        co_await std::move(running);
        co_return true;
      },
      std::move(effects), [](bool) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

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
  const ProductCategoryOut category = *found;
  menu_ = freshMenu();
  menu_->setObjectName(QStringLiteral("sectionMenu"));
  connect(menu_->addAction(materialIcon(QStringLiteral("edit")), QStringLiteral("Editar sección")),
          &QAction::triggered, this, [this, category] {
            openSheet(
                [category](QWidget *anchor) { return showCategoryFormSheet(anchor, category); });
          });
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
  runLastingAction(
      this, busyFor(QStringLiteral("category:") + category.id),
      [repository, clubId = *clubId, id = category.id, active = !category.active] {
        return repository->updateCategory(clubId, id, CategoryUpdateInput{.active = active});
      },
      categoriesReloadEffects<ProductCategoryOut>(container), [](const ProductCategoryOut &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

void ShopScreen::removeCategory(const ProductCategoryOut &category) {
  askThenDelete(
      QStringLiteral("category:") + category.id, categoryDeleteQuestion(category.name),
      [id = category.id](const ShopRepository &repository, const QString &clubId) {
        return repository.deleteCategory(clubId, id);
      },
      categoriesReloadEffects<bool>(WeakContainer(ref().container())));
}

#include "screens/shop/shop_orders_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/shop/shop_order_status.h"
#include "screens/shop/shop_orders_list.h"
#include "screens/shop/shop_orders_style.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_write_effects.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString cancelledStatus = QStringLiteral("cancelled");

// An order's new status: the orders of every filter load again, and a cancellation, which
// returns the units to the stock, also reloads the products and the inventory.
LastingEffects<StoreOrderOut> statusEffects(const WeakContainer &container, bool cancelling) {
  return {.succeeded = [container, cancelling](const StoreOrderOut &) {
    container.invalidate(storeOrdersProvider);
    if (cancelling) {
      reloadProductsAndInventory(container);
    }
  }};
}

} // namespace

ShopOrdersScreen::ShopOrdersScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("shopOrdersScreen"));
  const auto back = [this] { Router::of(this).go(routes::shop()); };
  refresh_ = new RefreshAction(this, [this] { ref().invalidate(storeOrdersProvider); });

  appBar_ = new AppBar(QStringLiteral("Pedidos"));
  appBar_->setObjectName(QStringLiteral("shopOrdersAppBar"));
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"), back);
  appBar_->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                     QStringLiteral("refreshButton"), [refresh = refresh_] {
                       if (refresh->isEnabled()) {
                         refresh->trigger();
                       }
                     });

  auto *backButton = outlinedButton(QStringLiteral("Volver"), QStringLiteral("headerBackButton"));
  backButton->setIconName(QStringLiteral("arrow_back"));
  connect(backButton, &QPushButton::clicked, this, back);
  header_ = new PageHeader(
      QStringLiteral("Pedidos de la tienda"),
      QStringLiteral("Avanzá el estado a medida que preparás y entregás"),
      {backButton, refresh_->makeHeaderButton(QStringLiteral("headerRefreshButton"))});
  header_->setObjectName(QStringLiteral("shopOrdersHeader"));

  auto *chipsBox = new QWidget();
  chipsBox->setObjectName(QStringLiteral("shopOrderFilterChips"));
  // The chips wrap on a narrow window instead of widening it.
  auto *chipRow = new FlowLayout(chipsBox, theme::spacing::sm, theme::spacing::sm);
  chipRow->setContentsMargins(0, 0, 0, 0);
  auto *group = new QButtonGroup(this);
  group->setExclusive(true);
  QList<std::pair<QString, std::optional<QString>>> filters{
      {QStringLiteral("Todos"), std::nullopt}};
  for (const ShopOrderStatus &status : shopOrderStatuses()) {
    filters.append({status.label, status.wire});
  }
  for (const auto &[label, status] : filters) {
    auto *chip = new Chip(label, Chip::Kind::choice, chipsBox);
    chip->setObjectName(QStringLiteral("orderFilterChip_") +
                        status.value_or(QStringLiteral("all")));
    chip->setAccessibleName(label);
    chip->setChecked(status == filter_);
    group->addButton(chip);
    connect(chip, &QAbstractButton::clicked, this, [this, status] { setFilter(status); });
    chipRow->addWidget(chip);
    chips_.append(chip);
  }

  // The header and the chips keep the list's width, centred above it.
  auto *top = new QWidget();
  top->setObjectName(QStringLiteral("shopOrdersTop"));
  top->setMaximumWidth(shop_orders_style::maxWidth);
  auto *topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(0, theme::spacing::lg, 0, 0);
  topColumn->setSpacing(theme::spacing::lg);
  topColumn->addWidget(header_);
  topColumn->addWidget(chipsBox);
  auto *topRow = new QHBoxLayout();
  topRow->setContentsMargins(theme::spacing::lg, 0, theme::spacing::lg, 0);
  topRow->addWidget(top);

  list_ = new ShopOrdersList(
      [this](const StoreOrderOut &order, ShopOrderAction action) { act(order, action); });
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("receipt_long"), QStringLiteral("No hay pedidos"),
                 QStringLiteral("Cuando un jugador compre, vas a verlo acá."),
                 QStringLiteral("noShopOrdersCard")};
  faces.failure.objectName = QStringLiteral("shopOrdersErrorCard");
  content_ = new AsyncContent(list_, AsyncContent::Size::page, faces);
  content_->setObjectName(QStringLiteral("shopOrdersContent"));
  content_->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"),
                            QStringLiteral("Error: ") + extractErrorMessage(error), QString(),
                            QString()};
  });
  content_->setOnRetry([this] { ref().invalidate(storeOrdersProvider(filter_)); });

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addLayout(topRow);
  layout->addWidget(content_, 1);
}

void ShopOrdersScreen::render() {
  const bool compact = isCompact(screenSizeOf(this));
  appBar_->setVisible(compact);
  header_->setVisible(!compact);

  const auto orders = ref().watch(storeOrdersProvider(filter_));
  refresh_->setBusy(orders.isLoading());
  content_->render(
      orders, [&](const QList<StoreOrderOut> &list) { list_->setOrders(list); },
      [](const QList<StoreOrderOut> &list) { return list.isEmpty(); });
}

void ShopOrdersScreen::resizeEvent(QResizeEvent *event) {
  Screen::resizeEvent(event);
  scheduleRender();
}

void ShopOrdersScreen::setFilter(const std::optional<QString> &status) {
  filter_ = status;
  scheduleRender();
}

void ShopOrdersScreen::tell(const QString &text) {
  showSnackBar(this, text);
  scheduleRender();
}

void ShopOrdersScreen::act(const StoreOrderOut &order, ShopOrderAction action) {
  switch (action) {
  case ShopOrderAction::advance:
    if (const std::optional<QString> next = shopOrderStatusOf(order.status).next) {
      setStatus(order, *next);
    }
    break;
  case ShopOrderAction::cancel:
    confirmCancel(order);
    break;
  case ShopOrderAction::invoice:
    if (order.paymentId) {
      // The flow asks, sends and tells the outcome over this screen by itself, and stops
      // without a word once the screen is gone; what it changes is shown nowhere here.
      QCoro::Task<> flow = showInvoicePaymentFlow(this, ref(), *order.paymentId);
      Q_UNUSED(flow);
    }
    break;
  case ShopOrderAction::none:
    break;
  }
}

void ShopOrdersScreen::setStatus(const StoreOrderOut &order, const QString &status) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(shopRepositoryProvider);
  runLastingAction(
      this, busy_[order.id],
      [repository, clubId = *clubId, orderId = order.id, status] {
        return repository->updateOrderStatus(clubId, orderId, status);
      },
      statusEffects(WeakContainer(ref().container()), status == cancelledStatus),
      [this](const StoreOrderOut &) { scheduleRender(); },
      [this](const ActionFailure &failure) { tell(QStringLiteral("Error: ") + failure.message); });
}

void ShopOrdersScreen::confirmCancel(const StoreOrderOut &order) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(shopRepositoryProvider);
  askThenAct(
      this, busy_[order.id],
      [](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Cancelar pedido"),
                                  QStringLiteral("Se restituye el stock de los productos. "
                                                 "¿Confirmás?"),
                                  QStringLiteral("Cancelar pedido"));
      },
      [repository, clubId = *clubId, orderId = order.id] {
        const QString status = cancelledStatus;
        return repository->updateOrderStatus(clubId, orderId, status);
      },
      statusEffects(WeakContainer(ref().container()), true),
      [this](const StoreOrderOut &) { scheduleRender(); },
      [this](const ActionFailure &failure) { tell(QStringLiteral("Error: ") + failure.message); });
}

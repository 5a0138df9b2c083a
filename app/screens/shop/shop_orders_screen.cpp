/*
 * Shows the shop's orders under a row of status chips and turns a card's action into a change of
 * status, a cancellation or an invoice. A chip stores the filter and schedules a render, which
 * watches the orders of that filter and hands them to the list. Both status writes end in
 * holdUntilShown, which notes in changed_ the status the card still shows; act ignores that order
 * until releaseShownChanges, run on each rendered list, drops the note. Each order also has its
 * own busy flag in busy_, shared by its writes and its invoice flow.
 */
#include "screens/shop/shop_orders_screen.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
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
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"

#include <QButtonGroup>

#include <algorithm>

namespace {

// The one spelling of this status: setStatus compares against it to pick the reloads and
// confirmCancel sends it.
const QString cancelledStatus = QStringLiteral("cancelled");

// An order's new status: the orders of every filter load again, and a cancellation, which
// returns the units to the stock, also reloads the products and the inventory.
LastingEffects<StoreOrderOut> statusEffects(const WeakContainer &container, bool cancelling) {
  // The callback captures only the weak container and a flag, not the screen, so the reloads do
  // not depend on the screen still being there.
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
    // Listens to clicked rather than toggled: in an exclusive group one choice toggles two chips,
    // and the one being unchecked would set its own filter as well.
    connect(chip, &QAbstractButton::clicked, this, [this, status] { setFilter(status); });
    chipRow->addWidget(chip);
    chips_.append(chip);
  }

  list_ = new ShopOrdersList(
      [this](const StoreOrderOut &order, ShopOrderAction action) { act(order, action); });
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("receipt_long"), QStringLiteral("No hay pedidos"),
                 QStringLiteral("Cuando un jugador compre, vas a verlo acá."),
                 QStringLiteral("noShopOrdersCard")};
  faces.failure.objectName = QStringLiteral("shopOrdersErrorCard");
  // The header, the chips and the list keep one width, centred; the chips stay above a status
  // without orders, so the person can choose another.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::list,
                            .name = QStringLiteral("shopOrders"),
                            .title = QStringLiteral("Pedidos de la tienda"),
                            .maxWidth = shop_orders_style::maxWidth,
                            .watches = watching(storeOrdersProvider),
                            .faces = faces,
                            .facesOnList = true});
  page_->appBar()->setTitle(QStringLiteral("Pedidos"));
  page_->header()->setSubtitle(QStringLiteral("Avanzá el estado a medida que preparás y entregás"));
  page_->column()->addWidget(chipsBox);
  content_ = page_->addList(list_);
  content_->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"), failureWords(error), QString(),
                            QString()};
  });
  page_->fillWindowHeight();
}

void ShopOrdersScreen::render() {
  // The filter is part of what is watched, so a render after setFilter moves the screen on to the
  // orders of the new status.
  const auto orders = ref().watch(storeOrdersProvider(filter_));
  page_->render(
      orders,
      [&](const QList<StoreOrderOut> &list) {
        // Notes are checked against the very list the cards are about to show, so a card that
        // shows its new status can be used again at once.
        releaseShownChanges(list);
        list_->setOrders(list);
      },
      [](const QList<StoreOrderOut> &list) { return list.isEmpty(); });
}

void ShopOrdersScreen::setFilter(const std::optional<QString> &status) {
  filter_ = status;
  scheduleRender();
}

void ShopOrdersScreen::tell(const QString &text) {
  showSnackBar(this, text);
  scheduleRender();
}

// Drops a note once its order is missing from the list or shows another status. With a note of "A"
// for an order moved from "A" to "B", a list still saying "A" keeps it and a list saying "B" drops
// it. Under the filter for "A" the order simply leaves the list, which drops it too.
void ShopOrdersScreen::releaseShownChanges(const QList<StoreOrderOut> &shown) {
  for (auto held = changed_.begin(); held != changed_.end();) {
    const auto order = std::find_if(shown.cbegin(), shown.cend(), [&](const StoreOrderOut &each) {
      return each.id == held->first;
    });
    // Erasing hands back the following entry, so the loop has no step of its own; advancing an
    // erased iterator would be undefined.
    held = order == shown.cend() || order->status != held->second ? changed_.erase(held)
                                                                  : std::next(held);
  }
}

void ShopOrdersScreen::act(const StoreOrderOut &order, ShopOrderAction action) {
  // The card still shows the status this screen already changed: the same button again would
  // change it once more.
  if (changed_.contains(order.id)) {
    return;
  }
  switch (action) {
  case ShopOrderAction::advance:
    // A status without a next one has nowhere to advance to, and the action does nothing.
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
      // without a word once the screen is gone; what it changes is shown nowhere here. The
      // order's flag covers it whole, so a second click never asks for a second invoice.
      startInvoicePaymentFlow(this, ref(), busy_[order.id], *order.paymentId);
    }
    break;
  case ShopOrderAction::none:
    break;
  }
}

// Sends the new status for the selected club, or does nothing without one. The callbacks take
// copies of the ids and statuses, because the order is only a reference and the answer comes
// later.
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
      [this, id = order.id, from = order.status](const StoreOrderOut &) {
        holdUntilShown(id, from);
      },
      [this](const ActionFailure &failure) { refused(failure); });
}

void ShopOrdersScreen::holdUntilShown(const QString &orderId, const QString &shownStatus) {
  // Replaces an earlier note for the same order. The render scheduled next compares it with the
  // current list, so a note written after the list had already reloaded does not linger.
  changed_[orderId] = shownStatus;
  scheduleRender();
}

void ShopOrdersScreen::refused(const ActionFailure &failure) {
  // The order moved on elsewhere: the list shows where it is now.
  if (serviceStatus(failure.error) == 409) {
    ref().invalidate(storeOrdersProvider);
  }
  tell(withStatusLabels(failure.message));
}

// Follows the same path as setStatus with a question in front. The club is read before asking, so
// the cancellation goes to the club that was selected when the question opened.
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
      [this, id = order.id, from = order.status](const StoreOrderOut &) {
        holdUntilShown(id, from);
      },
      [this](const ActionFailure &failure) { refused(failure); });
}

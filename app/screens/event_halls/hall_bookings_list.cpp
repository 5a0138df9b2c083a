#include "screens/event_halls/hall_bookings_list.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/event_halls/hall_booking_card_delegate.h"
#include "screens/event_halls/hall_booking_rules.h"
#include "screens/event_halls/hall_bookings_style.h"
#include "widgets/kit_list_model.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

const QString keyPrefix = QStringLiteral("hall-booking:");

// As the card reads: the customer, then the day, the hall, the total and the deposit.
QString describe(const KitListRow &row, int role) {
  const auto card = row.value.value<HallBookingCard>();
  const EventHallBookingOut &booking = card.booking;
  if (role == Qt::AccessibleTextRole) {
    return hallCustomerName(booking);
  }
  QStringList parts{hallBookingWhenText(booking), hallBookingPlaceText(booking),
                    hallBookingTotalText(booking), depositChipOf(booking).text};
  if (booking.isCancelled()) {
    parts << QStringLiteral("Cancelada");
  }
  return parts.join(QStringLiteral(", "));
}

} // namespace

HallBookingsList::HallBookingsList(OnAction onAction, IsBusy isBusy, QWidget *parent)
    : KitListView(parent), onAction_(std::move(onAction)), isBusy_(std::move(isBusy)),
      delegate_(new HallBookingCardDelegate(isBusy_, this)) {
  setObjectName(QStringLiteral("hallBookingsList"));
  setAccessibleName(QStringLiteral("Reservas de salones"));
  setItemDelegate(delegate_);
  rows()->setDescriber(describe);
  // A card opens nothing of its own: its buttons act, and its menu (the secondary click or the
  // menu key) offers the same actions to the keyboard.
  connect(this, &KitListView::itemMenuRequested, this, &HallBookingsList::openMenu);
  centre();
}

QString HallBookingsList::keyOf(const QString &bookingId) {
  return keyPrefix + bookingId;
}

void HallBookingsList::setCards(const QList<HallBookingCard> &cards) {
  QList<KitListRow> list;
  list.reserve(cards.size());
  for (const HallBookingCard &card : cards) {
    list.append({keyOf(card.booking.id), KitListRow::Kind::item, QVariant::fromValue(card)});
  }
  rows()->setRows(std::move(list));
}

const HallBookingCard *HallBookingsList::cardAt(const QString &key) const {
  return rows()->valueOf<HallBookingCard>(key);
}

const HallBookingCard *HallBookingsList::cardOf(const QString &bookingId) const {
  return cardAt(keyOf(bookingId));
}

QRect HallBookingsList::buttonRect(const QString &bookingId, HallBookingAction action) const {
  const QModelIndex index = rows()->indexOf(keyOf(bookingId));
  return index.isValid() ? delegate_->buttonRect(visualRect(index), index, action) : QRect();
}

void HallBookingsList::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  KitListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !index.isValid()) {
    return;
  }
  const HallBookingAction action = delegate_->actionAt(visualRect(index), index, at);
  if (action != HallBookingAction::none) {
    act(index.data(KitListModel::keyRole).toString(), action);
  }
}

void HallBookingsList::act(const QString &key, HallBookingAction action) {
  const HallBookingCard *card = cardAt(key);
  if (!card || isBusy(card->booking.id) || !onAction_) {
    return;
  }
  const bool offered = action == HallBookingAction::cancel ? card->canCancel : card->canCollect;
  if (offered) {
    onAction_(card->booking, action);
  }
}

void HallBookingsList::openMenu(const QString &key, const QPoint &at) {
  const HallBookingCard *card = cardAt(key);
  if (!card || (!card->canCancel && !card->canCollect)) {
    return;
  }
  // Only this list makes and drops its menus, so the pointer never outlives the menu.
  if (menu_) {
    menu_->deleteLater();
  }
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("hallBookingMenu"));
  const auto entry =
      [this, key, busy = isBusy(card->booking.id)](const QString &icon, const QString &label,
                                                   HallBookingAction action, const QString &name) {
        QAction *item = menu_->addAction(materialIcon(icon), label);
        item->setObjectName(name);
        item->setEnabled(!busy);
        connect(item, &QAction::triggered, this, [this, key, action] { act(key, action); });
      };
  if (card->canCancel) {
    entry(QStringLiteral("cancel"), QStringLiteral("Cancelar reserva"), HallBookingAction::cancel,
          QStringLiteral("cancelBookingAction"));
  }
  if (card->canCollect) {
    entry(QStringLiteral("point_of_sale"), QStringLiteral("Cobrar saldo"),
          HallBookingAction::collect, QStringLiteral("collectBalanceAction"));
  }
  menu_->popup(at - QPoint(menu_->sizeHint().width(), 0));
}

void HallBookingsList::resizeEvent(QResizeEvent *event) {
  KitListView::resizeEvent(event);
  centre();
}

void HallBookingsList::centre() {
  // The same room as the header and the chips above: 16 at the sides, centred past the width.
  const int room = theme::spacing::lg;
  const int side = room + std::max(0, (width() - 2 * room - hall_bookings_style::maxWidth) / 2);
  setContentRoom(side, theme::spacing::md, theme::spacing::xxl);
}

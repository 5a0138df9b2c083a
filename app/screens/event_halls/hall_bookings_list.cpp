/*
 * Shows booking cards as keyed rows and turns clicks and menu choices into calls to the owner's
 * callback. Both routes end in one function, which looks the card up again by its key and checks
 * that the action is still possible. Nothing is changed here: the owner acts on the booking and
 * hands over new cards.
 */
#include "screens/event_halls/hall_bookings_list.h"

#include "screens/event_halls/hall_booking_card_delegate.h"
#include "screens/event_halls/hall_booking_rules.h"
#include "screens/event_halls/hall_bookings_style.h"
#include "widgets/kit_list_model.h"

namespace {

// Rows are stored and looked up under this prefix plus the booking's id, so keys are built through
// keyOf alone.
const QString keyPrefix = QStringLiteral("hall-booking:");

// As the card reads: the customer, then the day, the hall, the total and the deposit.
QString describe(const KitListRow &row, int role) {
  // The accessible text is the customer's name; the other role asked for gets the details,
  // including the cancelled state that the card shows by colour.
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

// The delegate receives a copy of the busy callback, taken after the member has been filled.
// Members initialise in declaration order, so isBusy_ must stay declared before delegate_.
HallBookingsList::HallBookingsList(OnAction onAction, IsBusy isBusy, QWidget *parent)
    : KitCardListView(hall_bookings_style::maxWidth, parent), onAction_(std::move(onAction)),
      isBusy_(std::move(isBusy)), delegate_(new HallBookingCardDelegate(isBusy_, this)) {
  setObjectName(QStringLiteral("hallBookingsList"));
  setAccessibleName(QStringLiteral("Reservas de salones"));
  setItemDelegate(delegate_);
  rows()->setDescriber(describe);
  // A card opens nothing of its own: its buttons act, and its menu (the secondary click or the
  // menu key) offers the same actions to the keyboard.
  connect(this, &KitListView::itemMenuRequested, this, &HallBookingsList::openMenu);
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

// The rectangle comes from the delegate's own layout at the row's current place, so it moves as
// the list scrolls.
QRect HallBookingsList::buttonRect(const QString &bookingId, HallBookingAction action) const {
  const QModelIndex index = rows()->indexOf(keyOf(bookingId));
  return index.isValid() ? delegate_->buttonRect(visualRect(index), index, action) : QRect();
}

// A click outside the buttons gives no action and is ignored.
void HallBookingsList::itemClicked(const QModelIndex &index, const QPoint &at) {
  const HallBookingAction action = delegate_->actionAt(visualRect(index), index, at);
  if (action != HallBookingAction::none) {
    act(index.data(KitListModel::keyRole).toString(), action);
  }
}

// The conditions are checked when the action fires, because the rows or the busy state may have
// changed since a menu was opened. A booking that has gone, is busy or no longer offers the action
// is dropped silently.
void HallBookingsList::act(const QString &key, HallBookingAction action) {
  const HallBookingCard *card = cardAt(key);
  if (!card || isBusy(card->booking.id) || !onAction_) {
    return;
  }
  // Anything but cancel is taken as collecting, so callers must not pass none.
  const bool offered = action == HallBookingAction::cancel ? card->canCancel : card->canCollect;
  if (offered) {
    onAction_(card->booking, action);
  }
}

// A card without actions opens no menu at all, rather than an empty one.
void HallBookingsList::openMenu(const QString &key, const QPoint &at) {
  const HallBookingCard *card = cardAt(key);
  if (!card || (!card->canCancel && !card->canCollect)) {
    return;
  }
  startMenu(QStringLiteral("hallBookingMenu"));
  // Key and action are captured by value because the entries run after this function has returned.
  // The busy flag only greys the entries as the menu opens; act asks again.
  const auto entry =
      [this, key, busy = isBusy(card->booking.id)](const QString &icon, const QString &label,
                                                   HallBookingAction action, const QString &name) {
        addMenuEntry(icon, label, name, !busy, [this, key, action] { act(key, action); });
      };
  if (card->canCancel) {
    entry(QStringLiteral("cancel"), QStringLiteral("Cancelar reserva"), HallBookingAction::cancel,
          QStringLiteral("cancelBookingAction"));
  }
  if (card->canCollect) {
    entry(QStringLiteral("point_of_sale"), QStringLiteral("Cobrar saldo"),
          HallBookingAction::collect, QStringLiteral("collectBalanceAction"));
  }
  popUpMenu(at);
}

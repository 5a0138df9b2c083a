/*
 * Turns booking entries into keyed rows of a list model and turns a row's key back into its
 * booking when the user acts on it. setEntries() wraps each tile or heading in a variant, the
 * delegate paints it, and the describer puts it into words for assistive tools. Activation and
 * menu requests arrive with a key, which valuesAt() resolves before the open or cancel callback
 * can run.
 */
#include "screens/bookings/views/bookings_tile_list.h"

#include "core/format/date_format.h"
#include "screens/bookings/views/bookings_list_row_delegate.h"
#include "screens/bookings/views/bookings_list_style.h"
#include "screens/bookings/widgets/booking_context_menu.h"
#include "screens/bookings/widgets/bookings_style.h"
#include "widgets/kit_list_model.h"

#include <QMenu>

namespace {

// The tile decides: an entry that has one becomes a booking row even if its day is set. Without a
// tile the day is dereferenced unchecked, so such an entry must carry a day.
KitListRow rowOf(const BookingsTileListEntry &entry) {
  if (entry.tile) {
    const BookingOut &booking = entry.tile->booking;
    return {BookingsTileList::bookingKey(booking.id), KitListRow::Kind::item,
            QVariant::fromValue(*entry.tile)};
  }
  const KitListHeader header{capitalizeFirst(formatDate(*entry.day, QStringLiteral("EEEE d MMM"))),
                             QStringLiteral("· ") + QString::number(entry.count)};
  return {BookingsTileList::dayKey(*entry.day), KitListRow::Kind::header,
          QVariant::fromValue(header)};
}

// As the compact tile tells it: the booking's name, then the time range and the court.
QString describe(const KitListRow &row, int role) {
  // A heading has only a text, made of its title and count; for other roles it gives an empty
  // string.
  if (row.kind == KitListRow::Kind::header) {
    const auto header = row.value.value<KitListHeader>();
    return role == Qt::AccessibleTextRole ? header.title + QLatin1Char(' ') + header.detail
                                          : QString();
  }
  const auto tile = row.value.value<BookingsListTileValues>();
  return role == Qt::AccessibleTextRole
             ? tile.booking.displayName()
             : bookingsListTimeRange(tile.booking) + QStringLiteral(", ") + tile.courtName;
}

} // namespace

BookingsTileList::BookingsTileList(std::function<void(const BookingOut &)> onOpen,
                                   std::function<void(const BookingOut &)> onCancel,
                                   QWidget *parent)
    : KitListView(parent), onOpen_(std::move(onOpen)), onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("bookingsTileList"));
  setAccessibleName(QStringLiteral("Reservas"));
  auto *delegate = new BookingsListRowDelegate(this);
  delegate->setRowSpacing(bookings_list_style::tileSpacing);
  delegate->setHeaderSpacing(bookings_style::dayHeaderSpacing);
  setItemDelegate(delegate);
  rows()->setDescriber(describe);
  setContentRoom(0, bookings_list_style::listTop, bookings_list_style::listBottom);
  connect(this, &KitListView::itemActivated, this, [this](const QString &key) {
    // Headings have keys too, but valuesAt() gives null for them, so activating one does nothing.
    // The callback is tested as well because calling an empty std::function throws.
    if (const BookingsListTileValues *values = valuesAt(key); values && onOpen_) {
      onOpen_(values->booking);
    }
  });
  connect(this, &KitListView::itemMenuRequested, this, &BookingsTileList::openMenu);
}

// The prefixes keep the two kinds of key apart within one list: booking 42 is "booking:42" and a
// heading is "day:2024-03-09".
QString BookingsTileList::bookingKey(const QString &bookingId) {
  return QStringLiteral("booking:") + bookingId;
}

QString BookingsTileList::dayKey(const QDate &day) {
  return QStringLiteral("day:") + day.toString(Qt::ISODate);
}

void BookingsTileList::setEntries(const QList<BookingsTileListEntry> &entries) {
  QList<KitListRow> rows;
  rows.reserve(entries.size());
  for (const BookingsTileListEntry &entry : entries) {
    rows.append(rowOf(entry));
  }
  this->rows()->setRows(std::move(rows));
}

// Only the side room changes; the top and bottom are passed again because setContentRoom() takes
// them together.
void BookingsTileList::setHorizontalPadding(int padding) {
  setContentRoom(padding, bookings_list_style::listTop, bookings_list_style::listBottom);
}

// Gives null for an unknown key and for a row whose variant holds something other than a tile. The
// pointer leads into the variant, not to a copy, so use it at once and do not keep it across
// setEntries().
const BookingsListTileValues *BookingsTileList::valuesAt(const QString &key) const {
  const int row = rows()->rowOf(key);
  if (row < 0) {
    return nullptr;
  }
  const QVariant &value = rows()->rowAt(row).value;
  return value.metaType() == QMetaType::fromType<BookingsListTileValues>()
             ? static_cast<const BookingsListTileValues *>(value.constData())
             : nullptr;
}

const BookingsListTileValues *BookingsTileList::tileOf(const QString &bookingId) const {
  return valuesAt(bookingKey(bookingId));
}

QMenu *BookingsTileList::menu() const {
  return menu_;
}

void BookingsTileList::openMenu(const QString &key, const QPoint &below) {
  const BookingsListTileValues *values = valuesAt(key);
  if (!values) {
    return;
  }
  // Only this list makes and drops its menus, so the pointer never outlives the menu.
  if (menu_) {
    // Deletion waits for the event loop, so an old menu that is still handling an event is not
    // destroyed under its own feet.
    menu_->deleteLater();
  }
  // The booking's own menu, made for the row asked for: its items and their actions are the
  // ones every view of a booking offers.
  const BookingOut booking = values->booking;
  // The actions run after this method has returned, when the rows may have been replaced. They
  // therefore hold their own copies of the booking and the callback instead of the pointer into
  // the row.
  const auto open = [onOpen = onOpen_, booking] {
    if (onOpen) {
      onOpen(booking);
    }
  };
  const auto cancel = [onCancel = onCancel_, booking] {
    if (onCancel) {
      onCancel(booking);
    }
  };
  menu_ = makeBookingMenu(booking, cancel, open, this);
  // popup() places the menu's top left corner, so taking off its width lines its right edge up
  // with the given point: at x 500 a menu 180 wide starts at 320.
  menu_->popup(below - QPoint(menu_->sizeHint().width(), 0));
}

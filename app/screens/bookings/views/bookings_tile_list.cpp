#include "screens/bookings/views/bookings_tile_list.h"

#include "screens/bookings/views/bookings_list_style.h"
#include "screens/bookings/widgets/bookings_day_header.h"

#include <QVBoxLayout>

namespace {

QString keyOf(const BookingsTileListEntry &entry) {
  return entry.tile ? QStringLiteral("booking:") + entry.tile->booking.id
                    : QStringLiteral("day:") + entry.day->toString(Qt::ISODate);
}

} // namespace

BookingsTileList::BookingsTileList(std::function<void(const BookingOut &)> onOpen,
                                   std::function<void(const BookingOut &)> onCancel,
                                   QWidget *parent)
    : QScrollArea(parent) {
  setObjectName(QStringLiteral("bookingsTileList"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *content = new QWidget();
  outer_ = new QVBoxLayout(content);
  outer_->setContentsMargins(0, bookings_list_style::listTop, 0, bookings_list_style::listBottom);
  rows_ = new QVBoxLayout();
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(bookings_list_style::tileSpacing);
  outer_->addLayout(rows_);
  outer_->addStretch(1);
  setWidget(content);
  list_ = std::make_unique<KeyedList<BookingsTileListEntry, QWidget>>(
      rows_, keyOf,
      [onOpen, onCancel](const BookingsTileListEntry &entry) -> QWidget * {
        if (entry.tile) {
          return new BookingsListTile(*entry.tile, onOpen, onCancel);
        }
        auto *header = new BookingsDayHeader();
        header->update(*entry.day, entry.count);
        return header;
      },
      [](QWidget *widget, const BookingsTileListEntry &entry) {
        if (entry.tile) {
          static_cast<BookingsListTile *>(widget)->update(*entry.tile);
        } else {
          static_cast<BookingsDayHeader *>(widget)->update(*entry.day, entry.count);
        }
      });
}

BookingsTileList::~BookingsTileList() = default;

void BookingsTileList::setEntries(const QList<BookingsTileListEntry> &entries) {
  list_->setItems(entries);
}

void BookingsTileList::setHorizontalPadding(int padding) {
  const QMargins margins = outer_->contentsMargins();
  outer_->setContentsMargins(padding, margins.top(), padding, margins.bottom());
}

QList<QWidget *> BookingsTileList::shownWidgets() const {
  QList<QWidget *> shown;
  for (int i = 0; i < rows_->count(); ++i) {
    if (QWidget *widget = rows_->itemAt(i)->widget()) {
      shown << widget;
    }
  }
  return shown;
}

#include "screens/bookings/views/bookings_list_tile.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString tileText(const BookingsListTile::Values &values) {
  const QString hm = QStringLiteral("HH:mm");
  return values.booking.startsAt.toLocalTime().toString(hm) + QStringLiteral("–") +
         values.booking.endsAt.toLocalTime().toString(hm) + QStringLiteral("  ") +
         values.booking.displayName() + QStringLiteral(" · ") + values.courtName;
}

} // namespace

BookingsListTile::BookingsListTile(Values values, std::function<void(const BookingOut &)> onOpen,
                                   std::function<void(const BookingOut &)> onCancel,
                                   QWidget *parent)
    : QWidget(parent), values_(std::move(values)), onOpen_(std::move(onOpen)),
      onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("bookingsListTile"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  build();
}

void BookingsListTile::update(const Values &values) {
  if (values == values_) {
    return;
  }
  values_ = values;
  build();
}

void BookingsListTile::build() {
  delete tile_;
  auto *button = new QPushButton(tileText(values_), this);
  button->setObjectName(QStringLiteral("bookingTileButton"));
  button->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(button, &QPushButton::clicked, this, [this] {
    if (onOpen_) {
      onOpen_(values_.booking);
    }
  });
  connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint &at) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Ver detalle"), this, [this] { onOpen_(values_.booking); });
    if (values_.booking.status == u"booked") {
      menu.addAction(QStringLiteral("Cancelar"), this, [this] { onCancel_(values_.booking); });
    }
    menu.exec(button->mapToGlobal(at));
  });
  layout()->addWidget(button);
  tile_ = button;
}

QWidget *makeBookingsListStatusCell(const QString &status, QWidget *parent) {
  auto *label = new QLabel(status, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget *makeBookingsListOriginCell(const QString &origin, QWidget *parent) {
  auto *label = new QLabel(origin, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

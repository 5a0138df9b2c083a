/*
 * Builds a search field over a row of status chips and passes what the user does to two callbacks.
 * The chips come from one constant table, which also tells setStatus which chip to mark. The
 * widget does not store the chosen status: a tap is only reported, and the owner calls setStatus
 * to move the mark.
 */
#include "screens/bookings/views/bookings_list_controls.h"

#include "core/theme/bookings_list_colors.h"
#include "core/theme/material_icons.h"
#include "screens/bookings/views/bookings_list_style.h"
#include "screens/bookings/views/bookings_status_chip.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace {

// A null status stands for no filter; statusOf turns it into an empty optional.
struct StatusChoice {
  const char *label;
  const char *status;
  QRgb color;
  const char *objectName;
};

constexpr std::array<StatusChoice, 3> statusChoices{{
    {"Todas", nullptr, theme::bookings::list::chipAll, "allStatusChip"},
    {"Confirmadas", "booked", theme::bookings::list::chipBooked, "bookedStatusChip"},
    {"Canceladas", "cancelled", theme::bookings::list::chipCancelled, "cancelledStatusChip"},
}};

std::optional<QString> statusOf(const StatusChoice &choice) {
  return choice.status ? std::optional<QString>(QString::fromLatin1(choice.status)) : std::nullopt;
}

} // namespace

BookingsListControls::BookingsListControls(
    std::function<void(const QString &)> onSearch,
    std::function<void(const std::optional<QString> &)> onStatus, QWidget *parent)
    : QWidget(parent), column_(new QVBoxLayout(this)), search_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("bookingsListControls"));
  column_->setContentsMargins(0, bookings_list_style::controlsTop, 0,
                              bookings_list_style::controlsBottom);
  column_->setSpacing(bookings_list_style::chipsTop);
  search_->setObjectName(QStringLiteral("bookingsSearchField"));
  search_->setPlaceholderText(QStringLiteral("Buscar jugador o cancha…"));
  search_->setAccessibleName(search_->placeholderText());
  search_->setFixedHeight(bookings_list_style::searchHeight);
  search_->addAction(materialIcon(QStringLiteral("search")), QLineEdit::LeadingPosition);
  // textChanged also fires when code sets the text, so filling searchField() from outside reports
  // a search too.
  connect(search_, &QLineEdit::textChanged, this,
          [onSearch = std::move(onSearch)](const QString &text) {
            if (onSearch) {
              onSearch(text);
            }
          });
  column_->addWidget(search_);

  auto *row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(bookings_list_style::chipSpacing);
  for (const StatusChoice &choice : statusChoices) {
    auto *chip = new BookingsStatusChip(QString::fromUtf8(choice.label), choice.color, this);
    chip->setObjectName(QString::fromLatin1(choice.objectName));
    // Each chip's handler holds its own copy of the callback and of its status, so nothing is
    // looked up at the tap.
    connect(chip, &QAbstractButton::clicked, this, [onStatus, status = statusOf(choice)] {
      if (onStatus) {
        onStatus(status);
      }
    });
    row->addWidget(chip);
    chips_ << chip;
  }
  row->addStretch(1);
  column_->addLayout(row);
  // This must follow the loop, because setStatus reads one chip for each entry of the table.
  setStatus(std::nullopt);
}

void BookingsListControls::setStatus(const std::optional<QString> &status) {
  // Chips and table share their order. A status outside the table leaves every chip unselected.
  for (std::size_t i = 0; i < statusChoices.size(); ++i) {
    chips_.at(qsizetype(i))->setSelected(statusOf(statusChoices[i]) == status);
  }
}

// Only the sides change; the room above and below set by the constructor stays.
void BookingsListControls::setHorizontalPadding(int padding) {
  const QMargins margins = column_->contentsMargins();
  column_->setContentsMargins(padding, margins.top(), padding, margins.bottom());
}

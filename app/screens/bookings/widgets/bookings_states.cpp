/*
 * Builds a centred column of an icon, a title and an optional message, for a view that has nothing
 * to show. The helpers make each label with its font, colour and alignment as a child of the state
 * widget, and the constructor stacks them and gives them their object names.
 */
#include "screens/bookings/widgets/bookings_states.h"

#include "core/theme/app_theme.h"
#include "core/theme/booking_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/bookings_style.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace {

QVBoxLayout *centredColumn(QWidget *owner) {
  auto *column = new QVBoxLayout(owner);
  column->setContentsMargins(theme::spacing::xxl, theme::spacing::xxxl, theme::spacing::xxl,
                             theme::spacing::xxxl);
  column->setSpacing(theme::spacing::md);
  column->setAlignment(Qt::AlignCenter);
  return column;
}

// The icon is a character of the icon font, so it is coloured like text, through the palette's
// WindowText role.
QLabel *iconLabel(const QString &name, QRgb role, QWidget *parent) {
  auto *icon = new QLabel(materialIconText(name), parent);
  icon->setFont(materialIconFont(bookings_style::stateIcon));
  QPalette palette = icon->palette();
  palette.setColor(QPalette::WindowText, theme::color(role));
  icon->setPalette(palette);
  icon->setAlignment(Qt::AlignCenter);
  return icon;
}

QLabel *centredText(const QString &text, theme::TextStyle style, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  // Without this QLabel guesses the format, and a text that looks like markup would not be shown
  // as written.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  setTextStyle(label, style);
  return label;
}

} // namespace

BookingsEmptyState::BookingsEmptyState(const QString &iconName, const QString &title,
                                       const QString &message, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("bookingsEmptyState"));
  auto *column = centredColumn(this);
  auto *icon = iconLabel(iconName, theme::bookings::emptyStateIcon, this);
  icon->setObjectName(QStringLiteral("emptyStateIcon"));
  column->addWidget(icon);
  title_ = centredText(title, theme::TextStyle::titleMedium, this);
  title_->setObjectName(QStringLiteral("emptyStateTitleLabel"));
  column->addWidget(title_);
  // An empty message adds no label at all, so message_ stays null and the column gets no extra gap
  // below the title.
  if (!message.isEmpty()) {
    message_ = centredText(message, theme::TextStyle::bodySmall, this);
    message_->setObjectName(QStringLiteral("emptyStateMessageLabel"));
    column->addWidget(message_);
  }
}

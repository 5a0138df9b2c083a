/*
 * Lays out a tinted strip with an icon, a fixed title over the date text, and a close button that
 * runs the callback it was given. Nothing changes after construction: the date arrives already
 * formatted, and closing is left to the owner.
 */
#include "screens/bookings/quick_booking/quick_booking_header.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/quick_booking/quick_booking_style.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

QuickBookingHeader::QuickBookingHeader(const QString &dateText, std::function<void()> onClose,
                                       QWidget *parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("quickBookingHeader"));
  // Without this the widget would not paint its palette's Window colour, and the tint set below
  // would not show.
  setAutoFillBackground(true);
  QPalette tinted = palette();
  tinted.setColor(QPalette::Window,
                  theme::withAlpha(theme::colors::primary, quick_booking_style::headerTintOpacity));
  setPalette(tinted);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::sm,
                          theme::spacing::md);
  row->setSpacing(theme::spacing::md);
  row->addWidget(new IconLabel(QStringLiteral("event"), theme::sizes::icon,
                               theme::color(theme::colors::primary)));
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto *title = new QLabel(QStringLiteral("Nueva reserva"));
  title->setObjectName(QStringLiteral("quickBookingTitleLabel"));
  setTextStyle(title, theme::TextStyle::titleMedium);
  date_ = new QLabel(dateText);
  date_->setObjectName(QStringLiteral("quickBookingDateLabel"));
  setTextStyle(date_, theme::TextStyle::bodySmall);
  setMuted(date_);
  texts->addWidget(title);
  texts->addWidget(date_);
  // The texts take the spare width, which keeps the close button at the right edge.
  row->addLayout(texts, 1);

  close_ = new QToolButton();
  close_->setObjectName(QStringLiteral("quickBookingCloseButton"));
  close_->setIcon(materialIcon(QStringLiteral("close")));
  close_->setToolTip(QStringLiteral("Cerrar"));
  // The button shows just an icon, so assistive tools need a name for it.
  close_->setAccessibleName(close_->toolTip());
  setKind(close_, theme::ButtonKind::icon);
  // The callback must not be empty, since calling an empty std::function throws.
  connect(close_, &QToolButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
  row->addWidget(close_);
}

/*
 * Draws the floating WhatsApp button and paints a count badge on top of it. The look, with its
 * icon, colours and count, is decided by the caller; `setLook` stores it and passes icon,
 * background and tooltip to the base class, while the badge and its colour are left to
 * `paintEvent`.
 */
#include "screens/today/today_whatsapp_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int badgeHeight = 20;
constexpr int badgePadding = 6;
constexpr double outline = 1.5;

FabMetrics buttonMetrics() {
  FabMetrics metrics;
  metrics.background = theme::color(theme::status::whatsapp);
  // Stacked above the page's charge button, both aligned to the right edge.
  metrics.lift = metrics.size + theme::spacing::md;
  return metrics;
}

} // namespace

// look_ starts out matching what the base class is given here, so a first setLook with this same
// look and no badge has nothing to do.
TodayWhatsappButton::TodayWhatsappButton(QWidget *page)
    : FloatingActionButton(QStringLiteral("chat"), QStringLiteral("Conversaciones de WhatsApp"),
                           page, buttonMetrics()),
      look_{QStringLiteral("chat"), theme::status::whatsapp,
            QStringLiteral("Conversaciones de WhatsApp"), 0, theme::status::whatsappBadge} {
  setObjectName(QStringLiteral("todayWhatsappButton"));
}

void TodayWhatsappButton::setLook(const today::WhatsappButtonLook &look) {
  if (look == look_)
    return;
  look_ = look;
  FloatingActionButton::setLook(look.iconName, theme::color(look.background), look.tooltip);
}

QString TodayWhatsappButton::badgeText() const {
  return look_.badge > 0 ? QString::number(look_.badge) : QString();
}

void TodayWhatsappButton::paintEvent(QPaintEvent *event) {
  FloatingActionButton::paintEvent(event);
  const QString text = badgeText();
  if (text.isEmpty())
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = theme::font(theme::TextStyle::labelSmall);
  font.setBold(true);
  p.setFont(font);
  // At least as wide as it is high, so a short count sits in a circle: text 7 wide needs 19 and
  // gets 20, text 14 wide gets 26.
  const int width =
      std::max(badgeHeight, QFontMetrics(font).horizontalAdvance(text) + 2 * badgePadding);
  // Over the painted button's corner, reaching into the room kept for the shadow.
  const QRectF badge(rect().right() + 1 - width, 0, width, badgeHeight);
  const QColor white = theme::color(theme::colors::onPrimary);
  p.setPen(QPen(white, outline));
  p.setBrush(theme::color(look_.badgeColor));
  // The pen is centred on the path, so half its width, 0.75, comes off each side to keep the
  // outline inside the badge.
  const QRectF inner = badge.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
  p.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
  p.setPen(white);
  p.drawText(badge, Qt::AlignCenter, text);
}

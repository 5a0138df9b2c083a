/*
 * Works out where each part of an order's card lies, paints the parts there and tells which button
 * is under a point. partsOf is the one source of that geometry: the row's height, the clickable
 * rectangles and the painting all come from it, so a change there moves them together. A button
 * the card does not offer keeps a null rectangle, which painting and hit tests both skip. The
 * delegate only reports an action; carrying it out is left to the list.
 */
#include "screens/shop/shop_order_card_delegate.h"

#include "core/format/money_format.h"
#include "core/theme/theme_tokens.h"
#include "screens/shop/shop_orders_style.h"
#include "widgets/dashboard_paint.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

namespace style = shop_orders_style;

const QString invoiceText = QStringLiteral("Facturar");
const QString cancelText = QStringLiteral("Cancelar");

// The value goes into the caller's holder so that the returned pointer has something to point
// into. Keep the holder alive and unchanged while the card is in use. Callers must expect null.
const ShopOrderCard *cardOf(const QModelIndex &index, QVariant &holder) {
  holder = index.data(KitListModel::valueRole);
  return KitListModel::valueAs<ShopOrderCard>(holder);
}

// partsOf counts these lines to reserve their height and paintItem draws them, so both must use
// this same list. A missing or empty coupon code adds no line.
QStringList linesOf(const StoreOrderOut &order) {
  QStringList lines;
  for (const StoreOrderItemOut &item : order.items) {
    lines.append(shopOrderItemLine(item));
  }
  if (order.couponCode && !order.couponCode->isEmpty()) {
    lines.append(QStringLiteral("Cupón: ") + *order.couponCode);
  }
  return lines;
}

} // namespace

ShopOrderCardDelegate::ShopOrderCardDelegate(QObject *parent)
    : KitListDelegate(parent),
      badgeFont_(weighted(theme::font(theme::TextStyle::labelMedium), QFont::DemiBold)),
      lineFont_(theme::font(theme::TextStyle::bodyMedium)),
      totalFont_(
          weighted(withPixelSize(theme::font(theme::TextStyle::titleLarge), style::totalPixelSize),
                   QFont::Bold)),
      buttonFont_(weighted(theme::font(theme::TextStyle::labelLarge), QFont::DemiBold)) {
  setRowSpacing(style::cardGap);
}

KitListDelegate::CardButtonLook ShopOrderCardDelegate::buttonLook() const {
  return {.font = buttonFont_, .padding = style::buttonPadding, .iconSize = style::buttonIcon};
}

// Goes down the card with y, block by block, then fills the last row from its right edge with the
// buttons and gives the total what is left.
ShopOrderCardDelegate::Parts ShopOrderCardDelegate::partsOf(const QRect &box,
                                                            const ShopOrderCard &card) const {
  Parts parts;
  const QRect inner = box.adjusted(style::cardPadding, style::cardPadding, -style::cardPadding,
                                   -style::cardPadding);
  const ShopOrderStatus status = shopOrderStatusOf(card.order.status);
  const int badgeWidth = 2 * style::badgePadding + style::badgeDot + theme::spacing::xs +
                         QFontMetrics(badgeFont_).horizontalAdvance(status.label);
  parts.badge = QRect(inner.left(), inner.top(), badgeWidth, style::badgeHeight);
  // QRect::right() is the last pixel inside, so 1 is added to reach the first one outside. A badge
  // at 10 that is 50 wide has right() 59, and the gap before the method starts at 60.
  const int methodLeft = parts.badge.right() + 1 + theme::spacing::md;
  parts.method = QRect(methodLeft, inner.top(), inner.right() + 1 - methodLeft, style::badgeHeight);
  int y = inner.top() + style::badgeHeight + style::blockGap;
  const int lineCount = int(linesOf(card.order).size());
  // Gaps lie only between lines: 3 lines take 3 heights and 2 gaps. The max keeps an order without
  // lines at 0 instead of a negative gap.
  const int linesHeight =
      lineCount * lineHeight(lineFont_) + std::max(0, lineCount - 1) * style::lineGap;
  parts.lines = QRect(inner.left(), y, inner.width(), linesHeight);
  y += linesHeight + style::blockGap;
  parts.divider = QRect(inner.left(), y, inner.width(), 1);
  y += 1 + style::blockGap;
  // The row is as tall as the taller of a button and the total's text, and the buttons are centred
  // in it.
  const int rowHeight = std::max(style::buttonHeight, lineHeight(totalFont_));
  // The first pixel past the free space; each placed button moves it to the left.
  int right = inner.right() + 1;
  const auto place = [&](QRect &rect, bool shown, const QString &text, bool withIcon) {
    // A button that is not shown takes no room and leaves its rectangle null, so the next one
    // slides into its place.
    if (!shown) {
      return;
    }
    const int width = cardButtonWidth(buttonLook(), text, withIcon);
    rect =
        QRect(right - width, y + (rowHeight - style::buttonHeight) / 2, width, style::buttonHeight);
    // With right at 500 and a width of 80, the button covers 420 to 499 and the next one must end
    // a small gap before 420.
    right -= width + theme::spacing::sm;
  };
  // The order of these calls is the order on screen from the right: advance, cancel, invoice.
  place(parts.advance, card.actions.nextLabel.has_value(),
        card.actions.nextLabel.value_or(QString()), false);
  place(parts.cancel, card.actions.cancel, cancelText, false);
  place(parts.invoice, card.actions.invoice, invoiceText, true);
  // The total is cut to zero width, never negative, when the buttons use up the row.
  parts.total = QRect(inner.left(), y, std::max(0, right - inner.left()), rowHeight);
  return parts;
}

int ShopOrderCardDelegate::itemHeight(const QModelIndex &index) const {
  QVariant holder;
  const ShopOrderCard *card = cardOf(index, holder);
  if (!card) {
    return 0;
  }
  // Any box will do for measuring, because no text wraps: the height depends on the fonts, the
  // style and the number of lines, not on the 600 or the 1000. The box starts at 0, so the bottom
  // of the total plus the padding is the whole height.
  const Parts parts = partsOf(QRect(0, 0, 600, 1000), *card);
  return parts.total.bottom() + 1 + style::cardPadding;
}

QRect ShopOrderCardDelegate::buttonRect(const QRect &rowRect, const QModelIndex &index,
                                        ShopOrderAction action) const {
  QVariant holder;
  const ShopOrderCard *card = cardOf(index, holder);
  if (!card) {
    return {};
  }
  // partsOf expects the card's box and not the whole row, so the row's rect goes through itemBox
  // first.
  const Parts parts = partsOf(itemBox(rowRect, index), *card);
  switch (action) {
  case ShopOrderAction::invoice:
    return parts.invoice;
  case ShopOrderAction::cancel:
    return parts.cancel;
  case ShopOrderAction::advance:
    return parts.advance;
  case ShopOrderAction::none:
    break;
  }
  return {};
}

ShopOrderAction ShopOrderCardDelegate::actionAt(const QRect &rowRect, const QModelIndex &index,
                                                const QPoint &point) const {
  // The buttons have separate rectangles, so the order of the tests does not change the answer.
  for (const ShopOrderAction action :
       {ShopOrderAction::invoice, ShopOrderAction::cancel, ShopOrderAction::advance}) {
    const QRect rect = buttonRect(rowRect, index, action);
    if (!rect.isNull() && rect.contains(point)) {
      return action;
    }
  }
  return ShopOrderAction::none;
}

void ShopOrderCardDelegate::paintItem(QPainter &painter, const QRect &box,
                                      const KitListItemState &state,
                                      const QModelIndex &index) const {
  QVariant holder;
  const ShopOrderCard *card = cardOf(index, holder);
  if (!card) {
    return;
  }
  const StoreOrderOut &order = card->order;
  // The card's background goes first, since everything after it is drawn on top.
  paintCard(painter, box, state, plainCard());
  const Parts parts = partsOf(box, *card);

  const ShopOrderStatus status = shopOrderStatusOf(order.status);
  dashboard::paintPill(painter, parts.badge, theme::withAlpha(status.color, style::badgeTint));
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::color(status.color));
  // Centres the dot in the badge: with a height of 24 and a dot of 8 it would start 8 below the
  // top.
  const int dotTop = parts.badge.top() + (parts.badge.height() - style::badgeDot) / 2;
  painter.drawEllipse(
      QRect(parts.badge.left() + style::badgePadding, dotTop, style::badgeDot, style::badgeDot));
  painter.setFont(badgeFont_);
  painter.setPen(theme::color(status.color));
  painter.drawText(
      parts.badge.adjusted(style::badgePadding + style::badgeDot + theme::spacing::xs, 0, 0, 0),
      Qt::AlignLeft | Qt::AlignVCenter, status.label);
  painter.setFont(lineFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(
      parts.method, Qt::AlignRight | Qt::AlignVCenter,
      elided(lineFont_, shopPaymentMethodLabel(order.paymentMethod), parts.method.width()));

  painter.setPen(theme::color(theme::colors::onSurface));
  int y = parts.lines.top();
  for (const QString &line : linesOf(order)) {
    painter.drawText(QRect(parts.lines.left(), y, parts.lines.width(), lineHeight(lineFont_)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     elided(lineFont_, line, parts.lines.width()));
    // The same step partsOf uses for the height of the block, so the last line ends where the
    // block does.
    y += lineHeight(lineFont_) + style::lineGap;
  }
  painter.fillRect(parts.divider, theme::color(theme::colors::outline));

  painter.setFont(totalFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(parts.total, Qt::AlignLeft | Qt::AlignVCenter,
                   elided(totalFont_, formatWholePesos(order.totalCents), parts.total.width()));

  // Only the advance button is filled; the others get a light tint of the primary colour with
  // primary ink.
  const auto button = [&](const QRect &rect, const QString &icon, const QString &text,
                          bool filled) {
    if (rect.isNull()) {
      return;
    }
    paintCardButton(
        painter, rect, buttonLook(),
        CardButton{.icon = icon,
                   .text = text,
                   .ink = theme::color(filled ? theme::colors::onPrimary : theme::colors::primary),
                   .fill = filled ? theme::color(theme::colors::primary)
                                  : theme::withAlpha(theme::colors::primary, style::buttonTint)});
  };
  button(parts.invoice, QStringLiteral("receipt_long"), invoiceText, false);
  button(parts.cancel, QString(), cancelText, false);
  button(parts.advance, QString(), card->actions.nextLabel.value_or(QString()), true);
}

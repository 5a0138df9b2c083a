/*
 * Lays out and paints a booking's card, and tells which of its buttons lies under a point. One
 * layout function computes the rectangles of the card's parts, and painting, row height and hit
 * testing take their geometry from it, so a change there moves what is drawn and what can be
 * clicked together. A part the card lacks stays a null rectangle, which the painter and the hit
 * test skip. Texts come from the booking rules, while the busy state is asked at paint time and
 * only changes the buttons' colour.
 */
#include "screens/event_halls/hall_booking_card_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/event_halls/hall_booking_rules.h"
#include "screens/event_halls/hall_bookings_style.h"
#include "widgets/dashboard_paint.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

namespace style = hall_bookings_style;

// These labels are both measured by the layout and drawn by the painter, so the buttons' widths
// follow any change of wording.
const QString cancelText = QStringLiteral("Cancelar reserva");
const QString collectText = QStringLiteral("Cobrar saldo");

// Reads the row's card through a variant the caller owns: the holder must stay alive as long as
// the returned pointer is used. The pointer is null when the row holds no card, and callers check
// for that first.
const HallBookingCard *cardOf(const QModelIndex &index, QVariant &holder) {
  holder = index.data(KitListModel::valueRole);
  return KitListModel::valueAs<HallBookingCard>(holder);
}

} // namespace

// The fonts are built once here because layout and painting both need them for every row.
// Measuring with one font and drawing with another would cut texts or misplace them.
HallBookingCardDelegate::HallBookingCardDelegate(IsBusy isBusy, QObject *parent)
    : KitListDelegate(parent), isBusy_(std::move(isBusy)),
      nameFont_(weighted(theme::font(theme::TextStyle::titleSmall), QFont::Bold)),
      lineFont_(theme::font(theme::TextStyle::bodySmall)),
      totalFont_(weighted(theme::font(theme::TextStyle::titleMedium), QFont::Bold)),
      chipFont_(
          weighted(withPixelSize(theme::font(theme::TextStyle::labelSmall), style::chipPixelSize),
                   QFont::Bold)),
      buttonFont_(weighted(theme::font(theme::TextStyle::labelLarge), QFont::DemiBold)) {
  setRowSpacing(style::cardSpacing);
}

// Used both to compute a button's width and to paint it, so font, padding and icon size cannot
// drift apart between the two.
KitListDelegate::CardButtonLook HallBookingCardDelegate::buttonLook() const {
  return {.font = buttonFont_, .padding = style::buttonPadding, .iconSize = style::buttonIcon};
}

// Works downwards from the padded box: a top block with tile, texts and figures, then notes,
// banner and buttons, where present, each preceded by a block gap. The box's height is not used,
// so a caller that doesn't know it yet can pass any.
HallBookingCardDelegate::Parts HallBookingCardDelegate::partsOf(const QRect &box,
                                                                const HallBookingCard &card) const {
  Parts parts;
  const QRect inner = box.adjusted(style::cardPadding, style::cardPadding, -style::cardPadding,
                                   -style::cardPadding);
  // One name line plus two smaller lines, each with a gap above it. The painter advances by the
  // same steps, so a further line of text must be added in both places.
  const int lines = lineHeight(nameFont_) + 2 * (style::lineGap + lineHeight(lineFont_));
  const int figures = lineHeight(totalFont_) + style::lineGap + style::chipHeight;
  // The tallest of the three columns sets the block's height, so whatever follows starts below
  // them all.
  const int top = std::max({style::tile, lines, figures});
  parts.tile = QRect(inner.left(), inner.top(), style::tile, style::tile);
  // The figures column is as wide as the total or the pending deposit's chip, whichever is wider.
  // Measuring that fixed chip text, whatever the booking's own chip says, keeps the column from
  // narrowing with a shorter label.
  const QString total = hallBookingTotalText(card.booking);
  const int figuresWidth =
      std::max(QFontMetrics(totalFont_).horizontalAdvance(total),
               QFontMetrics(chipFont_).horizontalAdvance(QStringLiteral("Seña pendiente")) +
                   2 * style::chipPadding);
  // QRect's right() is left + width - 1, hence the + 1 wherever an edge is needed: an inner box
  // from 16 and 568 wide has right() 583 but ends at 584, so a column of 120 starts at 464.
  parts.figures = QRect(inner.right() + 1 - figuresWidth, inner.top(), figuresWidth, top);
  const int textsLeft = parts.tile.right() + 1 + theme::spacing::md;
  parts.texts =
      QRect(textsLeft, inner.top(), parts.figures.left() - theme::spacing::md - textsLeft, top);
  int y = inner.top() + top;
  // The notes take one line whatever their length, since the painter elides them. This keeps the
  // card's height independent of its width.
  if (!hallBookingNotesText(card.booking).isEmpty()) {
    y += style::blockGap;
    parts.notes = QRect(inner.left(), y, inner.width(), lineHeight(lineFont_));
    y += lineHeight(lineFont_);
  }
  if (card.booking.isCancelled() && isDepositPaid(card.booking)) {
    y += style::blockGap;
    parts.banner = QRect(inner.left(), y, inner.width(), style::bannerHeight);
    y += style::bannerHeight;
  }
  if (card.canCancel || card.canCollect) {
    y += style::blockGap;
    // Buttons are placed from the right edge inwards: collecting first, then cancelling to its
    // left. With only one of them offered, that one takes the edge.
    int right = inner.right() + 1;
    if (card.canCollect) {
      const int width = cardButtonWidth(buttonLook(), collectText, true);
      parts.collect = QRect(right - width, y, width, style::buttonHeight);
      right -= width + theme::spacing::sm;
    }
    if (card.canCancel) {
      const int width = cardButtonWidth(buttonLook(), cancelText, true);
      parts.cancel = QRect(right - width, y, width, style::buttonHeight);
    }
  }
  return parts;
}

// Runs the layout in a trial box and takes the lowest edge of the parts present. With a top block
// of 60 and only the buttons below, that is 16 + 60 + 10 + 36 = 122, and the bottom padding makes
// 138.
int HallBookingCardDelegate::itemHeight(const QModelIndex &index) const {
  QVariant holder;
  const HallBookingCard *card = cardOf(index, holder);
  if (!card) {
    return 0;
  }
  // The 600 by 1000 box is arbitrary: no part's vertical position depends on the width or height
  // given.
  const Parts parts = partsOf(QRect(0, 0, 600, 1000), *card);
  int bottom = parts.tile.top() + parts.texts.height();
  for (const QRect &rect : {parts.notes, parts.banner, parts.cancel, parts.collect}) {
    if (!rect.isNull()) {
      bottom = std::max(bottom, rect.bottom() + 1);
    }
  }
  return bottom + style::cardPadding;
}

// Lays the card out again in the row's own box, so the result matches what was painted there. An
// action of none, or a button the card lacks, gives a null rectangle.
QRect HallBookingCardDelegate::buttonRect(const QRect &rowRect, const QModelIndex &index,
                                          HallBookingAction action) const {
  QVariant holder;
  const HallBookingCard *card = cardOf(index, holder);
  if (!card) {
    return {};
  }
  const Parts parts = partsOf(itemBox(rowRect, index), *card);
  return action == HallBookingAction::cancel    ? parts.cancel
         : action == HallBookingAction::collect ? parts.collect
                                                : QRect();
}

// Tells only where the point falls: a greyed button is still reported, and the list refuses the
// action while the booking is busy.
HallBookingAction HallBookingCardDelegate::actionAt(const QRect &rowRect, const QModelIndex &index,
                                                    const QPoint &point) const {
  for (const HallBookingAction action : {HallBookingAction::cancel, HallBookingAction::collect}) {
    const QRect rect = buttonRect(rowRect, index, action);
    if (!rect.isNull() && rect.contains(point)) {
      return action;
    }
  }
  return HallBookingAction::none;
}

// A disabled button takes the hint colour for its ink and, at 8% opacity, for its fill. This is
// appearance only and blocks no click.
void HallBookingCardDelegate::paintButton(QPainter &painter, const QRect &rect, const QString &icon,
                                          const QString &text, const QColor &colour,
                                          bool enabled) const {
  const QColor shown = enabled ? colour : theme::color(theme::colors::hint);
  paintCardButton(
      painter, rect, buttonLook(),
      CardButton{
          .icon = icon, .text = text, .ink = shown, .fill = theme::withAlpha(shown.rgba(), 0.08)});
}

void HallBookingCardDelegate::paintItem(QPainter &painter, const QRect &box,
                                        const KitListItemState &state,
                                        const QModelIndex &index) const {
  QVariant holder;
  const HallBookingCard *card = cardOf(index, holder);
  if (!card) {
    return;
  }
  const EventHallBookingOut &booking = card->booking;
  // An empty callback counts as not busy, since calling an empty std::function would throw. The
  // answer is not stored, so a change shows at the next repaint.
  const bool busy = isBusy_ && isBusy_(booking.id);
  paintCard(painter, box, state, plainCard());
  const Parts parts = partsOf(box, *card);

  const QRgb tileColour = booking.isCancelled() ? style::cancelled : style::booked;
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::withAlpha(tileColour, style::tint));
  painter.drawRoundedRect(parts.tile, style::tileRadius, style::tileRadius);
  painter.setFont(materialIconFont(style::tileIcon));
  painter.setPen(theme::color(tileColour));
  painter.drawText(parts.tile, Qt::AlignCenter, materialIconText(QStringLiteral("celebration")));

  // Name, time and place are elided to the width left between tile and figures, so a long name
  // cannot run under the total.
  const int width = parts.texts.width();
  int y = parts.texts.top();
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(QRect(parts.texts.left(), y, width, lineHeight(nameFont_)),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   elided(nameFont_, hallCustomerName(booking), width));
  y += lineHeight(nameFont_) + style::lineGap;
  painter.setFont(lineFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  for (const QString &line : {hallBookingWhenText(booking), hallBookingPlaceText(booking)}) {
    painter.drawText(QRect(parts.texts.left(), y, width, lineHeight(lineFont_)),
                     Qt::AlignLeft | Qt::AlignVCenter, elided(lineFont_, line, width));
    y += lineHeight(lineFont_) + style::lineGap;
  }

  painter.setFont(totalFont_);
  painter.setPen(theme::color(style::total));
  const QRect total(parts.figures.left(), parts.figures.top(), parts.figures.width(),
                    lineHeight(totalFont_));
  painter.drawText(total, Qt::AlignRight | Qt::AlignVCenter, hallBookingTotalText(booking));
  const HallDepositChip chip = depositChipOf(booking);
  // The chip is as wide as its own text and aligned to the column's right edge, under the total.
  const int chipWidth =
      QFontMetrics(chipFont_).horizontalAdvance(chip.text) + 2 * style::chipPadding;
  const QRect chipRect(parts.figures.right() + 1 - chipWidth, total.bottom() + 1 + style::lineGap,
                       chipWidth, style::chipHeight);
  dashboard::paintPill(painter, chipRect, chip.fill);
  painter.setFont(chipFont_);
  painter.setPen(chip.textColor);
  painter.drawText(chipRect, Qt::AlignCenter, chip.text);

  if (!parts.notes.isNull()) {
    painter.setFont(lineFont_);
    painter.setPen(theme::color(theme::colors::onSurface));
    painter.drawText(parts.notes, Qt::AlignLeft | Qt::AlignVCenter,
                     elided(lineFont_, hallBookingNotesText(booking), parts.notes.width()));
  }
  if (!parts.banner.isNull()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::withAlpha(style::warning, style::tint));
    painter.drawRoundedRect(parts.banner, theme::radii::chip, theme::radii::chip);
    painter.setFont(materialIconFont(style::buttonIcon));
    painter.setPen(theme::color(style::warning));
    // The icon gets a box as tall as the banner, so centring aligns it with the text, which starts
    // a small gap after the icon's right edge.
    const QRect icon(parts.banner.left() + theme::spacing::md, parts.banner.top(),
                     style::buttonIcon, parts.banner.height());
    painter.drawText(icon, Qt::AlignCenter, materialIconText(QStringLiteral("warning_amber")));
    painter.setFont(lineFont_);
    painter.setPen(theme::color(theme::colors::onSurface));
    painter.drawText(
        parts.banner.adjusted(icon.right() + 1 + theme::spacing::sm - parts.banner.left(), 0, 0, 0),
        Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Reserva cancelada — seña pagada a gestionar"));
  }
  if (!parts.cancel.isNull()) {
    paintButton(painter, parts.cancel, QStringLiteral("cancel"), cancelText,
                theme::color(style::cancelled), !busy);
  }
  if (!parts.collect.isNull()) {
    paintButton(painter, parts.collect, QStringLiteral("point_of_sale"), collectText,
                theme::color(theme::colors::primary), !busy);
  }
}

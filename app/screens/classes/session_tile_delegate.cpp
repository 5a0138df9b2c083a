/*
 * Measures and paints one session card in the upcoming list. Both itemHeight and paintItem read
 * the SessionTile from the index and lay out the same two rows: the ring beside a column of texts,
 * then the revenue bar beside its figures. The two methods share fonts and style constants but
 * compute the layout separately, so a change to a line or gap in one must be made in the other.
 * The wording and ratios come from session_figures.
 */
#include "screens/classes/session_tile_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/session_figures.h"
#include "screens/classes/session_tile.h"
#include "widgets/cupo_ring.h"
#include "widgets/kit_list_model.h"
#include "widgets/meter_bar.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

namespace style = classes_style;

} // namespace

SessionTileDelegate::SessionTileDelegate(QObject *parent)
    : ClassCardDelegate(parent),
      dateFont_(weighted(theme::font(theme::TextStyle::titleSmall), QFont::Bold)),
      smallFont_(theme::font(theme::TextStyle::bodySmall)),
      waitlistFont_(weighted(theme::font(theme::TextStyle::bodySmall), QFont::Bold)),
      figuresFont_(weighted(theme::font(theme::TextStyle::labelMedium), QFont::DemiBold)) {
}

int SessionTileDelegate::itemHeight(const QModelIndex &index) const {
  QVariant holder;
  const SessionTile *tile = valueOf<SessionTile>(index, holder);
  // The column always holds the date and the price.
  int column = lineHeight(dateFont_) + style::lineGap + lineHeight(smallFont_);
  // paintItem makes the same check before drawing the waitlist line, so the extra height is
  // reserved only for cards that draw it. An index without a tile is measured without that line.
  if (tile && sessionCardWaitlistText(tile->session)) {
    column += style::lineGap + std::max(lineHeight(waitlistFont_), style::waitlistIcon);
  }
  // The ring sets the height of the first row unless the texts beside it are taller.
  const int firstRow = std::max(style::ringSide, column);
  const int secondRow = std::max(style::meterHeight, lineHeight(figuresFont_));
  return 2 * style::tilePadding + firstRow + style::tileGap + secondRow;
}

void SessionTileDelegate::paintItem(QPainter &painter, const QRect &box,
                                    const KitListItemState &state, const QModelIndex &index) const {
  QVariant holder;
  const SessionTile *tile = valueOf<SessionTile>(index, holder);
  if (!tile) {
    return;
  }
  const ClassSessionWithStatsOut &session = tile->session;
  // The card goes first because everything after it is painted on top.
  paintPlainCard(painter, box, state);

  const QRect inner = box.adjusted(style::tilePadding, style::tilePadding, -style::tilePadding,
                                   -style::tilePadding);
  const bool full = isFullSession(session);
  const QColor ringColor = theme::color(full ? style::fullSession : style::freePlaces);
  CupoRingMetrics ring;
  ring.size = style::ringSide;
  ring.stroke = style::ringStroke;
  const QRectF ringBox(inner.left(), inner.top(), style::ringSide, style::ringSide);
  CupoRing::paint(painter, ringBox,
                  CupoRingValues{sessionFillRatio(session), sessionPlacesText(session), ringColor},
                  ring);

  // The chevron at the end, then the column between.
  const QRect chevronBox = paintChevron(painter, inner, style::ringSide);

  const int left = inner.left() + style::ringSide + style::tileGap;
  // The texts get what is left between the ring and the chevron, less a small margin before the
  // chevron.
  const int width = chevronBox.left() - theme::spacing::sm - left;
  int y = inner.top();
  painter.setFont(dateFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  // Only the date is shortened with an ellipsis when it is wider than the column.
  painter.drawText(
      QRect(left, y, width, lineHeight(dateFont_)), Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(dateFont_).elidedText(sessionCardDate(session.startsAt), Qt::ElideRight, width));
  y += lineHeight(dateFont_) + style::lineGap;
  painter.setFont(smallFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(left, y, width, lineHeight(smallFont_)), Qt::AlignLeft | Qt::AlignVCenter,
                   sessionPriceText(session));
  y += lineHeight(smallFont_);
  if (const std::optional<QString> waiting = sessionCardWaitlistText(session)) {
    // The gap is added here and not after the price, so a card without a waitlist has no empty
    // space below the price, as itemHeight assumes.
    y += style::lineGap;
    const int waitlistHeight = std::max(lineHeight(waitlistFont_), style::waitlistIcon);
    painter.setFont(materialIconFont(style::waitlistIcon));
    painter.setPen(theme::color(style::freePlaces));
    painter.drawText(QRect(left, y, style::waitlistIcon, waitlistHeight), Qt::AlignCenter,
                     materialIconText(QStringLiteral("notifications")));
    painter.setFont(waitlistFont_);
    const int textLeft = left + style::waitlistIcon + theme::spacing::xs;
    // The icon and its gap have already used part of the column, so the text's width shrinks by
    // the same amount and still ends at the column's right edge.
    painter.drawText(QRect(textLeft, y, width - (textLeft - left), waitlistHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, *waiting);
  }

  // The revenue bar and its figures along the bottom.
  const int secondRow = std::max(style::meterHeight, lineHeight(figuresFont_));
  // QRect::bottom() is the last row inside the rectangle, hence the 1. With inner from 10 to 109
  // and a second row 20 high, rowTop is 90 and the row ends exactly at 109.
  const int rowTop = inner.bottom() + 1 - secondRow;
  const QString figures = sessionRevenueText(session);
  // The figures are measured before the bar because the bar takes only the width they leave.
  const int figuresWidth = QFontMetrics(figuresFont_).horizontalAdvance(figures) + 1;
  painter.setFont(figuresFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(inner.right() + 1 - figuresWidth, rowTop, figuresWidth, secondRow),
                   Qt::AlignRight | Qt::AlignVCenter, figures);
  MeterBarMetrics meter;
  meter.height = style::meterHeight;
  // The bar is centred on the height of the figures; dividing by 2.0 keeps half pixels, so a row
  // of 15 and a bar of 8 give an offset of 3.5. An inner width of 300 with figures of 90 leaves a
  // track of 200. Figures wider than the card would make the width negative, so it stops at 0.
  const QRectF track(inner.left(), rowTop + (secondRow - style::meterHeight) / 2.0,
                     std::max(0, inner.width() - figuresWidth - 10), style::meterHeight);
  MeterBar::paint(painter, track, sessionRevenueRatio(session), theme::color(style::revenue),
                  meter);
}

/*
 * Draws open matches as cards in a view that wraps its cells into a grid. sizeHint() shares the
 * row's room among the columns, paint() narrows a cell to its card and hands it to the base
 * delegate, and paintItem() draws the contents from the CardValues in the model's value role. The
 * static rect functions hold the geometry that the painting uses for the faces, the badge and the
 * button, so a change there moves what is drawn. Card height is a fixed style value, and long
 * titles and places are elided to fit.
 */
#include "screens/open_matches/open_match_card_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/person_avatar.h"
#include "screens/common/remote_image_cache.h"
#include "screens/open_matches/open_match_card_values.h"
#include "screens/open_matches/open_matches_style.h"
#include "widgets/cupo_ring.h"
#include "widgets/kit_list_model.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace style = open_matches_style;

namespace {

// Gives null when there are no card values; cardRect(), sizeHint() and paintItem() each have a way
// out for that.
const open_match::CardValues *cardOf(const QVariant &value) {
  return KitListModel::valueAs<open_match::CardValues>(value);
}

QFont withWeight(QFont font, QFont::Weight weight) {
  font.setWeight(weight);
  return font;
}

} // namespace

// The fonts are taken from the theme once here and reused by every paint.
OpenMatchCardDelegate::OpenMatchCardDelegate(QAbstractItemView *view, RemoteImageCache *faces)
    : KitListDelegate(view), view_(view), faces_(faces),
      titleFont_(withWeight(theme::font(theme::TextStyle::titleSmall), QFont::Bold)),
      placeFont_(theme::font(theme::TextStyle::bodySmall)),
      initialFont_(withWeight(theme::font(theme::TextStyle::labelSmall), QFont::Bold)),
      badgeFont_(withWeight(theme::font(theme::TextStyle::labelSmall), QFont::Bold)),
      buttonFont_(withWeight(theme::font(theme::TextStyle::labelLarge), QFont::DemiBold)) {
}

QRect OpenMatchCardDelegate::cardRect(const QRect &cell, const QModelIndex &index) {
  const open_match::CardValues *card = cardOf(index.data(KitListModel::valueRole));
  // Only cells before the last column hold a gap at their right. With 3 columns, cards 0 and 1 are
  // narrower than their cells by gridGap, while card 2 fills its cell; without card values the
  // cell counts as last.
  const bool last = !card || card->column >= card->columns - 1;
  return QRect(cell.left(), cell.top(), std::max(0, cell.width() - (last ? 0 : style::gridGap)),
               style::cardHeight);
}

QRect OpenMatchCardDelegate::avatarRect(const QRect &card, int i) {
  // The faces start below the ring, which sits at the top right and is taller than a line of text
  // needs to know about: its whole size is skipped.
  const int top = card.top() + style::cardPadding + style::ringSize + theme::spacing::md;
  // Each face starts avatarStep after the one before it, so a step smaller than avatarSize makes
  // them overlap.
  return QRect(card.left() + style::cardPadding + i * style::avatarStep, top, style::avatarSize,
               style::avatarSize);
}

QRect OpenMatchCardDelegate::addButtonRect(const QRect &card) {
  // QRect::bottom() is top + height - 1, hence the + 1: a card at top 0 with height 200 has bottom
  // 199, and the padding must be measured from 200. The same holds for right() in the other rects.
  return QRect(card.left() + style::cardPadding,
               card.bottom() + 1 - style::cardPadding - style::buttonHeight,
               std::max(0, card.width() - 2 * style::cardPadding), style::buttonHeight);
}

QRect OpenMatchCardDelegate::badgeRect(const QRect &card) {
  const QRect first = avatarRect(card, 0);
  const int width = 100;
  // The slot has a fixed width, ends at the card's right padding and is centred on the row of
  // faces. The pill painted in it is measured from its word and may be narrower.
  return QRect(card.right() + 1 - style::cardPadding - width,
               first.center().y() - style::badgeHeight / 2, width, style::badgeHeight);
}

int OpenMatchCardDelegate::rowWidth() const {
  // A wrapping list lays its rows out within the room it would have beside a scroll bar, shown
  // or not: cells sized to the bare viewport would wrap one early.
  const int bar =
      view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_->verticalScrollBar());
  // maximumViewportSize() is the viewport's size as if no scroll bars were shown, so taking the
  // bar off gives the same width whether it is visible or not, and the cells don't change size
  // when it appears.
  return std::max(0, view_->maximumViewportSize().width() - bar - 1);
}

QSize OpenMatchCardDelegate::sizeHint(const QStyleOptionViewItem &,
                                      const QModelIndex &index) const {
  const open_match::CardValues *card = cardOf(index.data(KitListModel::valueRole));
  // At least one column, since the width below is divided by this.
  const int columns = card ? std::max(1, card->columns) : 1;
  const int column = card ? card->column : 0;
  // The cells before the last of a row carry the gap at their right, and the last one takes
  // what is left, so the row ends where the list does; every cell carries the gap below it.
  const int row = rowWidth();
  // Integer division drops a remainder, which the last column takes up. With a row of 1000, 3
  // columns and a gap of 16, width is 968 / 3 = 322; the first two cells are 338 wide and the last
  // is 1000 - 676 = 324, so the row adds up to 1000 again.
  const int width = (row - (columns - 1) * style::gridGap) / columns;
  const int cell = column < columns - 1 ? width + style::gridGap
                                        : row - (columns - 1) * (width + style::gridGap);
  return {std::max(0, cell), style::cardHeight + style::gridGap};
}

void OpenMatchCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const {
  // Only the rectangle changes; the rest of the option, such as the state flags, goes on to the
  // base as it came.
  QStyleOptionViewItem narrowed = option;
  narrowed.rect = cardRect(option.rect, index);
  KitListDelegate::paint(painter, narrowed, index);
}

int OpenMatchCardDelegate::itemHeight(const QModelIndex &) const {
  return style::cardHeight;
}

void OpenMatchCardDelegate::paintItem(QPainter &painter, const QRect &box,
                                      const KitListItemState &state,
                                      const QModelIndex &index) const {
  const QVariant value = index.data(KitListModel::valueRole);
  const open_match::CardValues *card = cardOf(value);
  if (!card) {
    return;
  }
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = theme::color(theme::colors::outline),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = theme::withAlpha(theme::colors::primary, style::badgeTint)});
  painter.setRenderHint(QPainter::Antialiasing);

  const QRect ring(box.right() + 1 - style::cardPadding - style::ringSize,
                   box.top() + style::cardPadding, style::ringSize, style::ringSize);
  // The cast keeps this from being an integer division: 2 of 4 gives 0.5 and the label "2/4". The
  // "/4" is written out, so it has to change together with open_match::places.
  CupoRing::paint(
      painter, ring,
      CupoRingValues{.value = double(card->filled) / open_match::places,
                     .label = QString::number(card->filled) + QStringLiteral("/4"),
                     .color = theme::color(card->isFull() ? style::full : style::filling)},
      CupoRingMetrics{.size = style::ringSize, .stroke = style::ringStroke});

  const int left = box.left() + style::cardPadding;
  // Text stops a small gap before the ring. On a card too narrow for that the room is 0 and not
  // negative.
  const int textRoom = std::max(0, ring.left() - theme::spacing::sm - left);
  const QFontMetrics titleMetrics(titleFont_);
  const QFontMetrics placeMetrics(placeFont_);
  // y walks down the text block: the title is drawn at the padding, then the place line one title
  // height and a small gap lower.
  int y = box.top() + style::cardPadding;
  painter.setFont(titleFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(QRect(left, y, textRoom, titleMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(card->title, Qt::ElideRight, textRoom));
  y += titleMetrics.height() + theme::spacing::xs;
  // Icons are glyphs of a font, so the painter's font is switched for the icon and again for the
  // text after it.
  painter.setFont(materialIconFont(style::placeIcon));
  painter.setPen(theme::color(theme::colors::hint));
  // Centres the icon on the text line: with a line of 18 and an icon of 14 it starts 2 lower than
  // y.
  painter.drawText(QRect(left, y + (placeMetrics.height() - style::placeIcon) / 2, style::placeIcon,
                         style::placeIcon),
                   Qt::AlignCenter, materialIconText(QStringLiteral("place")));
  const int placeLeft = left + style::placeIcon + theme::spacing::xs;
  const int placeRoom = std::max(0, ring.left() - theme::spacing::sm - placeLeft);
  painter.setFont(placeFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(placeLeft, y, placeRoom, placeMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   placeMetrics.elidedText(card->place, Qt::ElideRight, placeRoom));

  paintAvatars(painter, box, value);
  // Badge and button exclude each other, so a full match offers no way to add players on its card.
  if (card->isFull()) {
    paintBadge(painter, box);
  } else {
    paintButton(painter, box);
  }
}

void OpenMatchCardDelegate::paintAvatars(QPainter &painter, const QRect &card,
                                         const QVariant &value) const {
  // No null check here: paintItem() gets this far only when the same value gave a card.
  const open_match::CardValues *values = cardOf(value);
  for (int i = 0; i < values->avatars.size(); ++i) {
    const open_match::Avatar &avatar = values->avatars.at(i);
    const QRectF disc(avatarRect(card, i));
    const bool more = avatar.kind == open_match::Avatar::Kind::more;
    // Later faces are painted over earlier ones, and the border in the surface colour sets them
    // apart where they overlap.
    painter.setPen(QPen(theme::color(theme::colors::surface), style::avatarBorder));
    painter.setBrush(theme::color(more ? style::moreAvatar : style::avatar));
    // A pen is centred on the outline, so the ellipse is drawn slightly smaller to keep its border
    // within the face's square.
    painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
    const QImage face = avatar.imageUrl.isEmpty() ? QImage() : faces_->image(avatar.imageUrl);
    const QRectF inner = disc.adjusted(style::avatarBorder, style::avatarBorder,
                                       -style::avatarBorder, -style::avatarBorder);
    painter.setPen(theme::color(theme::colors::onPrimary));
    // The picture wins when there is one. Otherwise an unknown player gets the person icon, and
    // the rest get their initial, which for the `more` entry is its "+N" text.
    if (!face.isNull()) {
      paintRoundPicture(painter, inner, face);
    } else if (avatar.kind == open_match::Avatar::Kind::unknownPlayer) {
      painter.setFont(materialIconFont(style::buttonIcon));
      painter.drawText(inner, Qt::AlignCenter, materialIconText(QStringLiteral("person")));
    } else {
      painter.setFont(initialFont_);
      painter.drawText(inner, Qt::AlignCenter, avatar.initial);
    }
  }
}

void OpenMatchCardDelegate::paintBadge(QPainter &painter, const QRect &card) const {
  const QString word = QStringLiteral("Completo");
  const QFontMetrics metrics(badgeFont_);
  // Adds up what the pill holds from left to right: padding, dot, gap, word, padding. The dot and
  // text offsets below use the same parts and must change with it.
  const int width = theme::spacing::sm + style::badgeDot + theme::spacing::xs +
                    metrics.horizontalAdvance(word) + theme::spacing::sm;
  const QRect slot = badgeRect(card);
  // Aligned to the slot's right edge, so a shorter word moves the left end and not the right.
  const QRectF pill(slot.right() + 1 - width, slot.top(), width, slot.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::withAlpha(style::full, style::badgeTint));
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setBrush(theme::color(style::full));
  // drawEllipse() takes a centre and radii here, so half a dot is added to the left padding;
  // dividing by 2.0 keeps the half of an odd size.
  const QPointF dot(pill.left() + theme::spacing::sm + style::badgeDot / 2.0, pill.center().y());
  painter.drawEllipse(dot, style::badgeDot / 2.0, style::badgeDot / 2.0);
  painter.setFont(badgeFont_);
  painter.setPen(theme::color(style::full));
  painter.drawText(pill.adjusted(theme::spacing::sm + style::badgeDot + theme::spacing::xs, 0,
                                 -theme::spacing::sm, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, word);
}

void OpenMatchCardDelegate::paintButton(QPainter &painter, const QRect &card) const {
  const QRectF button(addButtonRect(card));
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::color(theme::colors::primary));
  painter.drawRoundedRect(button, theme::radii::button, theme::radii::button);
  const QString label = QStringLiteral("Agregar jugadores");
  const QFontMetrics metrics(buttonFont_);
  const int width = style::buttonIcon + theme::spacing::sm + metrics.horizontalAdvance(label);
  // Icon, gap and label are centred as one group: with the button's centre at 200 and a group of
  // 160, the icon starts at 120.
  const double start = button.center().x() - width / 2.0;
  painter.setPen(theme::color(theme::colors::onPrimary));
  painter.setFont(materialIconFont(style::buttonIcon));
  painter.drawText(QRectF(start, button.center().y() - style::buttonIcon / 2.0, style::buttonIcon,
                          style::buttonIcon),
                   Qt::AlignCenter, materialIconText(QStringLiteral("person_add")));
  painter.setFont(buttonFont_);
  // One unit wider than the measured label, which leaves the text a little room to spare.
  painter.drawText(QRectF(start + style::buttonIcon + theme::spacing::sm, button.top(),
                          metrics.horizontalAdvance(label) + 1, button.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
}

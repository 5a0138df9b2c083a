/*
 * Measures and paints list rows, telling headers from items by the kind each row reports. The room
 * between two rows belongs to the lower one: sizeHint adds it, and paint and itemBox take it off
 * again through the same gapAbove, so the three must stay in step. Headers are drawn here, while
 * an item's height and painting come from the subclass, which can draw on the static card, button
 * and text helpers.
 */
#include "widgets/kit_list_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/dashboard_paint.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Each style gives a header text both its font, taken once in the constructor, and its colour,
// looked up at each paint.
constexpr theme::TextStyle titleStyle = theme::TextStyle::titleSmall;
constexpr theme::TextStyle detailStyle = theme::TextStyle::bodySmall;
// Lighter than a chosen item's tint: the pointer over an item only hints that it opens.
constexpr double hoverOpacity = 0.04;

} // namespace

// The header height is measured from the two font members, so they must stay declared before it in
// the class. The taller font decides the height, as title and detail share one line.
KitListDelegate::KitListDelegate(QObject *parent)
    : QStyledItemDelegate(parent), titleFont_(theme::font(titleStyle)),
      detailFont_(theme::font(detailStyle)),
      headerHeight_(
          std::max(QFontMetrics(titleFont_).height(), QFontMetrics(detailFont_).height())) {
}

int KitListDelegate::gapAbove(const QModelIndex &index) const {
  return index.row() > 0 ? rowSpacing_ : 0;
}

QSize KitListDelegate::sizeHint(const QStyleOptionViewItem &option,
                                const QModelIndex &index) const {
  const bool header = index.data(KitListModel::kindRole).toInt() == int(KitListRow::Kind::header);
  const int height = header ? headerHeight_ : itemHeight(index);
  // With a spacing of 8 and items 72 high, the first row asks for 72 and each later item for 80.
  return {option.rect.width(), gapAbove(index) + height};
}

void KitListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
  const QRect box = option.rect.adjusted(0, gapAbove(index), 0, 0);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (index.data(KitListModel::kindRole).toInt() == int(KitListRow::Kind::header)) {
    paintHeader(*painter, box, index);
  } else {
    const KitListItemState state{.hovered = option.state.testFlag(QStyle::State_MouseOver),
                                 .selected = option.state.testFlag(QStyle::State_Selected),
                                 .focused = option.state.testFlag(QStyle::State_HasFocus)};
    paintItem(*painter, box, state, index);
  }
  painter->restore();
}

void KitListDelegate::paintHeader(QPainter &painter, const QRect &box,
                                  const QModelIndex &index) const {
  const QVariant value = index.data(KitListModel::valueRole);
  const auto *header = static_cast<const KitListHeader *>(value.constData());
  // The header is read only past this check: a value of another type leaves the row blank instead
  // of being read as a header.
  if (value.metaType() != QMetaType::fromType<KitListHeader>()) {
    return;
  }
  painter.setFont(titleFont_);
  painter.setPen(theme::color(theme::spec(titleStyle).color));
  QRect title;
  // drawText reports the title's bounds in `title`, whose width then places the detail after it.
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, header->title, &title);
  painter.setFont(detailFont_);
  painter.setPen(theme::color(theme::spec(detailStyle).color));
  painter.drawText(box.adjusted(title.width() + headerSpacing_, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, header->detail);
}

QFont KitListDelegate::weighted(QFont font, QFont::Weight weight) {
  font.setWeight(weight);
  return font;
}

QFont KitListDelegate::withPixelSize(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

int KitListDelegate::lineHeight(const QFont &font) {
  return QFontMetrics(font).height();
}

QString KitListDelegate::elided(const QFont &font, const QString &text, int width) {
  return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QRect KitListDelegate::itemBox(const QRect &rowRect, const QModelIndex &index) const {
  // This is the box paint hands to paintItem, so a hit test measured from it matches what is
  // drawn.
  return rowRect.adjusted(0, gapAbove(index), 0, 0);
}

KitListDelegate::Card KitListDelegate::plainCard(double chosenTint) {
  return Card{.fill = theme::color(theme::colors::surface),
              .border = theme::color(theme::colors::outline),
              .bar = QColor(),
              .barWidth = 0,
              .selected = theme::withAlpha(theme::colors::primary, chosenTint)};
}

// Adds up the same padding, icon and gap that paintCardButton lays out, so a change to one needs
// the other. With a padding of 12 and a text 50 wide, a button without an icon is 74 wide.
int KitListDelegate::cardButtonWidth(const CardButtonLook &look, const QString &text,
                                     bool withIcon) {
  const int icon = withIcon ? look.iconSize + theme::spacing::xs : 0;
  return 2 * look.padding + icon + QFontMetrics(look.font).horizontalAdvance(text);
}

void KitListDelegate::paintCardButton(QPainter &painter, const QRect &rect,
                                      const CardButtonLook &look, const CardButton &button) {
  dashboard::paintPill(painter, rect, button.fill);
  QRect label = rect.adjusted(look.padding, 0, -look.padding, 0);
  painter.setPen(button.ink);
  if (!button.icon.isEmpty()) {
    painter.setFont(materialIconFont(look.iconSize));
    painter.drawText(QRect(label.left(), rect.top(), look.iconSize, rect.height()), Qt::AlignCenter,
                     materialIconText(button.icon));
    // The text starts past the icon and its gap; without an icon it keeps the padding alone.
    label.setLeft(label.left() + look.iconSize + theme::spacing::xs);
  }
  painter.setFont(look.font);
  painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, button.text);
}

void KitListDelegate::paintCard(QPainter &painter, const QRect &box, const KitListItemState &state,
                                const Card &card) {
  // The half-pixel inset centres the one-pixel border on whole pixels, so antialiasing does not
  // smear its straight edges over two.
  const QRectF outline = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(outline, theme::radii::listTile, theme::radii::listTile);
  painter.fillPath(shape, card.fill);
  painter.save();
  // The bar is a plain rectangle; the clip cuts it to the card's rounded corners.
  painter.setClipPath(shape);
  if (card.barWidth > 0) {
    painter.fillRect(QRectF(box.left(), box.top(), card.barWidth, box.height()), card.bar);
  }
  // Selection wins over hover, so the two tints are not laid over each other.
  if (state.selected) {
    painter.fillPath(shape, card.selected);
  } else if (state.hovered) {
    painter.fillPath(shape, theme::withAlpha(theme::colors::primary, hoverOpacity));
  }
  // The clip has to go before the border is drawn, or it would cut off the outer half of the
  // stroke.
  painter.restore();
  painter.setPen(state.focused ? QPen(theme::color(theme::colors::primary), 2)
                               : QPen(card.border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

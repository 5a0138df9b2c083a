/*
 * Paints the rows of the player directory straight onto the list, without a widget per row. A row
 * is either a player or the loading mark: itemHeight() tells them apart by key and paintItem() by
 * the type of the value. A player's row is drawn from the background up, with the card first, then
 * the avatar, the chevron and the texts. The left and right edges worked out on the way fix how
 * much room the name, badge and place get, so the order of these steps matters.
 */
#include "screens/players/player_directory_delegate.h"

#include "core/theme/material_icons.h"
#include "core/theme/player_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/person_avatar.h"
#include "screens/common/remote_image_cache.h"
#include "screens/players/players_directory_query.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Row heights are fixed and do not follow the fonts, so larger text styles need a larger value
// here.
constexpr int tileHeight = 68;
constexpr int loadingHeight = 48;
constexpr int avatarRadius = 20;
constexpr int padding = theme::spacing::md;
constexpr int badgeRadius = 6;
constexpr double badgeTint = 0.1;
constexpr int chevron = 20;
constexpr int pin = 14;
constexpr int ring = 20;

// The font is taken by value, so the caller's own stays as it was.
QFont withWeight(QFont font, QFont::Weight weight) {
  font.setWeight(weight);
  return font;
}

} // namespace

// The fonts are made once and kept, so measuring and drawing use the same ones and painting does
// not build them per row. The image cache is just pointed to and has to outlive the painting.
PlayerDirectoryDelegate::PlayerDirectoryDelegate(RemoteImageCache *faces, QObject *parent)
    : KitListDelegate(parent), faces_(faces),
      nameFont_(withWeight(theme::font(theme::TextStyle::titleSmall), QFont::DemiBold)),
      placeFont_(theme::font(theme::TextStyle::bodySmall)),
      badgeFont_(withWeight(theme::font(theme::TextStyle::labelSmall), QFont::Bold)),
      initialFont_(withWeight(theme::font(theme::TextStyle::titleMedium), QFont::Bold)) {
  setRowSpacing(theme::spacing::sm + theme::spacing::xxs);
}

// A loading row needs both marks to come out right: the loading key for its height of 48, and a
// value that is no PlayerDirectoryItem to get the ring.
int PlayerDirectoryDelegate::itemHeight(const QModelIndex &index) const {
  return index.data(KitListModel::keyRole).toString() == loadingKey() ? loadingHeight : tileHeight;
}

void PlayerDirectoryDelegate::paintLoading(QPainter &painter, const QRect &box) const {
  painter.setRenderHint(QPainter::Antialiasing);
  // The division by 2.0 keeps fractions, which an integer division would drop for an odd ring
  // size.
  const QRectF arc(box.center().x() - ring / 2.0, box.center().y() - ring / 2.0, ring, ring);
  painter.setPen(QPen(theme::color(theme::colors::primary), 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Qt counts arcs in sixteenths of a degree, from three o'clock and counterclockwise. It starts
  // at 90, the top, and the negative span runs 270 degrees clockwise to nine o'clock, leaving the
  // upper left quarter open.
  painter.drawArc(arc, 90 * 16, -270 * 16);
}

void PlayerDirectoryDelegate::paintItem(QPainter &painter, const QRect &box,
                                        const KitListItemState &state,
                                        const QModelIndex &index) const {
  const QVariant value = index.data(KitListModel::valueRole);
  // The type is checked before the cast below, which would read foreign memory as a player if the
  // row held anything else.
  if (value.metaType() != QMetaType::fromType<PlayerDirectoryItem>()) {
    paintLoading(painter, box);
    return;
  }
  // Refers to the data inside value without copying the player, so value has to stay in scope and
  // unchanged while item is used.
  const auto &item = *static_cast<const PlayerDirectoryItem *>(value.constData());
  // Drawn first because it is the background; the rest would be covered by it. The bar's width of
  // 0 means this list shows none.
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = theme::color(theme::colors::outline),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = theme::withAlpha(theme::colors::primary, theme::player::markTint)});
  painter.setRenderHint(QPainter::Antialiasing);

  // The 1 makes up for QRect::center() rounding down. In a box from 0 with a height of 68 the
  // centre is 33, so the disc starts at 33 - 20 + 1 = 14 and ends at 54, with 14 free on both
  // sides.
  const QRectF disc(box.left() + padding, box.center().y() - avatarRadius + 1, 2 * avatarRadius,
                    2 * avatarRadius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::withAlpha(theme::player::brand, theme::player::markTint));
  painter.drawEllipse(disc);
  const QImage face = faces_->image(item.avatarUrl.value_or(QString()));
  // A null image, whatever the reason for it, falls back to the initial, drawn on the tinted disc
  // already there.
  if (face.isNull()) {
    painter.setFont(initialFont_);
    painter.setPen(theme::color(theme::player::brand));
    painter.drawText(disc, Qt::AlignCenter, directoryInitial(item));
  } else {
    paintRoundPicture(painter, disc, face);
  }

  // QRect::right() is the last pixel inside, one short of the edge: a box from 0 with a width of
  // 300 gives 299. The 1 restores the edge before the padding is taken off.
  const int right = box.right() + 1 - padding;
  painter.setFont(materialIconFont(chevron));
  painter.setPen(theme::color(theme::colors::hint));
  painter.drawText(QRect(right - chevron, box.center().y() - chevron / 2, chevron, chevron),
                   Qt::AlignCenter, materialIconText(QStringLiteral("chevron_right")));

  const int left = int(disc.right()) + padding;
  const QString location = directoryLocation(item);
  const QFontMetrics nameMetrics(nameFont_);
  const QFontMetrics placeMetrics(placeFont_);
  // Name and place are centred as one block; without a place the block is the name alone, which
  // then sits in the middle of the row.
  const int textsHeight =
      nameMetrics.height() + (location.isEmpty() ? 0 : theme::spacing::xxs + placeMetrics.height());
  int y = box.center().y() - textsHeight / 2 + 1;

  QString badge;
  int badgeWidth = 0;
  // The badge is measured before the name, because its width comes out of the name's room. A level
  // of 4 gives "4ª"; a width of 0 stands for no badge from here on.
  if (item.categoryLevel) {
    badge = QString::number(*item.categoryLevel) + QStringLiteral("ª");
    badgeWidth = QFontMetrics(badgeFont_).horizontalAdvance(badge) + 2 * theme::spacing::sm;
  }
  // With right at 300, left at 70, a gap of 8 and a badge 30 wide, the name gets 300 - 20 - 8 - 70
  // - 38 = 164. The lower limit of 0 keeps a very narrow row from giving a negative width.
  const int nameRoom = std::max(0, right - chevron - theme::spacing::sm - left -
                                       (badgeWidth ? badgeWidth + theme::spacing::sm : 0));
  const QString name = nameMetrics.elidedText(directoryName(item), Qt::ElideRight, nameRoom);
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(QRect(left, y, nameRoom, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   name);
  if (badgeWidth) {
    // Placed after the width of the elided name and not at the end of its room, so the badge
    // follows a short name closely and still fits after a long one.
    const QRectF pill(left + nameMetrics.horizontalAdvance(name) + theme::spacing::sm, y + 1,
                      badgeWidth, nameMetrics.height() - 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::withAlpha(theme::player::brand, badgeTint));
    painter.drawRoundedRect(pill, badgeRadius, badgeRadius);
    painter.setFont(badgeFont_);
    painter.setPen(theme::color(theme::player::brand));
    painter.drawText(pill, Qt::AlignCenter, badge);
  }
  if (!location.isEmpty()) {
    y += nameMetrics.height() + theme::spacing::xxs;
    painter.setFont(materialIconFont(pin));
    painter.setPen(theme::color(theme::colors::hint));
    painter.drawText(QRect(left, y + (placeMetrics.height() - pin) / 2, pin, pin), Qt::AlignCenter,
                     materialIconText(QStringLiteral("place")));
    painter.setFont(placeFont_);
    painter.setPen(theme::color(theme::colors::secondaryText));
    // The same start is used for the rectangle and for the eliding, so the text is shortened to
    // exactly the width it is drawn in.
    const int placeLeft = left + pin + theme::spacing::xs;
    painter.drawText(
        QRect(placeLeft, y, std::max(0, right - chevron - placeLeft), placeMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        placeMetrics.elidedText(location, Qt::ElideRight,
                                std::max(0, right - chevron - placeLeft)));
  }
}

/*
 * Draws the three kinds of row in the ranking list: a player's tile, the podium and the loading
 * arc. itemHeight() tells them apart by the row's key, paintItem() by the type of its value, so
 * the model must pair the two consistently. Tiles and podium places take their wording and medal
 * colours from the ranking labels and share the four fonts made in the constructor.
 * podiumPlaceAt() reads the same column order as paintPodium(), so a tap finds the place drawn
 * there.
 */
#include "screens/rankings/ranking_row_delegate.h"

#include "core/theme/theme_tokens.h"
#include "screens/rankings/ranking_labels.h"
#include "screens/rankings/rankings_style.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr int padding = theme::spacing::md;
constexpr int loadingHeight = 48;
constexpr int ring = 20;

// The podium's columns from the left: second, first, third.
constexpr std::array<int, 3> podiumOrder{2, 1, 3};

int discOf(int place) {
  return place == 1 ? rankings_style::firstDisc : rankings_style::otherDisc;
}

} // namespace

RankingRowDelegate::RankingRowDelegate(QObject *parent)
    : KitListDelegate(parent),
      nameFont_(weighted(theme::font(theme::TextStyle::titleSmall), QFont::Bold)),
      captionFont_(theme::font(theme::TextStyle::labelSmall)),
      ratingFont_(weighted(theme::font(theme::TextStyle::titleMedium), QFont::ExtraBold)),
      numberFont_(weighted(theme::font(theme::TextStyle::labelMedium), QFont::Bold)) {
  setRowSpacing(rankings_style::tileGap);
}

// Multiplying before dividing keeps the thirds exact: in a width of 300, x 150 gives 450 / 300 =
// 1, the middle column and first place, and x 299 gives column 2, third place. Positions outside
// the row clamp to the nearest column, and a row without width answers first place.
int RankingRowDelegate::podiumPlaceAt(int x, int width) {
  const int column = width > 0 ? std::clamp(x * 3 / width, 0, 2) : 1;
  return podiumOrder[std::size_t(column)];
}

int RankingRowDelegate::itemHeight(const QModelIndex &index) const {
  const QString key = index.data(KitListModel::keyRole).toString();
  if (key == loadingKey()) {
    return loadingHeight;
  }
  if (key == podiumKey()) {
    // The same stack that paintPlace() builds up from the bottom: a gap, three lines of text, a
    // gap and the largest disc. A line or gap added there needs its height here too, or the first
    // disc runs out of the row.
    return rankings_style::firstDisc + rankings_style::podiumGap + lineHeight(nameFont_) +
           lineHeight(ratingFont_) + lineHeight(captionFont_) + rankings_style::podiumGap;
  }
  return rankings_style::tileHeight;
}

void RankingRowDelegate::paintItem(QPainter &painter, const QRect &box,
                                   const KitListItemState &state, const QModelIndex &index) const {
  const QVariant value = index.data(KitListModel::valueRole);
  painter.setRenderHint(QPainter::Antialiasing);
  // The exact type stored in the variant decides, without conversion; a value of another type, or
  // none, is drawn as the loading row.
  if (value.metaType() == QMetaType::fromType<PlacedRankingEntry>()) {
    paintTile(painter, box, state, value.value<PlacedRankingEntry>());
  } else if (value.metaType() == QMetaType::fromType<RankingPodium>()) {
    paintPodium(painter, box, value.value<RankingPodium>());
  } else {
    paintLoading(painter, box);
  }
}

void RankingRowDelegate::paintLoading(QPainter &painter, const QRect &box) const {
  const QRectF arc(box.center().x() - ring / 2.0, box.center().y() - ring / 2.0, ring, ring);
  painter.setPen(QPen(theme::color(theme::colors::primary), 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree: the arc starts at twelve o'clock and, being negative,
  // runs 270 degrees clockwise, leaving the upper left quarter open. It is a still picture;
  // nothing here turns it.
  painter.drawArc(arc, 90 * 16, -270 * 16);
}

// Works inwards from both edges: the disc on the left and the rating on the right take fixed or
// measured widths first, and the name gets what is left between them.
void RankingRowDelegate::paintTile(QPainter &painter, const QRect &box,
                                   const KitListItemState &state,
                                   const PlacedRankingEntry &placed) const {
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = theme::color(theme::colors::outline),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = theme::withAlpha(theme::colors::primary, rankings_style::discTint)});
  const int disc = rankings_style::positionDisc;
  const QRectF circle(box.left() + padding, box.center().y() - disc / 2.0, disc, disc);
  const std::optional<QRgb> medal = medalColor(placed.position);
  if (medal) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(*medal));
  } else {
    painter.setPen(QPen(theme::withAlpha(theme::colors::primary, 0.3), 1));
    painter.setBrush(theme::color(theme::colors::pageBackground));
  }
  painter.drawEllipse(circle);
  painter.setFont(numberFont_);
  painter.setPen(medal ? QColor(Qt::white) : theme::color(theme::colors::secondaryText));
  painter.drawText(circle, Qt::AlignCenter, QString::number(placed.position));

  // QRect::right() is the last pixel inside the box, so 1 is added to get the edge: a box from 0
  // that is 400 wide has right() 399 and its edge at 400.
  const int right = box.right() + 1 - padding;
  const QFontMetrics ratingMetrics(ratingFont_);
  const QFontMetrics captionMetrics(captionFont_);
  const QString rating = rankingRating(placed.entry.rating);
  // The wider of the number and its caption sets the column, so neither is cut when both are
  // aligned right.
  const int ratingWidth = std::max(ratingMetrics.horizontalAdvance(rating),
                                   captionMetrics.horizontalAdvance(QStringLiteral("Elo")));
  const int ratingTop = box.center().y() - (ratingMetrics.height() + captionMetrics.height()) / 2;
  painter.setFont(ratingFont_);
  painter.setPen(theme::color(theme::colors::primary));
  painter.drawText(QRect(right - ratingWidth, ratingTop, ratingWidth, ratingMetrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, rating);
  painter.setFont(captionFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(right - ratingWidth, ratingTop + ratingMetrics.height(), ratingWidth,
                         captionMetrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Elo"));

  const int left = int(circle.right()) + padding;
  // Held at zero because a narrow window can leave less than nothing between the disc and the
  // rating, and a negative width would give an invalid rectangle.
  const int room = std::max(0, right - ratingWidth - padding - left);
  const QFontMetrics nameMetrics(nameFont_);
  // Name and matches are centred as one block, as the rating and its caption are, so the two sides
  // balance even where their fonts differ in height.
  const int top = box.center().y() - (nameMetrics.height() + captionMetrics.height()) / 2;
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(QRect(left, top, room, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(rankingName(placed.entry), Qt::ElideRight, room));
  painter.setFont(captionFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(left, top + nameMetrics.height(), room, captionMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, rankingMatches(placed.entry.events));
}

void RankingRowDelegate::paintPodium(QPainter &painter, const QRect &box,
                                     const RankingPodium &podium) const {
  // Whole pixels only: a box 301 wide gives three columns of 100 and leaves the last pixel empty.
  const int width = box.width() / 3;
  for (std::size_t column = 0; column < podiumOrder.size(); ++column) {
    const int place = podiumOrder[column];
    // Places count from 1 and the list from 0. A list shorter than three leaves that column blank
    // instead of reading past its end.
    if (place - 1 >= podium.places.size()) {
      continue;
    }
    const QRect area(box.left() + int(column) * width, box.top(), width, box.height());
    paintPlace(painter, area, place, podium.places.at(place - 1));
  }
}

void RankingRowDelegate::paintPlace(QPainter &painter, const QRect &column, int place,
                                    const PlayerRankingEntry &entry) const {
  // podiumOrder holds only 1 to 3, which each have a medal, so the gold fallback is not reached
  // from paintPodium().
  const QColor medal = QColor::fromRgba(medalColor(place).value_or(rankings_style::gold));
  const int disc = discOf(place);
  const QFontMetrics nameMetrics(nameFont_);
  const QFontMetrics ratingMetrics(ratingFont_);
  const QFontMetrics captionMetrics(captionFont_);
  const int textsHeight = nameMetrics.height() + ratingMetrics.height() + captionMetrics.height();
  // Every place stands on the same line: the discs' bottoms meet.
  const int discBottom =
      column.bottom() + 1 - rankings_style::podiumGap - textsHeight - rankings_style::podiumGap;
  // Measured up from the shared bottom line: with it at 108, the first disc spans 40 to 108 and
  // the others 54 to 108, so first place stands 14 higher.
  const QRectF circle(column.center().x() - disc / 2.0, discBottom - disc, disc, disc);
  painter.setPen(QPen(medal, rankings_style::medalRing));
  painter.setBrush(theme::withAlpha(theme::colors::primary, rankings_style::discTint));
  // A pen is drawn centred on its path, so the circle shrinks by half the ring's 3 pixels to keep
  // the ring inside the disc. The 1.5 is written out here and has to follow medalRing.
  painter.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
  QFont initial = ratingFont_;
  // Scales with the disc and drops the fraction: 68 gives 25 pixels and 54 gives 20. The size is
  // set on a copy, so the rating below keeps its own.
  initial.setPixelSize(int(disc * rankings_style::initialScale));
  painter.setFont(initial);
  painter.setPen(theme::color(theme::colors::primary));
  const QString name = rankingName(entry);
  painter.drawText(circle, Qt::AlignCenter, rankingInitial(name));

  const int badge = rankings_style::placeBadge;
  // The badge hangs 8 pixels below the disc, inside the 16-pixel gap above the name, and its other
  // 14 overlap the disc. It must be painted after the disc to lie on top.
  const QRectF badgeBox(circle.center().x() - badge / 2.0, circle.bottom() + 8 - badge, badge,
                        badge);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(medal);
  painter.drawEllipse(badgeBox);
  painter.setFont(numberFont_);
  // The digit uses the white pen still set from the badge's outline.
  painter.drawText(badgeBox, Qt::AlignCenter, QString::number(place));

  // y is the top of the next line and moves down by the height of each one drawn, in the order
  // summed in textsHeight, so the last line ends podiumGap above the column's bottom.
  int y = discBottom + rankings_style::podiumGap;
  const QRect line(column.left() + theme::spacing::xs, y, column.width() - 2 * theme::spacing::xs,
                   nameMetrics.height());
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(line, Qt::AlignCenter,
                   nameMetrics.elidedText(name, Qt::ElideRight, line.width()));
  y += nameMetrics.height();
  painter.setFont(ratingFont_);
  painter.setPen(theme::color(theme::colors::primary));
  painter.drawText(QRect(line.left(), y, line.width(), ratingMetrics.height()), Qt::AlignCenter,
                   rankingRating(entry.rating));
  y += ratingMetrics.height();
  painter.setFont(captionFont_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(line.left(), y, line.width(), captionMetrics.height()), Qt::AlignCenter,
                   QStringLiteral("Elo"));
}

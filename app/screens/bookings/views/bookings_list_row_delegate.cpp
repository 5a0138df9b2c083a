/*
 * Draws a booking's row directly with a QPainter instead of building widgets for it. The
 * constructor measures the fonts once and derives one height that serves every row. paintItem then
 * works from both ends: the time at the left, the status and origin at the right, and the name and
 * court in the room between. The labels and colours of the marks are read from the real badge
 * widgets and cached by their key.
 */
#include "screens/bookings/views/bookings_list_row_delegate.h"

#include "core/platform/clock.h"
#include "core/theme/booking_badge_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/bookings_list_tile.h"
#include "screens/bookings/widgets/booking_origin_chip.h"
#include "screens/bookings/widgets/booking_status_badge.h"
#include "screens/bookings/widgets/booking_tile_style.h"
#include "widgets/dashboard_paint.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

namespace badges = theme::bookingBadges;
namespace tile = booking_tile_style;

// The tile's inner room, as the compact tile lays out its parts.
constexpr int padding = theme::spacing::md;
constexpr int vertical = theme::spacing::sm + theme::spacing::xxs;
// Where the name and the court start: past the side bar, the padding and the fixed column of the
// time.
constexpr int textsLeft = tile::sideBar + padding + tile::timeColumn;

QFont withWeight(QFont font, QFont::Weight weight) {
  font.setWeight(weight);
  return font;
}

QFont withPixels(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

// The value made once for a key.
template <typename Value, typename Make>
const Value &cached(QHash<QString, Value> &cache, const QString &key, Make make) {
  // The reference returned points into the hash and may dangle after a later insert into the same
  // one. paintItem can hold two marks at once because statuses and origins have separate hashes.
  auto found = cache.find(key);
  if (found == cache.end()) {
    found = cache.insert(key, make());
  }
  return *found;
}

int heightOf(const QFont &font) {
  return QFontMetrics(font).height();
}

} // namespace

// The heights are measured from the fonts set just before them, so the fonts must stay declared
// ahead of the heights in the class.
BookingsListRowDelegate::BookingsListRowDelegate(QObject *parent)
    : KitListDelegate(parent),
      timeFont_(withWeight(theme::font(theme::TextStyle::labelLarge), QFont::Bold)),
      nameFont_(theme::font(theme::TextStyle::titleSmall)),
      courtFont_(theme::font(theme::TextStyle::bodySmall)),
      badgeFont_(withWeight(theme::font(theme::TextStyle::labelMedium), QFont::Bold)),
      originFont_(withPixels(theme::font(theme::TextStyle::labelSmall), tile::originChipPixelSize)),
      nameHeight_(heightOf(nameFont_)),
      courtRowHeight_(std::max(tile::courtIcon, heightOf(courtFont_))),
      originHeight_(heightOf(originFont_)) {
  // The tallest of the three parts sets the height. With texts of 40, marks of 46 and a time of
  // 20, the content is 46 and the court's line gains 6.
  const int texts = nameHeight_ + theme::spacing::xxs + courtRowHeight_;
  const int marks = tile::pillMetrics().height + theme::spacing::xs + originHeight_;
  const int content = std::max({texts, marks, heightOf(timeFont_)});
  // When the marks are taller, the court's line takes the difference: the name stays at the top.
  courtExtra_ = content - texts;
  height_ = content + 2 * vertical;
}

const BookingsListRowDelegate::Mark &
BookingsListRowDelegate::statusMark(const QString &status) const {
  // The badge knows the vocabulary: asking it keeps one source of the labels and colours.
  return cached(statuses_, status, [&status] {
    const BookingStatusBadge badge(status);
    return Mark{badge.label(), badge.color()};
  });
}

const BookingsListRowDelegate::Mark &
BookingsListRowDelegate::originMark(const QString &origin) const {
  return cached(origins_, origin, [&origin] {
    const BookingOriginChip chip(origin);
    return Mark{chip.text(), chip.color()};
  });
}

void BookingsListRowDelegate::paintItem(QPainter &painter, const QRect &box,
                                        const KitListItemState &state,
                                        const QModelIndex &index) const {
  // The cast below is valid only for this exact type, so a row holding anything else paints
  // nothing. `row` refers into `value`, which has to live until the end of the method.
  const QVariant value = index.data(KitListModel::valueRole);
  if (value.metaType() != QMetaType::fromType<BookingsListTileValues>()) {
    return;
  }
  const auto &row = *static_cast<const BookingsListTileValues *>(value.constData());
  // The clock is read at each paint, so a row turns to or from the in-play colour only when it is
  // painted again.
  const bool inPlay = row.booking.isInProgress(Clock::now());
  paintCard(painter, box, state,
            Card{.fill = theme::color(badges::tileCard),
                 .border = theme::color(badges::tileBorder),
                 .bar = inPlay ? theme::color(badges::tileInPlay) : row.accent,
                 .barWidth = tile::sideBar,
                 .selected = theme::color(badges::tilePressed)});

  painter.setFont(timeFont_);
  painter.setPen(theme::color(inPlay ? badges::tileInPlay : badges::tileTime));
  // The time is centred on the full height of the box, while the name and the marks hang from the
  // top padding.
  painter.drawText(
      QRect(box.left() + tile::sideBar + padding, box.top(), tile::timeColumn, box.height()),
      Qt::AlignLeft | Qt::AlignVCenter, bookingsListTimeRange(row.booking));

  // The marks at the end, right-aligned one over the other.
  const StatusBadgeMetrics pill = tile::pillMetrics();
  const Mark &status = statusMark(row.booking.status);
  const Mark &origin = originMark(row.booking.origin());
  const int badgeWidth =
      2 * pill.paddingX + QFontMetrics(badgeFont_).horizontalAdvance(status.label);
  const int originWidth = QFontMetrics(originFont_).horizontalAdvance(origin.label) + 1;
  // QRect::right() is the last pixel inside, one less than left plus width. For a box from 0 that
  // is 300 wide it gives 299, and the + 1 restores the true edge.
  const int right = box.right() + 1 - padding;
  const int top = box.top() + vertical;
  const QRectF badge(right - badgeWidth, top, badgeWidth, pill.height);
  // The pill is the status colour made translucent; the label over it keeps the full colour.
  QColor tint = status.color;
  tint.setAlphaF(float(pill.tint));
  dashboard::paintPill(painter, badge, tint);
  painter.setFont(badgeFont_);
  painter.setPen(status.color);
  // The pill's width was measured from this same label and font, so moving only the left side
  // leaves equal padding at the right.
  painter.drawText(badge.adjusted(pill.paddingX, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   status.label);
  painter.setFont(originFont_);
  painter.setPen(origin.color);
  painter.drawText(QRect(right - originWidth, top + pill.height + theme::spacing::xs, originWidth,
                         originHeight_),
                   Qt::AlignRight | Qt::AlignVCenter, origin.label);

  // The name over the court, elided to the room left of the marks.
  const int left = box.left() + textsLeft;
  // The wider mark limits both texts. With `right` at 388, marks 90 and 60 wide, a gap of 8 and
  // `left` at 100, the texts get 190.
  const int width = right - std::max(badgeWidth, originWidth) - theme::spacing::sm - left;
  const QRect name(left, top, width, nameHeight_);
  painter.setFont(nameFont_);
  painter.setPen(theme::color(theme::spec(theme::TextStyle::titleSmall).color));
  painter.drawText(
      name, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(nameFont_).elidedText(row.booking.displayName(), Qt::ElideRight, width));
  // The extra height from the constructor goes in here, and the icon and the court's name are both
  // centred in the enlarged line.
  const QRect court(left, name.bottom() + 1 + theme::spacing::xxs, width,
                    courtRowHeight_ + courtExtra_);
  painter.setFont(materialIconFont(tile::courtIcon));
  painter.setPen(theme::color(badges::tileCourtIcon));
  painter.drawText(QRect(court.left(), court.top(), tile::courtIcon, court.height()),
                   Qt::AlignCenter, materialIconText(QStringLiteral("radio_button_unchecked")));
  const int courtLeft = tile::courtIcon + theme::spacing::xs;
  painter.setFont(courtFont_);
  painter.setPen(theme::color(theme::spec(theme::TextStyle::bodySmall).color));
  painter.drawText(court.adjusted(courtLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(courtFont_)
                       .elidedText(row.courtName, Qt::ElideRight, court.width() - courtLeft));
}

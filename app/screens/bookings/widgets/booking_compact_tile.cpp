/*
 * Shows one booking as a clickable card, partly with child widgets and partly by painting. The
 * layout holds the name, court, status and origin, while paintEvent draws the card, the side bar
 * and the time range in the left margin that the layout keeps free. The constructor's margin and
 * paintEvent's text rectangle must therefore change together. Texts and the in-progress state are
 * fixed at construction, so a changed booking needs a new tile.
 */
#include "screens/bookings/widgets/booking_compact_tile.h"

#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/booking_badge_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/booking_origin_chip.h"
#include "screens/bookings/widgets/booking_status_badge.h"
#include "screens/bookings/widgets/booking_tile_style.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int padding = theme::spacing::md;

// Both ends are shown in local time without a date, joined by an en dash, as in "18:00–19:30".
QString timeRange(const BookingOut &booking) {
  const QString format = QStringLiteral("HH:mm");
  return booking.startsAt.toLocalTime().toString(format) + QChar(0x2013) +
         booking.endsAt.toLocalTime().toString(format);
}

} // namespace

// Whether the booking is in progress is read from the clock once, here. A tile that stays on
// screen past the booking's start or end keeps its first colours until it is rebuilt.
BookingCompactTile::BookingCompactTile(const BookingOut &booking, const QString &courtName,
                                       std::function<void()> onTap, const QColor &accentColor,
                                       QWidget *parent)
    : QAbstractButton(parent), booking_(booking), accent_(accentColor),
      inProgress_(booking.isInProgress(Clock::now())), timeText_(timeRange(booking)) {
  setObjectName(QStringLiteral("bookingCompactTile"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(booking.displayName());
  // The time range is painted rather than held in a label, so assistive tools learn it from this
  // description.
  setAccessibleDescription(timeText_ + QStringLiteral(", ") + courtName);

  auto *row = new QHBoxLayout(this);
  // The left margin covers the side bar, one padding and the time column, which puts the first
  // label just past the painted time.
  row->setContentsMargins(booking_tile_style::sideBar + padding + booking_tile_style::timeColumn,
                          theme::spacing::sm + theme::spacing::xxs, padding,
                          theme::spacing::sm + theme::spacing::xxs);
  row->setSpacing(theme::spacing::sm);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  name_ = new ElidedLabel(this);
  name_->setObjectName(QStringLiteral("bookingNameLabel"));
  setTextStyle(name_, theme::TextStyle::titleSmall);
  name_->setFullText(booking.displayName());
  texts->addWidget(name_);
  auto *courtRow = new QHBoxLayout();
  courtRow->setSpacing(theme::spacing::xs);
  auto *courtIcon =
      new IconLabel(QStringLiteral("radio_button_unchecked"), booking_tile_style::courtIcon,
                    theme::color(theme::bookingBadges::tileCourtIcon), this);
  courtRow->addWidget(courtIcon);
  court_ = new ElidedLabel(this);
  court_->setObjectName(QStringLiteral("bookingCourtLabel"));
  setTextStyle(court_, theme::TextStyle::bodySmall);
  court_->setFullText(courtName);
  // The stretch gives the court name all the width left beside its icon.
  courtRow->addWidget(court_, 1);
  texts->addLayout(courtRow);
  row->addLayout(texts, 1);

  auto *marks = new QVBoxLayout();
  marks->setSpacing(theme::spacing::xs);
  status_ = new BookingStatusBadge(booking.status, this);
  origin_ = new BookingOriginChip(booking.origin(), this);
  marks->addWidget(status_, 0, Qt::AlignRight);
  marks->addWidget(origin_, 0, Qt::AlignRight);
  row->addLayout(marks);

  // The tile is one control: its parts never take the pointer from it.
  for (QWidget *part : findChildren<QWidget *>()) {
    // This has to run after the children are created. The search is recursive, so it also reaches
    // widgets inside the badges, but one added later would catch clicks itself.
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) {
      onTap();
    }
  });
}

QColor BookingCompactTile::timeColor() const {
  return theme::color(inProgress_ ? theme::bookingBadges::tileInPlay
                                  : theme::bookingBadges::tileTime);
}

// Being in play outranks the court's accent, so the bar and the time share one colour for that
// period.
QColor BookingCompactTile::sideBarColor() const {
  return inProgress_ ? theme::color(theme::bookingBadges::tileInPlay) : accent_;
}

QFont BookingCompactTile::timeFont() const {
  QFont bold = theme::font(theme::TextStyle::labelLarge);
  bold.setWeight(QFont::Bold);
  return bold;
}

// The layout knows nothing of the painted time, so its font height is compared here; otherwise a
// large time font could be cut off. Its width is already part of the left margin.
QSize BookingCompactTile::sizeHint() const {
  const QSize content = layout()->sizeHint();
  return {content.width(), std::max(content.height(), QFontMetrics(timeFont()).height())};
}

// The width may shrink to what the layout can bear, but the height stays at the hint so that no
// line is squeezed.
QSize BookingCompactTile::minimumSizeHint() const {
  return {layout()->minimumSize().width(), sizeHint().height()};
}

void BookingCompactTile::paintEvent(QPaintEvent *) {
  using namespace theme::bookingBadges;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres a one-pixel border on whole pixels: a tile 100 wide is outlined
  // from 0.5 to 99.5, which keeps straight edges sharp.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath card;
  card.addRoundedRect(box, theme::radii::listTile, theme::radii::listTile);
  p.fillPath(card, theme::color(tileCard));
  p.save();
  // The clip trims the square side bar to the card's rounded corners. It is lifted before the
  // border is drawn, since it would cut away the outer half of that stroke.
  p.setClipPath(card);
  p.fillRect(QRectF(0, 0, booking_tile_style::sideBar, height()), sideBarColor());
  // Painted after the side bar, so the pressed tint covers the bar as well.
  if (isDown()) {
    p.fillPath(card, theme::color(tilePressed));
  }
  p.restore();
  const bool focused = hasFocus();
  p.setPen(QPen(theme::color(focused ? theme::colors::primary : tileBorder), focused ? 2 : 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(card);

  p.setFont(timeFont());
  p.setPen(timeColor());
  // The rectangle spans the tile's full height, so the time is centred against the whole card and
  // not against one text line.
  p.drawText(
      QRect(booking_tile_style::sideBar + padding, 0, booking_tile_style::timeColumn, height()),
      Qt::AlignLeft | Qt::AlignVCenter, timeText_);
}

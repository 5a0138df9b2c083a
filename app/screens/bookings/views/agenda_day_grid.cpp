/*
 * Draws one day as a time grid with a column per court, and turns a tap into opening a booking or
 * proposing a start on a free spot. setInput() leads to rebuild(), which makes the model, sorts
 * bookings and gaps into columns and has layoutItems() place them in items_, which painting and
 * hit testing both read. What stands still is kept in two pixmap layers, while the moving preview,
 * the ghost, is painted between them and the line of the current time on top. A change to what the
 * layers show must go through layoutItems(), which drops them.
 */
#include "screens/bookings/views/agenda_day_grid.h"

#include "core/platform/clock.h"
#include "core/theme/booking_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/agenda_booking_text.h"
#include "screens/bookings/views/agenda_dashed_border.h"
#include "widgets/painted_parts_accessible.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVariantAnimation>

#include <algorithm>

namespace {

using namespace theme::bookings;

constexpr double headerDesktop = 44;
constexpr double headerPhone = 32;
constexpr double bottomRoom = 100;
constexpr double itemInset = 3;
constexpr double ghostInset = 4;
constexpr double accentWidth = 3;
constexpr int ghostMoveMs = 220;
constexpr int ghostDashMs = 3000;
constexpr double ghostDashRun = 24;
// Counts in sizeHint() alone: minimumSizeHint() allows a width of 0, so columnRect() may give
// narrower columns.
constexpr double minColumnWidth = 60;

// Replaces the alpha that `rgb` carries; it does not multiply the two.
QColor withAlpha(QRgb rgb, double alpha) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(float(alpha));
  return color;
}

QColor paletteColor(int position) {
  return QColor::fromRgba(AgendaDayModel::courtColor(position));
}

// Minutes of the day as "HH:mm"; the midnight that ends the day is "24:00".
QString minuteText(int minutes) {
  return QStringLiteral("%1:%2")
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

AgendaDayGrid::AgendaDayGrid(Kind kind, QWidget *parent)
    : QWidget(parent), kind_(kind),
      model_(QDate(), {}, kind == Kind::desktop ? desktopAgendaGrid : phoneAgendaGrid),
      ghostMove_(new QVariantAnimation(this)), ghostDash_(new QVariantAnimation(this)) {
  installPaintedPartsAccessibility<AgendaDayGrid>();
  setObjectName(kind == Kind::desktop ? QStringLiteral("agendaDesktopGrid")
                                      : QStringLiteral("agendaPhoneGrid"));
  setAccessibleName(QStringLiteral("Agenda del día"));
  setCursor(Qt::PointingHandCursor);
  // In a layout the height stays at sizeHint(), so an hour keeps its height in pixels whatever
  // room there is.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  ghostMove_->setDuration(ghostMoveMs);
  ghostMove_->setEasingCurve(QEasingCurve::OutCubic);
  ghostMove_->setStartValue(0.0);
  ghostMove_->setEndValue(1.0);
  // The glide asks for the whole widget, as the ghost also has to vanish from where it was; the
  // cached layers keep such a repaint cheap.
  connect(ghostMove_, &QVariantAnimation::valueChanged, this, [this] { update(); });

  ghostDash_->setDuration(ghostDashMs);
  ghostDash_->setStartValue(0.0);
  ghostDash_->setEndValue(1.0);
  // Loops until stopped, which updateGhost() does once there is no ghost, so an idle grid is not
  // repainted for the dashes.
  ghostDash_->setLoopCount(-1);
  // Only the outline's dashes move.
  connect(ghostDash_, &QVariantAnimation::valueChanged, this, [this] {
    if (const auto ghost = ghostRect()) {
      update(ghost->adjusted(-2, -2, 2, 2).toAlignedRect());
    }
  });
}

AgendaDayGrid::~AgendaDayGrid() = default;

void AgendaDayGrid::setInput(AgendaDayGridInput input) {
  input_ = std::move(input);
  rebuild();
}

void AgendaDayGrid::setOnOpen(std::function<void(const BookingOut &)> onOpen) {
  onOpen_ = std::move(onOpen);
}

void AgendaDayGrid::setOnFreeSlotTap(std::function<void(const QString &, const QTime &)> onTap) {
  onFreeSlotTap_ = std::move(onTap);
}

// The margin shifts the columns sideways without changing hours or gaps, so placing the items
// again is enough. The ghost needs no step here, because its target is worked out from
// columnRect() at each use.
void AgendaDayGrid::setSideMargin(int margin) {
  sideMargin_ = margin;
  layoutItems();
  update();
}

double AgendaDayGrid::headerHeight() const {
  return kind_ == Kind::desktop ? headerDesktop : headerPhone;
}

double AgendaDayGrid::bandTop() const {
  return headerHeight();
}

double AgendaDayGrid::columnsLeft() const {
  return sideMargin_ + model_.metrics().gutterWidth;
}

// The column's area below the header, topInset included. With a width of 670, a margin of 10, a
// gutter of 50 and 3 courts, the columns begin at 60 and are (670 - 10 - 60) / 3 = 200 wide, so
// column 1 begins at 260. Without courts the rectangle is empty, which also avoids dividing by
// zero.
QRectF AgendaDayGrid::columnRect(int column) const {
  const int count = int(input_.courts.size());
  if (count == 0) {
    return {};
  }
  // `this->` is needed, as the local `width` is already in scope within its own initializer and
  // hides the method.
  const double width = std::max(0.0, (this->width() - sideMargin_ - columnsLeft()) / count);
  return {columnsLeft() + column * width, bandTop(), width,
          model_.bodyHeight() + model_.metrics().topInset};
}

// The left edge belongs to a column and the right edge does not, so a point on a shared edge falls
// in one column. The axis and the margins give -1.
int AgendaDayGrid::columnAt(double x) const {
  for (int i = 0; i < input_.courts.size(); ++i) {
    const QRectF column = columnRect(i);
    if (x >= column.left() && x < column.right()) {
      return i;
    }
  }
  return -1;
}

QSize AgendaDayGrid::sizeHint() const {
  const double height = bandTop() + model_.bodyHeight() + model_.metrics().topInset + bottomRoom;
  const double width = columnsLeft() + sideMargin_ + input_.courts.size() * minColumnWidth;
  return {int(width), int(height)};
}

// The width may shrink to nothing, but the height is held, so that the hours are not squeezed.
QSize AgendaDayGrid::minimumSizeHint() const {
  return {0, sizeHint().height()};
}

// The order matters: gaps and the current time's position need the new model, layoutItems() needs
// the lists per column, and updateGhost() needs the model and the courts.
void AgendaDayGrid::rebuild() {
  model_ = AgendaDayModel(input_.date, input_.courts,
                          kind_ == Kind::desktop ? desktopAgendaGrid : phoneAgendaGrid);
  // Read once per rebuild, so the gaps, the line, its label and the "EN JUEGO" mark agree on one
  // moment. That moment moves on with the next rebuild, not with a repaint.
  now_ = Clock::now();
  byColumn_.clear();
  gapsByColumn_.clear();
  // Each court adds one entry to both lists, even an empty one, so a column number is a valid
  // index into either. A booking whose court is not among the input's courts lands in no column
  // and is not drawn.
  for (const CourtOut &court : input_.courts) {
    QList<BookingOut> own;
    for (const BookingOut &booking : input_.bookings) {
      if (booking.courtId == court.id) {
        own << booking;
      }
    }
    gapsByColumn_ << (model_.isEmpty() ? QList<AgendaFreeGap>{}
                                       : model_.freeSlots(court, own, now_));
    byColumn_ << own;
  }
  // Cleared first, so that a day other than today, or a time outside the shown hours, leaves no
  // line. The kept value is measured from bandTop() and includes topInset.
  nowTop_.reset();
  if (!model_.isEmpty() && model_.isToday(now_)) {
    const double offset = model_.yForTime(now_);
    if (offset >= 0 && offset <= model_.bodyHeight()) {
      nowTop_ = offset + model_.metrics().topInset;
    }
  }
  // The hours and the number of courts feed sizeHint(), so the parent layout has to ask for it
  // again.
  updateGeometry();
  layoutItems();
  updateGhost();
  update();
}

// Places the gaps first and the bookings after them. An item refers to its booking by its index in
// input_.bookings, so the items are good just for the input they were laid out from and must be
// made anew when it changes.
void AgendaDayGrid::layoutItems() {
  items_.clear();
  dropLayers();
  if (model_.isEmpty()) {
    return;
  }
  const AgendaGridMetrics &metrics = model_.metrics();
  const double body = model_.bodyHeight();
  for (int c = 0; c < input_.courts.size(); ++c) {
    const QRectF column = columnRect(c);
    const QString &courtName = input_.courts.at(c).name;
    for (const AgendaFreeGap &gap : gapsByColumn_.at(c)) {
      // std::clamp needs a lower bound no greater than the upper one; the inner max keeps that
      // true when the body is shorter than the smallest gap.
      const double height =
          std::clamp(gap.height, metrics.minGapHeight, std::max(metrics.minGapHeight, body));
      // The end is counted in minutes because a QTime cannot hold the midnight that closes the
      // day: 23:00 is 1380, plus 60 is 1440, which minuteText() writes as "24:00".
      const int from = gap.time.hour() * 60 + gap.time.minute();
      items_ << AgendaGridItem{
          .kind = AgendaGridItem::Kind::freeGap,
          .column = c,
          .rect = QRectF(column.left() + itemInset, column.top() + gap.top,
                         column.width() - 2 * itemInset, height),
          .booking = -1,
          .gap = gap,
          .text = QStringLiteral("Libre, %1, %2 – %3")
                      .arg(courtName, minuteText(from), minuteText(from + gap.minutes))};
    }
  }
  for (int c = 0; c < input_.courts.size(); ++c) {
    const QRectF column = columnRect(c);
    const QString &courtName = input_.courts.at(c).name;
    for (const BookingOut &booking : byColumn_.at(c)) {
      const double top = model_.yForTime(booking.startsAt);
      const double span = model_.yForTime(booking.endsAt) - top;
      // A short booking is drawn at least minBlockHeight tall from its true top, so its block may
      // reach below its end time. An end at or before the start gives a span of zero or less and
      // the same smallest block.
      const double height =
          std::clamp(span, metrics.minBlockHeight, std::max(metrics.minBlockHeight, body));
      // Turns the copy held per column back into an index of the input. The search finds a match
      // because the copies come from that same list; of two bookings sharing an id, the first is
      // meant.
      const int index = int(std::find_if(input_.bookings.begin(), input_.bookings.end(),
                                         [&](const BookingOut &b) { return b.id == booking.id; }) -
                            input_.bookings.begin());
      const QString title = agendaBookingTitle(booking, false);
      // yForTime() counts from the first hour, so topInset is added here, while the tops of gaps
      // and of the ghost are used as the model gives them. The texts go into one arg() call, which
      // fills the places in a single pass, so a title that contains "%2" stays as written.
      items_ << AgendaGridItem{.kind = AgendaGridItem::Kind::booking,
                               .column = c,
                               .rect = QRectF(column.left() + itemInset,
                                              column.top() + metrics.topInset + top,
                                              column.width() - 2 * itemInset, height),
                               .booking = index,
                               .gap = {},
                               .text = QStringLiteral("%1, %2, %3 – %4")
                                           .arg(title, courtName, agendaLocalTime(booking.startsAt),
                                                agendaLocalTime(booking.endsAt))};
    }
  }
}

QList<std::pair<int, AgendaFreeGap>> AgendaDayGrid::freeGaps() const {
  QList<std::pair<int, AgendaFreeGap>> all;
  for (int c = 0; c < gapsByColumn_.size(); ++c) {
    for (const AgendaFreeGap &gap : gapsByColumn_.at(c)) {
      all << std::pair{c, gap};
    }
  }
  return all;
}

// An id that has no block gives an empty rectangle.
QRectF AgendaDayGrid::blockRect(const QString &bookingId) const {
  for (const AgendaGridItem &item : items_) {
    if (item.kind == AgendaGridItem::Kind::booking &&
        input_.bookings.at(item.booking).id == bookingId) {
      return item.rect;
    }
  }
  return {};
}

QRectF AgendaDayGrid::ghostRectFor(const GhostTarget &target) const {
  const QRectF column = columnRect(target.column);
  return {column.left() + ghostInset, column.top() + target.ghost.top,
          column.width() - 2 * ghostInset, target.ghost.height};
}

std::optional<QRectF> AgendaDayGrid::nowLabelRect() const {
  if (!nowTop_ || kind_ == Kind::phone) {
    return std::nullopt;
  }
  // Over the time axis, ending where the columns begin: inside the first column it would
  // cover the time of the block in play there.
  const QFontMetricsF metrics(theme::font(theme::TextStyle::labelSmall));
  const QString label = AgendaDayModel::formatTimeOfDay(now_.toLocalTime().time());
  // The 8 extra pixels leave 4 on each side of the centred text.
  const double width = metrics.horizontalAdvance(label) + 8;
  const double height = metrics.height() + 2;
  const double lineY = bandTop() + *nowTop_;
  // With the line at 200 and a height of 16, the label spans 183 to 199 and ends where the
  // two-pixel line begins.
  return QRectF(columnsLeft() - width - 1, lineY - height - 1, width, height);
}

// Where the ghost is drawn at this moment. During a glide each side is a mix of start and target:
// from a left of 100 to one of 300, a value of 0.5 gives 200. The value is already eased, so the
// mix itself is linear. The target is worked out anew at each call, so a resize during the glide
// still ends in the right place.
std::optional<QRectF> AgendaDayGrid::ghostRect() const {
  if (!ghost_) {
    return std::nullopt;
  }
  const QRectF target = ghostRectFor(*ghost_);
  if (!ghostFrom_ || ghostMove_->state() == QAbstractAnimation::Stopped) {
    return target;
  }
  const double t = ghostMove_->currentValue().toDouble();
  const QRectF &from = *ghostFrom_;
  return QRectF(from.left() + (target.left() - from.left()) * t,
                from.top() + (target.top() - from.top()) * t,
                from.width() + (target.width() - from.width()) * t,
                from.height() + (target.height() - from.height()) * t);
}

// Takes the first court for which the model builds a ghost, so at most one is shown. A first ghost
// appears in place, a changed one glides, and an unchanged one lets a glide under way go on.
void AgendaDayGrid::updateGhost() {
  std::optional<GhostTarget> next;
  for (int c = 0; c < input_.courts.size() && !next; ++c) {
    if (auto ghost = model_.buildGhost(input_.preview, input_.courts.at(c).id)) {
      next = GhostTarget{c, *ghost};
    }
  }
  if (!next) {
    ghost_.reset();
    ghostFrom_.reset();
    ghostMove_->stop();
    ghostDash_->stop();
    return;
  }
  const bool changed = !ghost_ || ghost_->column != next->column || !(ghost_->ghost == next->ghost);
  if (ghost_ && changed) {
    // The ghost glides from where it is drawn now, also when a move is under way.
    ghostFrom_ = ghostRect();
    // Follows the line above, because ghostRect() reads ghost_: assigned earlier, the glide would
    // begin at its target.
    ghost_ = next;
    // start() does nothing on a running animation, so a glide under way is stopped first to begin
    // again from 0.
    ghostMove_->stop();
    ghostMove_->start();
  } else {
    ghost_ = next;
  }
  // Left alone while running, so that a new input does not make the dashes jump back.
  if (ghostDash_->state() != QAbstractAnimation::Running) {
    ghostDash_->start();
  }
}

// Column widths follow the widget's width, so the items are placed anew and both layers dropped.
void AgendaDayGrid::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutItems();
}

// Searches from the back, because later blocks are painted over earlier ones and the upper one
// should take the tap. Gaps are skipped: a tap on one is handled as a tap on free time. The
// pointer is good until the next layoutItems().
const AgendaGridItem *AgendaDayGrid::itemAt(const QPointF &point) const {
  for (auto it = items_.crbegin(); it != items_.crend(); ++it) {
    if (it->kind == AgendaGridItem::Kind::booking && it->rect.contains(point)) {
      return &*it;
    }
  }
  return nullptr;
}

void AgendaDayGrid::mousePressEvent(QMouseEvent *event) {
  // Pressing another button while the left one is held clears the flag, which calls the tap off.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

// The place of the release decides, not that of the press. A tap on the header, the axis or below
// the hours does nothing, one on a block opens its booking, and one on free time reports the court
// and the time.
void AgendaDayGrid::mouseReleaseEvent(QMouseEvent *event) {
  if (!pressed_ || event->button() != Qt::LeftButton || model_.isEmpty()) {
    return;
  }
  pressed_ = false;
  const QPointF point = event->position();
  const int column = columnAt(point.x());
  if (column < 0 || point.y() < bandTop() || point.y() > columnRect(column).bottom()) {
    return;
  }
  if (const AgendaGridItem *block = itemAt(point)) {
    if (onOpen_) {
      onOpen_(input_.bookings.at(block->booking));
    }
    return;
  }
  // Turns the point into a height within the hours, as the model counts it. A tap in the strip
  // above the first hour is held to it: 3 pixels below bandTop() with a topInset of 8 gives -5,
  // taken as 0.
  const double y =
      std::clamp(point.y() - bandTop() - model_.metrics().topInset, 0.0, model_.bodyHeight());
  // Needed although no block was hit, because blocks stand 3 pixels in from the column's edges: a
  // tap in that narrow strip beside a booking is still on taken time.
  if (model_.occupied(byColumn_.at(column), y)) {
    return;
  }
  if (onFreeSlotTap_) {
    onFreeSlotTap_(input_.courts.at(column).id, model_.timeAtY(y));
  }
}

void AgendaDayGrid::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  const qreal ratio = painter.device()->devicePixelRatioF();
  const QRect exposed = event->rect();
  // Comes before the check for an empty model, so the header and its court pills show even when
  // there are no hours to draw.
  drawLayer(painter, layer(baseLayer_, ratio, &AgendaDayGrid::paintBase), exposed);
  if (model_.isEmpty()) {
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The ghost lies between the gaps and the blocks, so the blocks are a layer of their own.
  if (const auto ghost = ghostRect(); ghost && ghostBounds(*ghost).intersects(exposed)) {
    paintGhost(painter, *ghost);
  }
  drawLayer(painter, layer(blocksLayer_, ratio, &AgendaDayGrid::paintBlocks), exposed);
  // Last, so that the line runs over the blocks and the ghost.
  paintNow(painter);
}

// Gives back the cached picture and paints it anew when its size or pixel ratio no longer fits. A
// dropped layer is a null pixmap, whose size of zero does not fit a visible widget. At a ratio of
// 1.5, a widget of 400 by 900 gets 600 by 1350 pixels.
const QPixmap &AgendaDayGrid::layer(QPixmap &cache, qreal ratio,
                                    void (AgendaDayGrid::*paint)(QPainter &) const) {
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (cache.size() != pixels || cache.devicePixelRatio() != ratio) {
    cache = QPixmap(pixels);
    // Set before painting, so that the paint methods draw in widget coordinates and still fill
    // every pixel of a dense screen.
    cache.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, and the blocks layer must be clear between its blocks
    // to let the ghost and the gaps show.
    cache.fill(Qt::transparent);
    QPainter painter(&cache);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    (this->*paint)(painter);
  }
  return cache;
}

void AgendaDayGrid::drawLayer(QPainter &painter, const QPixmap &layer, const QRect &exposed) {
  const qreal ratio = layer.devicePixelRatio();
  // The target is in widget coordinates and the source in the pixmap's pixels: an exposed area of
  // 100 by 50 at (10, 20) reads 200 by 100 pixels from (20, 40) at a ratio of 2. Copying just this
  // part keeps the frequent dash repaints small.
  painter.drawPixmap(QRectF(exposed), layer,
                     QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
}

void AgendaDayGrid::dropLayers() {
  baseLayer_ = QPixmap();
  blocksLayer_ = QPixmap();
}

// The court pills, the bands, hour lines and labels, and the free gaps: all that lies under the
// ghost.
void AgendaDayGrid::paintBase(QPainter &painter) const {
  const bool compact = kind_ == Kind::phone;
  const AgendaGridMetrics &metrics = model_.metrics();
  const double inset = metrics.topInset;
  const double body = model_.bodyHeight();
  const double left = columnsLeft();
  const double right = width() - sideMargin_;
  const double top = bandTop();

  // The court pills.
  painter.fillRect(QRectF(0, 0, width(), headerHeight()), QColor::fromRgba(gridHeader));
  painter.fillRect(QRectF(0, headerHeight() - 1, width(), 1), QColor::fromRgba(gridLine));
  QFont pillFont =
      theme::font(compact ? theme::TextStyle::labelSmall : theme::TextStyle::labelMedium);
  pillFont.setBold(true);
  painter.setFont(pillFont);
  const QFontMetricsF pillMetrics(pillFont);
  for (int c = 0; c < input_.courts.size(); ++c) {
    const QRectF column = columnRect(c);
    const double pillHeight = pillMetrics.height() + (compact ? 6 : 10);
    const QString name = input_.courts.at(c).name;
    // The pill is 20 wider than its text, so taking off 28 leaves 4 pixels free on each side: a
    // column of 100 allows 72 of text and a pill of 92. Under 28 the result is negative, which the
    // elision below holds to 0.
    const double textWidth = std::min(pillMetrics.horizontalAdvance(name), column.width() - 28);
    const QRectF pill((column.left() + column.right()) / 2 - textWidth / 2 - 10,
                      (headerHeight() - pillHeight) / 2, textWidth + 20, pillHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(paletteColor(c));
    painter.drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    painter.setPen(QColor::fromRgba(onCourtPill));
    painter.drawText(pill, Qt::AlignCenter,
                     pillMetrics.elidedText(name, Qt::ElideRight, std::max(0.0, textWidth)));
  }
  if (model_.isEmpty()) {
    return;
  }

  // Bands, hour lines and labels.
  painter.setPen(Qt::NoPen);
  // Every second hour is shaded, starting with the first.
  for (int i = 0; i < model_.range().hours(); i += 2) {
    painter.fillRect(
        QRectF(left, top + inset + i * metrics.hourHeight, right - left, metrics.hourHeight),
        QColor::fromRgba(gridBand));
  }
  // One line more than there are hours, so that the last hour is closed at its foot; the labels
  // below stop one earlier.
  for (int j = 0; j <= model_.range().hours(); ++j) {
    painter.fillRect(QRectF(left, top + inset + j * metrics.hourHeight, right - left, 1),
                     QColor::fromRgba(gridLine));
  }
  const QFont axisFont = theme::font(theme::TextStyle::labelSmall);
  painter.setFont(axisFont);
  painter.setPen(QColor::fromRgba(gridAxisText));
  const double labelHeight = QFontMetricsF(axisFont).height();
  for (int i = 0; i < model_.range().hours(); ++i) {
    // Raised by 6 pixels, so the number stands beside its hour line and not under it.
    painter.drawText(QRectF(sideMargin_, top + i * metrics.hourHeight + inset - 6,
                            metrics.gutterWidth - 6, labelHeight),
                     Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("%1").arg(model_.startHour() + i, 2, 10, QLatin1Char('0')));
  }
  // Starts at 1, as these lines part neighbouring columns and the first has none on its left.
  for (int c = 1; c < input_.courts.size(); ++c) {
    painter.fillRect(QRectF(columnRect(c).left(), top, 1, body + inset),
                     QColor::fromRgba(gridLine));
  }

  // Free gaps.
  const AgendaDashedBorder gapBorder{.color = QColor::fromRgba(freeGap),
                                     .dashOffset = 0,
                                     .hasConflict = false,
                                     .strokeWidth = 1.5,
                                     .opacity = 0.45,
                                     .radius = compact ? 7.0 : 8.0};
  const QFont gapFont = theme::font(theme::TextStyle::labelMedium);
  const QFont plusFont = materialIconFont(compact ? 16 : 18);
  const QString plus = materialIconText(QStringLiteral("add"));
  const QString libre = QStringLiteral("Libre");
  const double libreWidth = QFontMetricsF(gapFont).horizontalAdvance(libre);
  for (const AgendaGridItem &item : items_) {
    if (item.kind != AgendaGridItem::Kind::freeGap) {
      continue;
    }
    gapBorder.paint(painter, item.rect);
    painter.setPen(QColor::fromRgba(freeGap));
    // Phone columns get the plus sign alone, without the word.
    if (compact) {
      painter.setFont(plusFont);
      painter.drawText(item.rect, Qt::AlignCenter, plus);
      continue;
    }
    const double iconWidth = 20;
    // Icon, a space of 2 and the word are centred as one piece: with a word of 34 the total is 56,
    // and the icon starts 28 left of the centre.
    const double total = iconWidth + 2 + libreWidth;
    const QPointF centre = item.rect.center();
    painter.setFont(plusFont);
    painter.drawText(QRectF(centre.x() - total / 2, item.rect.top(), iconWidth, item.rect.height()),
                     Qt::AlignCenter, plus);
    painter.setFont(gapFont);
    painter.drawText(QRectF(centre.x() - total / 2 + iconWidth + 2, item.rect.top(), libreWidth + 2,
                            item.rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, libre);
  }
}

// The area the ghost may touch, used to skip painting it when the exposed part lies elsewhere. It
// must cover all that paintGhost() draws, or pieces of the ghost would be missing after a partial
// repaint.
QRect AgendaDayGrid::ghostBounds(const QRectF &ghost) const {
  // The outline's stroke, and the label's row, which may be wider than a narrow column.
  QFont title = theme::font(theme::TextStyle::labelMedium);
  title.setBold(true);
  const QFontMetricsF titleMetrics(title);
  const double rowWidth = 18 + titleMetrics.horizontalAdvance(QStringLiteral("Nueva reserva"));
  // Ends 18 beyond the row because the title's rectangle starts after the icon yet is as wide as
  // the whole row in the stacked layout.
  const QRectF row(ghost.center().x() - rowWidth / 2, ghost.top(), rowWidth + 18,
                   std::max(ghost.height(), 2 * titleMetrics.height()));
  return ghost.adjusted(-2, -2, 2, 2).united(row).toAlignedRect();
}

namespace {

// Where the ghost's two labels go: "Nueva reserva" with its icon and the time it spans, one
// above the other where the ghost has the height for both, else side by side on one line, the
// title giving way first, so that a short booking still says when it is.
struct GhostLabels {
  QRectF iconRect;
  QRectF titleRect;
  QString title;
  QRectF timeRect;
  QString time;
};

// Works from the rectangle drawn at the moment, so the labels may change between the two layouts
// while the ghost glides to another size.
GhostLabels layOutGhostLabels(const QRectF &ghost, const QString &span) {
  QFont titleFont = theme::font(theme::TextStyle::labelMedium);
  titleFont.setBold(true);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF timeMetrics(theme::font(theme::TextStyle::labelSmall));
  const QString label = QStringLiteral("Nueva reserva");
  constexpr double iconWidth = 18;
  const double lineHeight = titleMetrics.height();
  GhostLabels laid;
  // With a title line of 16 and a time line of 14, a ghost of 34 or more stacks them.
  if (ghost.height() >= lineHeight + timeMetrics.height() + 4) {
    const double rowWidth =
        iconWidth + std::min(titleMetrics.horizontalAdvance(label), ghost.width() - iconWidth);
    const double x = ghost.center().x() - rowWidth / 2;
    // The title's line ends at the ghost's centre and the time's line begins there.
    const double rowTop = ghost.center().y() - lineHeight;
    laid.iconRect = QRectF(x, rowTop, 16, lineHeight);
    laid.titleRect = QRectF(x + iconWidth, rowTop, rowWidth, lineHeight);
    laid.title = titleMetrics.elidedText(label, Qt::ElideRight, ghost.width() - iconWidth);
    laid.timeRect = QRectF(ghost.left(), ghost.center().y(), ghost.width(), lineHeight);
    laid.time = timeMetrics.elidedText(span, Qt::ElideRight, ghost.width());
    return laid;
  }
  constexpr double gap = 6;
  const double inner = std::max(0.0, ghost.width() - 8);
  // The time is cut to size before the title, so it has first claim on the width. In a ghost of
  // 150, inner is 142; a time of 70 then leaves the title 142 - 18 - 70 - 6 = 48.
  laid.time = timeMetrics.elidedText(span, Qt::ElideRight, std::max(0.0, inner - iconWidth));
  const double timeWidth = timeMetrics.horizontalAdvance(laid.time);
  laid.title = titleMetrics.elidedText(label, Qt::ElideRight,
                                       std::max(0.0, inner - iconWidth - timeWidth - gap));
  const double titleWidth = laid.title.isEmpty() ? 0 : titleMetrics.horizontalAdvance(laid.title);
  // The gap is dropped together with an empty title, so that the icon and the time stay close and
  // centred.
  const double rowWidth = iconWidth + titleWidth + (laid.title.isEmpty() ? 0 : gap) + timeWidth;
  const double x = ghost.center().x() - rowWidth / 2;
  const double rowTop = ghost.center().y() - lineHeight / 2;
  laid.iconRect = QRectF(x, rowTop, 16, lineHeight);
  laid.titleRect = QRectF(x + iconWidth, rowTop, titleWidth, lineHeight);
  laid.timeRect = QRectF(x + rowWidth - timeWidth, rowTop, timeWidth + 1, lineHeight);
  return laid;
}

} // namespace

// The two texts as they are drawn, shortened where the ghost is narrow, because they come from the
// same layout as in paintGhost(). The list is empty without a ghost.
QStringList AgendaDayGrid::ghostLabels() const {
  const std::optional<QRectF> ghost = ghostRect();
  if (!ghost) {
    return {};
  }
  const GhostLabels laid = layOutGhostLabels(
      *ghost, ghost_->ghost.startLabel + QStringLiteral(" – ") + ghost_->ghost.endLabel);
  return {laid.title, laid.time};
}

// Reads ghost_ without a check, so it may be called just while there is one; paintEvent() ensures
// this by passing a rectangle from ghostRect().
void AgendaDayGrid::paintGhost(QPainter &painter, const QRectF &ghostArea) const {
  const std::optional<QRectF> ghost = ghostArea;
  {
    const QRgb rgb = ghost_->ghost.hasConflict ? ghostConflict : ghostFree;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(rgb, ghost_->ghost.hasConflict ? 0.08 : 0.06));
    painter.drawRoundedRect(*ghost, 8, 8);
    // Without an opacity of its own the border picks 0.5 for a conflict and 0.4 otherwise. The
    // dash offset grows with the running animation, which is what makes the outline move.
    AgendaDashedBorder{.color = QColor::fromRgba(rgb),
                       .dashOffset = ghostDashRun * ghostDash_->currentValue().toDouble(),
                       .hasConflict = ghost_->ghost.hasConflict,
                       .strokeWidth = 2,
                       .opacity = std::nullopt,
                       .radius = 8}
        .paint(painter, *ghost);
    painter.setPen(QColor::fromRgba(rgb));
    QFont title = theme::font(theme::TextStyle::labelMedium);
    title.setBold(true);
    const GhostLabels laid = layOutGhostLabels(
        *ghost, ghost_->ghost.startLabel + QStringLiteral(" – ") + ghost_->ghost.endLabel);
    painter.setFont(materialIconFont(16));
    painter.drawText(laid.iconRect, Qt::AlignCenter,
                     materialIconText(QStringLiteral("add_circle_outline")));
    painter.setFont(title);
    painter.drawText(laid.titleRect, Qt::AlignLeft | Qt::AlignVCenter, laid.title);
    painter.setFont(theme::font(theme::TextStyle::labelSmall));
    painter.drawText(laid.timeRect, Qt::AlignHCenter | Qt::AlignVCenter, laid.time);
  }
}

// Draws each block in one of three looks: tournament, in play or plain. The tournament look is
// tested first, so a tournament booking keeps it while it is being played and gets no "EN JUEGO"
// line.
void AgendaDayGrid::paintBlocks(QPainter &painter) const {
  const bool compact = kind_ == Kind::phone;
  // Blocks.
  QFont titleFont =
      theme::font(compact ? theme::TextStyle::labelSmall : theme::TextStyle::labelMedium);
  titleFont.setBold(true);
  const QFont timeFont = theme::font(theme::TextStyle::labelSmall);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF timeMetrics(timeFont);
  for (const AgendaGridItem &item : items_) {
    if (item.kind != AgendaGridItem::Kind::booking) {
      continue;
    }
    const BookingOut &booking = input_.bookings.at(item.booking);
    const bool tournament = booking.tournamentId.has_value();
    const bool inPlayNow = !tournament && booking.isInProgress(now_);
    // The input may name a palette position for each column, so a court can keep its colour when
    // fewer columns are shown. A column beyond that list uses its own number.
    const QColor courtColor = paletteColor(item.column < input_.colorPositions.size()
                                               ? input_.colorPositions.at(item.column)
                                               : item.column);
    QColor accent = courtColor;
    QColor titleColor = QColor::fromRgba(blockTitle);
    QColor timeColor = QColor::fromRgba(blockTime);
    const QRectF rect = item.rect;
    painter.setPen(Qt::NoPen);
    if (tournament) {
      QLinearGradient fill(rect.topLeft(), rect.bottomRight());
      fill.setColorAt(0, QColor::fromRgba(tournamentFillFrom));
      fill.setColorAt(1, QColor::fromRgba(tournamentFillTo));
      painter.setBrush(fill);
      painter.setPen(QPen(withAlpha(tournamentAccent, 0.55), 1));
      accent = QColor::fromRgba(tournamentAccent);
      titleColor = QColor::fromRgba(theme::bookings::tournamentTitle);
      timeColor = QColor::fromRgba(tournamentTime);
    } else if (inPlayNow) {
      painter.setBrush(withAlpha(inPlay, 0.1));
      painter.setPen(QPen(withAlpha(inPlay, compact ? 0.5 : 0.55), 1));
      accent = QColor::fromRgba(inPlay);
      timeColor = accent;
    } else {
      // The shadow is painted before the fill, 2 pixels lower, so just its lower rim shows below
      // the block.
      if (!compact) {
        QColor shadow = courtColor;
        shadow.setAlphaF(0.08f);
        painter.setBrush(shadow);
        painter.drawRoundedRect(rect.translated(0, 2), 8, 8);
      }
      painter.setBrush(QColor::fromRgba(blockFill));
      QColor border = courtColor;
      border.setAlphaF(0.35f);
      painter.setPen(QPen(border, 1));
    }
    // Half a pixel inwards puts the one-pixel outline on pixel centres, which keeps it sharp and
    // within the block.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawRoundedRect(
        QRectF(rect.left() + 1, rect.top() + 4, accentWidth, std::max(0.0, rect.height() - 8)), 1.5,
        1.5);

    // The clip keeps text lines inside a block too short for them, and restore() lifts it again so
    // that the next block is not cut by this one.
    painter.save();
    painter.setClipRect(rect.adjusted(0, 0, 0, 0));
    const double textLeft = rect.left() + accentWidth + 7;
    // Leaves 6 pixels on the right, and 14 more for the trophy icon on a phone: a block of 100
    // starts its text at 10 and has 84 for it, or 70 with the icon.
    const double textWidth =
        std::max(0.0, rect.right() - 6 - textLeft - (compact && tournament ? 14 : 0));
    // Below 34 pixels the upper space shrinks from 5 to 2, to fit more of the text.
    double y = rect.top() + (rect.height() < 34 ? 2 : 5);
    if (inPlayNow) {
      painter.setFont(timeFont);
      painter.setPen(QColor::fromRgba(inPlay));
      painter.drawText(QRectF(textLeft, y, textWidth, timeMetrics.height()), Qt::AlignLeft,
                       compact ? QStringLiteral("EN JUEGO") : QStringLiteral("● EN JUEGO"));
      y += timeMetrics.height();
    }
    // On the desktop the trophy is part of the title; on a phone it is an icon in the corner, so
    // the title goes without.
    const QString title = agendaBookingTitle(booking, !compact);
    painter.setFont(titleFont);
    painter.setPen(titleColor);
    painter.drawText(QRectF(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft,
                     titleMetrics.elidedText(title, Qt::ElideRight, textWidth));
    y += titleMetrics.height();
    // On a phone the "EN JUEGO" line takes the place of the time; the desktop shows both.
    if (!(compact && inPlayNow)) {
      const QString time = compact ? agendaLocalTime(booking.startsAt) : agendaTimeSpan(booking);
      QColor faded = timeColor;
      faded.setAlphaF(0.7f);
      painter.setFont(timeFont);
      painter.setPen(faded);
      painter.drawText(QRectF(textLeft, y, textWidth, timeMetrics.height()), Qt::AlignLeft, time);
    }
    if (compact && tournament) {
      painter.setFont(materialIconFont(12));
      painter.setPen(QColor::fromRgba(tournamentAccent));
      painter.drawText(QRectF(rect.right() - 16, rect.top() + 2, 14, 14), Qt::AlignCenter,
                       materialIconText(QStringLiteral("emoji_events")));
    }
    painter.restore();
  }
}

void AgendaDayGrid::paintNow(QPainter &painter) const {
  if (!nowTop_) {
    return;
  }
  const double left = columnsLeft();
  const double right = width() - sideMargin_;
  const double top = bandTop();
  {
    const double lineY = top + *nowTop_;
    const QColor red = QColor::fromRgba(nowLine);
    // Two pixels tall with lineY in the middle, where the dot at the start of the columns is
    // centred too.
    painter.fillRect(QRectF(left, lineY - 1, right - left, 2), red);
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawEllipse(QPointF(left, lineY), 4, 4);
    if (const auto pill = nowLabelRect()) {
      // Filled with the brush set for the dot, so it has to come before the pen changes for the
      // text.
      painter.drawRoundedRect(*pill, pill->height() / 2, pill->height() / 2);
      painter.setFont(theme::font(theme::TextStyle::labelSmall));
      painter.setPen(QColor::fromRgba(onNowLine));
      // Must be the same text that nowLabelRect() measured, or it would not fit the pill.
      const QString label = AgendaDayModel::formatTimeOfDay(now_.toLocalTime().time());
      painter.drawText(*pill, Qt::AlignCenter, label);
    }
  }
}

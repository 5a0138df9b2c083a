/*
 * Paints a tournament's days and courts as columns over an hour axis and turns presses into
 * callbacks. setInput() stores the data and layOut() derives columns_ and blocks_ from it;
 * painting, hit testing and accessibility all read those two lists, so whatever changes the input,
 * the margin or the size must run layOut() again. The preview of the slot being set up is kept
 * apart: moveGhost() compares its target with what is shown and lets one animation slide it while
 * another moves its dashes.
 */
#include "screens/tournaments/agenda/tournament_agenda_grid.h"

#include "core/format/date_format.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "models/round_labels.h"
#include "screens/common/agenda_hours.h"
#include "screens/common/court_time.h"
#include "screens/tournaments/agenda/agenda_block_label.h"
#include "widgets/painted_parts_accessible.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace {

using namespace tournament_grid;

constexpr double courtsRowHeight = 34;
constexpr double dayCaptionHeight = 22;
constexpr double radius = 8;
constexpr double padding = 6;
// The brand green of the slot being set up.
constexpr QRgb ghostGreen = theme::colors::primary;

// Replaces the colour's own alpha and does not multiply with it.
QColor withAlpha(QRgb rgb, double alpha) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(float(alpha));
  return color;
}

// Shared by layOut(), which breaks the label into lines, and paintBlock(), which draws them: with
// different fonts the measured lines would no longer fit.
QFont blockLabelFont() {
  QFont bold = theme::font(theme::TextStyle::labelMedium);
  bold.setWeight(QFont::Bold);
  return bold;
}

// Both layOut() and paintBlock() take this plus a gap of 4 off the first label line, 18 in all, to
// keep the text clear of the icon.
constexpr double blockIconSize = 14;

QString courtNameOf(const QList<CourtOut> &courts, int index) {
  return index >= 0 && index < courts.size() ? courts.at(index).name : QString();
}

} // namespace

TournamentAgendaGrid::TournamentAgendaGrid(QWidget *parent)
    : QWidget(parent), march_(new QVariantAnimation(this)), slide_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("tournamentAgendaGrid"));
  setAccessibleName(QStringLiteral("Grilla de partidos"));
  // Without tracking, move events come only while a button is held, and the pointer would not
  // change on hover.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  installPaintedPartsAccessibility<TournamentAgendaGrid>();
  // The preview's dashes march round it for as long as it is shown.
  march_->setStartValue(0.0);
  march_->setEndValue(1.0);
  march_->setDuration(3000);
  // -1 loops without end, so moveGhost() has to stop it when there is no preview.
  march_->setLoopCount(-1);
  connect(march_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  slide_->setDuration(220);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  slide_->setStartValue(0.0);
  slide_->setEndValue(1.0);
  // Each step blends position and size separately: halfway from a left of 100 to one of 200, the
  // preview is drawn at 150.
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    const double t = value.toDouble();
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    ghostShown_ = QRectF(
        QPointF(mix(ghostFrom_.left(), ghostTo_.left()), mix(ghostFrom_.top(), ghostTo_.top())),
        QSizeF(mix(ghostFrom_.width(), ghostTo_.width()),
               mix(ghostFrom_.height(), ghostTo_.height())));
    update();
  });
}

TournamentAgendaGrid::~TournamentAgendaGrid() = default;

// The input has to be stored first, since the heights are computed from it. A new height may cause
// a resize that lays out by itself, but an equal one does not, hence the explicit layOut().
void TournamentAgendaGrid::setInput(TournamentAgendaGridInput input) {
  input_ = std::move(input);
  setFixedHeight(int(std::ceil(headerHeight() + bodyHeight() + bottomPadding)));
  layOut();
  updateGeometry();
  update();
}

void TournamentAgendaGrid::setOnTapEmpty(
    std::function<void(const QString &, const QTime &, const QDate &)> onTap) {
  onTapEmpty_ = std::move(onTap);
  // Drops a hand left from the earlier handler; the next mouse move decides the pointer again.
  setCursor(Qt::ArrowCursor);
}

void TournamentAgendaGrid::setOnTapSlot(std::function<void(const TournamentSlotOut &)> onTap) {
  onTapSlot_ = std::move(onTap);
}

void TournamentAgendaGrid::setSideMargin(int margin) {
  sideMargin_ = margin;
  layOut();
  update();
}

// 34 for a single day, 34 + 22 = 56 when several days need captions above the courts.
double TournamentAgendaGrid::headerHeight() const {
  return courtsRowHeight + (input_.days.size() > 1 ? dayCaptionHeight : 0);
}

double TournamentAgendaGrid::bodyTop() const {
  return headerHeight();
}

// An end hour at or before the start gives 0, which layOut() takes as nothing to place.
double TournamentAgendaGrid::bodyHeight() const {
  return std::max(0, input_.endHour - input_.startHour) * hourHeight;
}

QSize TournamentAgendaGrid::sizeHint() const {
  return {640, int(std::ceil(headerHeight() + bodyHeight() + bottomPadding))};
}

QSize TournamentAgendaGrid::minimumSizeHint() const {
  return {int(2 * sideMargin_ + axisWidth + 80), sizeHint().height()};
}

void TournamentAgendaGrid::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layOut();
}

// A linear search over the laid-out columns, so the answer is only as fresh as the last layOut().
// ghostRect() relies on the empty result for a day or court that is not shown.
QRectF TournamentAgendaGrid::columnRect(const QDate &day, const QString &courtId) const {
  for (const Column &column : columns_) {
    if (column.day == day && input_.courts.at(column.court).id == courtId) {
      return column.rect;
    }
  }
  return {};
}

// Clearing the lists invalidates any pointer that blockAt() or columnAt() returned earlier.
void TournamentAgendaGrid::layOut() {
  columns_.clear();
  blocks_.clear();
  const double left = sideMargin_ + axisWidth;
  const double width = std::max(0.0, double(this->width()) - sideMargin_ - left);
  const qsizetype dayCount = input_.days.size();
  const qsizetype courtCount = input_.courts.size();
  if (dayCount == 0 || courtCount == 0 || bodyHeight() <= 0) {
    // With no columns the preview finds no target, so this call hides it and stops its animations.
    moveGhost();
    return;
  }
  const QFontMetricsF labelMetrics(blockLabelFont());
  const double timesHeight = QFontMetricsF(theme::font(theme::TextStyle::labelSmall)).height();
  // Days share the width equally and courts share each day: 600 wide with 2 days and 3 courts
  // gives days of 300 and columns of 100, so the second day's third court starts at left + 500.
  const double dayWidth = width / double(dayCount);
  const double columnWidth = dayWidth / double(courtCount);
  const double top = bodyTop();
  for (qsizetype d = 0; d < dayCount; ++d) {
    for (qsizetype c = 0; c < courtCount; ++c) {
      columns_ << Column{input_.days.at(d), int(c),
                         QRectF(left + double(d) * dayWidth + double(c) * columnWidth, top,
                                columnWidth, bodyHeight())};
    }
  }
  for (qsizetype i = 0; i < input_.placed.size(); ++i) {
    const TournamentSlotOut &slot = input_.placed.at(i);
    // The day is the local one: a start at 00:30 UTC on the 5th falls on the 4th where local time
    // is UTC-3.
    const QDate day = slot.startsAt.toLocalTime().date();
    for (const Column &column : columns_) {
      // A slot whose day or court has no column gets no block. Positions in blocks_ can therefore
      // differ from those in input_.placed, which is why Block keeps the slot's index.
      if (column.day != day || input_.courts.at(column.court).id != slot.courtId) {
        continue;
      }
      const Span span = blockSpan(slot, input_.startHour, bodyHeight());
      const QRectF rect(column.rect.left() + blockInset, top + span.top,
                        column.rect.width() - 2 * blockInset, span.height);
      const QString label = friendlyRoundLabel(slot.tournamentRoundLabel);
      // The times keep their line under the label whenever the block has room for both.
      const double innerHeight = rect.height() - 2 * padding + 2;
      // The text starts 4 below the block's top and leaves 6 at the bottom, hence the + 2 above. A
      // block 60 high has 50 inside; with times of 14 and label lines of 16, (50 - 14) / 16 is cut
      // to 2 lines. A block too low for even one still gets one, through the max below.
      const int labelRoom = int((innerHeight - timesHeight) / labelMetrics.height());
      const double innerWidth = rect.width() - 2 * padding;
      blocks_ << Block{int(i), column.court, rect,
                       label + QStringLiteral(", ") + blockTimesText(slot) + QStringLiteral(", ") +
                           courtNameOf(input_.courts, column.court) + QStringLiteral(", ") +
                           formatDate(day, QStringLiteral("EEE dd/MM")),
                       blockLabelLines(label, labelMetrics, innerWidth - blockIconSize - 4,
                                       innerWidth, std::max(1, labelRoom))};
    }
  }
  // Must follow the loops, because the preview's target is looked up in columns_.
  moveGhost();
}

std::optional<QRectF> TournamentAgendaGrid::ghostRect() const {
  if (!input_.ghost) {
    return std::nullopt;
  }
  const QRectF column = columnRect(input_.ghost->day, input_.ghost->courtId);
  if (column.isEmpty()) {
    return std::nullopt;
  }
  const Span span = ghostSpan(*input_.ghost, input_.startHour, bodyHeight());
  return QRectF(column.left() + ghostInset, bodyTop() + span.top, column.width() - 2 * ghostInset,
                span.height);
}

// Brings the drawn preview towards ghostRect(): it vanishes without a target, appears at once when
// nothing was shown, and slides otherwise.
void TournamentAgendaGrid::moveGhost() {
  const std::optional<QRectF> target = ghostRect();
  if (!target) {
    ghostShown_.reset();
    march_->stop();
    slide_->stop();
    return;
  }
  // Started only when idle, so that a new layout does not set the dashes back to their first
  // position.
  if (march_->state() != QAbstractAnimation::Running) {
    march_->start();
  }
  // A first appearance has nowhere to slide from, and a hidden widget has nobody watching, so both
  // jump to the target.
  if (!ghostShown_ || !isVisible()) {
    ghostShown_ = target;
    return;
  }
  // A repeated layout with the same target lets the slide go on; restarting it each time would
  // keep delaying the arrival.
  if (*target == ghostTo_ && slide_->state() == QAbstractAnimation::Running) {
    return;
  }
  // Starts from where the preview is drawn now, so a change of target halfway through a slide
  // causes no jump.
  ghostFrom_ = *ghostShown_;
  ghostTo_ = *target;
  // start() does nothing on a running animation, so it is stopped first to begin again from 0.
  slide_->stop();
  slide_->start();
}

// Searches backwards because paintEvent() draws the list forwards: where blocks overlap, the one
// on top gets the press.
const TournamentAgendaGrid::Block *TournamentAgendaGrid::blockAt(const QPointF &point) const {
  for (qsizetype i = blocks_.size() - 1; i >= 0; --i) {
    if (blocks_.at(i).rect.contains(point)) {
      return &blocks_.at(i);
    }
  }
  return nullptr;
}

const TournamentAgendaGrid::Column *TournamentAgendaGrid::columnAt(const QPointF &point) const {
  for (const Column &column : columns_) {
    if (column.rect.contains(point)) {
      return &column;
    }
  }
  return nullptr;
}

void TournamentAgendaGrid::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPointF point = event->position();
  // Blocks are tested before columns, as they lie over them. The press ends here even without a
  // handler, so it never places a new match under an existing one.
  if (const Block *block = blockAt(point)) {
    if (onTapSlot_) {
      onTapSlot_(input_.placed.at(block->slot));
    }
    return;
  }
  if (const Column *column = columnAt(point); column && onTapEmpty_) {
    // The height is measured from the column's top, which stands for startHour, so the header is
    // not counted.
    onTapEmpty_(input_.courts.at(column->court).id,
                timeAtY(input_.startHour, point.y() - column->rect.top()), column->day);
  }
}

void TournamentAgendaGrid::mouseMoveEvent(QMouseEvent *event) {
  const QPointF point = event->position();
  const bool clickable = blockAt(point) || (onTapEmpty_ && columnAt(point));
  setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

// Later parts cover earlier ones: the preview goes over the hour lines but under the placed
// matches.
void TournamentAgendaGrid::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintHeader(p);
  paintAxisAndLines(p);
  paintGhost(p);
  for (const Block &block : blocks_) {
    paintBlock(p, block);
  }
}

void TournamentAgendaGrid::paintHeader(QPainter &p) const {
  const double top = input_.days.size() > 1 ? dayCaptionHeight : 0;
  const QFont caption = theme::font(theme::TextStyle::labelLarge);
  const QFont courtFont = theme::font(theme::TextStyle::labelMedium);
  for (const Column &column : columns_) {
    // The caption is drawn once per day, from its first court's column, and spans all the day's
    // courts: 3 columns of 100 make a box of 300.
    if (column.court == 0 && input_.days.size() > 1) {
      const double dayWidth = column.rect.width() * double(input_.courts.size());
      p.setFont(caption);
      p.setPen(theme::color(theme::colors::onSurface));
      p.drawText(QRectF(column.rect.left(), 0, dayWidth, dayCaptionHeight), Qt::AlignCenter,
                 capitalizeFirst(formatDate(column.day, QStringLiteral("EEE dd"))));
    }
    // The colour follows the court's position in the input, as it does in paintBlock(), so header
    // and blocks match.
    const QColor color = QColor::fromRgba(agendaCourtColor(column.court));
    const QRectF cell(column.rect.left(), top, column.rect.width(), courtsRowHeight);
    p.setFont(courtFont);
    const QFontMetricsF metrics(courtFont);
    const double dot = 6;
    const double gap = 3;
    const QString name = courtHeaderName(column.court, cell.width());
    const double textWidth = metrics.horizontalAdvance(name);
    // Centres dot, gap and name as one group: in a cell from 0 to 100 with a name 41 wide, the
    // group is 50, so the dot starts at 25 and the name at 34.
    const double x = cell.center().x() - (dot + gap + textWidth) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The strip below takes 3 of the 34, so dot and name are centred in the upper 31: 34 / 2 - 1.5
    // = 15.5.
    p.drawEllipse(QRectF(x, cell.center().y() - dot / 2 - 1.5, dot, dot));
    p.setPen(theme::color(theme::colors::onSurface));
    p.drawText(QRectF(x + dot + gap, cell.top(), textWidth + 1, cell.height() - 3),
               Qt::AlignLeft | Qt::AlignVCenter, name);
    p.fillRect(QRectF(cell.left() + 2, cell.bottom() - 3, cell.width() - 4, 3), color);
  }
}

// The 6 and 3 repeat the dot and gap of paintHeader() and must change with them; a cell of 100
// leaves 83 for the name.
QString TournamentAgendaGrid::courtHeaderName(int court, double cellWidth) const {
  // The dot, its gap and a little air on the sides.
  return QFontMetricsF(theme::font(theme::TextStyle::labelMedium))
      .elidedText(courtNameOf(input_.courts, court), Qt::ElideRight, cellWidth - 6 - 3 - 8);
}

// The same cell that paintHeader() draws in. The index counts columns and not courts, and must be
// below courtHeaderCount().
QRectF TournamentAgendaGrid::courtHeaderRect(int index) const {
  const QRectF column = columns_.at(index).rect;
  return {column.left(), input_.days.size() > 1 ? dayCaptionHeight : 0, column.width(),
          courtsRowHeight};
}

QString TournamentAgendaGrid::courtHeaderText(int index) const {
  return courtHeaderName(columns_.at(index).court, columns_.at(index).rect.width());
}

void TournamentAgendaGrid::paintAxisAndLines(QPainter &p) const {
  const int hours = input_.endHour - input_.startHour;
  if (hours < 1 || columns_.isEmpty()) {
    return;
  }
  const double left = sideMargin_ + axisWidth;
  const double right = width() - sideMargin_;
  const double top = bodyTop();
  p.setFont(theme::font(theme::TextStyle::labelSmall));
  // One line per hour start and none at the end: 8 to 24 gives labels from 08:00 to 23:00.
  for (int i = 0; i < hours; ++i) {
    const double line = top + i * hourHeight;
    p.setPen(QPen(theme::color(theme::colors::outline), 1));
    p.drawLine(QPointF(left, line + 0.5), QPointF(right, line + 0.5));
    p.setPen(theme::color(theme::colors::secondaryText));
    p.drawText(QRectF(sideMargin_, line - 6, axisWidth - 4, 16), Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("%1:00").arg(input_.startHour + i, 2, 10, QLatin1Char('0')));
  }
  QColor divider = theme::color(theme::colors::outline);
  divider.setAlphaF(0.5f);
  p.setPen(QPen(divider, 1));
  for (const Column &column : columns_) {
    // The first court of each day is skipped, so these lines only part courts of the same day.
    if (column.court != 0) {
      p.drawLine(QPointF(column.rect.left() + 0.5, top),
                 QPointF(column.rect.left() + 0.5, top + bodyHeight()));
    }
  }
}

void TournamentAgendaGrid::paintBlock(QPainter &p, const Block &block) const {
  const QRgb rgb = agendaCourtColor(block.court);
  const TournamentSlotOut &slot = input_.placed.at(block.slot);
  // Half the 1.5 pen width, so the border stays wholly within the block's rect.
  const QRectF box = block.rect.adjusted(0.75, 0.75, -0.75, -0.75);
  p.setPen(QPen(withAlpha(rgb, 0.4), 1.5));
  p.setBrush(withAlpha(rgb, 0.12));
  p.drawRoundedRect(box, radius, radius);
  const QRectF inner = block.rect.adjusted(padding, padding - 2, -padding, -padding);
  const double iconSize = blockIconSize;
  p.setFont(materialIconFont(int(iconSize)));
  p.setPen(withAlpha(rgb, 0.7));
  p.drawText(QRectF(inner.right() - iconSize, inner.top(), iconSize, iconSize), Qt::AlignCenter,
             materialIconText(QStringLiteral("edit")));
  const QFont bold = blockLabelFont();
  p.setFont(bold);
  p.setPen(QColor::fromRgba(rgb));
  const QFontMetricsF metrics(bold);
  // Starts with no height, which marks the first line: that one keeps the narrower width beside
  // the icon, and the lines after it take the full width. Each line begins at the bottom of the
  // one before.
  QRectF labelBox(inner.left(), inner.top(), inner.width() - iconSize - 4, 0);
  for (const QString &line : block.labelLines) {
    labelBox = QRectF(inner.left(), labelBox.bottom(),
                      labelBox.height() > 0 ? inner.width() : labelBox.width(), metrics.height());
    p.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, line);
  }
  const QFont small = theme::font(theme::TextStyle::labelSmall);
  // Checked against the block's real bottom, without padding, so a low block drops its times
  // before they would spill out.
  if (labelBox.bottom() + QFontMetricsF(small).height() <= block.rect.bottom()) {
    p.setFont(small);
    p.setPen(withAlpha(rgb, 0.7));
    p.drawText(
        QRectF(inner.left(), labelBox.bottom(), inner.width(), QFontMetricsF(small).height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(small).elidedText(blockTimesText(slot), Qt::ElideRight, inner.width()));
  }
}

// Draws at ghostShown_, which may be mid-slide, while the times come from the input and are
// already the new ones.
void TournamentAgendaGrid::paintGhost(QPainter &p) const {
  if (!ghostShown_ || !input_.ghost) {
    return;
  }
  const QRectF box = *ghostShown_;
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(ghostGreen, 0.06));
  p.drawRoundedRect(box, radius, radius);
  const double phase = march_->currentValue().toDouble() * 24;
  QPen dashes(withAlpha(ghostGreen, 0.7), 1);
  dashes.setDashPattern({6, 4});
  // Dash lengths count in pen widths, here 1, so the pattern repeats every 6 + 4 = 10. A phase of
  // 13 leaves 3 and gives an offset of 7; the offset falls as the phase grows, which moves the
  // dashes forward along the outline.
  dashes.setDashOffset(10 - std::fmod(phase, 10));
  p.setPen(dashes);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  const QRectF inner = box.adjusted(padding, padding - 2, -padding, -padding);
  QFont bold = theme::font(theme::TextStyle::labelMedium);
  bold.setWeight(QFont::Bold);
  const QFontMetricsF metrics(bold);
  p.setPen(QColor::fromRgba(ghostGreen));
  p.setFont(materialIconFont(12));
  p.drawText(QRectF(inner.left(), inner.top(), 14, metrics.height()), Qt::AlignCenter,
             materialIconText(QStringLiteral("sports_tennis")));
  p.setFont(bold);
  // Without a next match the label is empty, but the icon and the times are still drawn.
  const QString label = input_.nextMatch ? friendlyRoundLabel(input_.nextMatch->label) : QString();
  p.drawText(QRectF(inner.left() + 16, inner.top(), inner.width() - 16, metrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter,
             metrics.elidedText(label, Qt::ElideRight, inner.width() - 16));
  const QFont small = theme::font(theme::TextStyle::labelSmall);
  // As in paintBlock(), the times appear only when a whole line fits below the label.
  if (inner.top() + metrics.height() + QFontMetricsF(small).height() <= box.bottom()) {
    p.setFont(small);
    p.drawText(QRectF(inner.left(), inner.top() + metrics.height(), inner.width(),
                      QFontMetricsF(small).height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               courtTimeText(input_.ghost->start) + QStringLiteral(" – ") +
                   courtTimeText(input_.ghost->endTime()));
  }
}

/*
 * Draws a dark card with a greeting, the period's revenue and a note, and places a change badge
 * and an occupancy gauge over it as child widgets. Data enters through `setValues`, which stores
 * it, hands the children their share, then places them and asks for a repaint. `layout()` derives
 * the rectangles afresh from the current values and size; child placement, painting and the
 * revenue's font size read them from it, so they agree. `sizeHint` adds up the same line heights
 * on its own, so a change to the vertical order in `layout()` has to be repeated there.
 */
#include "widgets/dashboard_hero.h"

#include "widgets/dashboard_geometry.h"
#include "widgets/dashboard_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QColor heroText(double opacity = 1) {
  return theme::withAlpha(theme::colors::onHero, opacity);
}

// The leading space belongs to the string, so that it is measured and drawn together with the hand
// after the bold name.
const QString waving = QStringLiteral(" \U0001F44B");

} // namespace

HeroGauge::HeroGauge(const DashboardHeroMetrics &metrics, QWidget *parent)
    : QWidget(parent), metrics_(metrics) {
  setObjectName(QStringLiteral("heroGauge"));
  setFixedSize(sizeHint());
  // Goes through the setter so that the accessible name is set from the start.
  setOccupancy(0);
}

// Keeps the raw value. Clamping happens where the ring is read or drawn, so 1.2 gives a full ring
// while the label can still tell the real percentage.
void HeroGauge::setOccupancy(double occupancy) {
  occupancy_ = occupancy;
  setAccessibleName(QStringLiteral("Ocupación ") + centreLabel());
  update();
}

double HeroGauge::fraction() const {
  return dashboard::clampFraction(occupancy_);
}

int HeroGauge::arcSpan() const {
  return dashboard::ringSpan(occupancy_);
}

QString HeroGauge::centreLabel() const {
  return qIsNaN(occupancy_) ? QStringLiteral("—") : dashboard::percentLabel(occupancy_);
}

// With the default metrics this is 96 by 96 + 18 = 114. The constructor fixes the widget to it,
// and the card reserves the same room in `layout()`.
QSize HeroGauge::sizeHint() const {
  return {metrics_.gaugeSide, metrics_.gaugeSide + metrics_.gaugeCaptionHeight};
}

void HeroGauge::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF ring(0, 0, metrics_.gaugeSide, metrics_.gaugeSide);
  dashboard::paintRing(p, ring, occupancy_, metrics_.gaugeStroke,
                       theme::color(theme::colors::positiveOnDark),
                       heroText(metrics_.trackOpacity));
  QFont centre = theme::font(theme::TextStyle::titleLarge);
  centre.setWeight(QFont::ExtraBold);
  p.setFont(centre);
  p.setPen(heroText());
  p.drawText(ring, Qt::AlignCenter, centreLabel());
  p.setFont(theme::font(theme::TextStyle::labelSmall));
  p.setPen(heroText(metrics_.mutedTextOpacity));
  // The caption's band starts at the ring's lower edge, in the extra height that `sizeHint` adds.
  p.drawText(QRectF(0, ring.bottom(), width(), metrics_.gaugeCaptionHeight), Qt::AlignCenter,
             QStringLiteral("ocupación"));
}

DashboardHero::DashboardHero(const DashboardHeroValues &values, const DashboardHeroMetrics &metrics,
                             QWidget *parent)
    : QWidget(parent), metrics_(metrics), badge_(new TrendBadge({}, TrendBadgeMetrics(), this)),
      gauge_(new HeroGauge(metrics, this)) {
  setObjectName(QStringLiteral("dashboardHero"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Needs both children, which the initialiser list has already created.
  setValues(values);
}

// Replaces the whole set of values; nothing from the earlier set is merged in. Without a change
// the badge is just hidden and keeps its old contents, which is why `badge()` tests the value and
// not the widget.
void DashboardHero::setValues(const DashboardHeroValues &values) {
  values_ = values;
  gauge_->setOccupancy(values_.occupancy);
  badge_->setVisible(values_.changePercent.has_value());
  if (values_.changePercent) {
    TrendBadgeValues badge;
    badge.change = dashboard::roundToOneDecimal(*values_.changePercent);
    badge.onDark = true;
    badge.suffix = values_.changeSuffix;
    badge.formatter = dashboard::wholePercent;
    badge.riseIsGood = true;
    badge_->setValues(badge);
  }
  setAccessibleName(periodText() + QStringLiteral(": ") + revenueText());
  // New texts can move the badge without the card being resized, so the children are placed here
  // too. This has to follow the badge's own `setValues`, because `layout()` asks the badge for its
  // size hint.
  const Layout l = layout();
  badge_->setGeometry(l.badge);
  gauge_->setGeometry(l.gauge);
  // Turning the greeting on or off changes the height in `sizeHint`, so the parent layout must ask
  // again.
  updateGeometry();
  update();
}

// The whole greeting as one string, empty when it is off. `paintEvent` draws the same three pieces
// separately, since the name is bold and may be elided.
QString DashboardHero::greetingText() const {
  return values_.greeting ? QStringLiteral("Hola, ") + values_.clubName + waving : QString();
}

QString DashboardHero::periodText() const {
  return QStringLiteral("Ingresos de ") + values_.periodLabel;
}

QString DashboardHero::revenueText() const {
  return values_.loading ? QStringLiteral("—") : values_.revenue;
}

QFont DashboardHero::revenueFont(double pixelSize) const {
  QFont font = theme::font(theme::TextStyle::headlineLarge);
  // Qt rejects a pixel size of zero or less, hence the floor of 1.
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setWeight(QFont::ExtraBold);
  return font;
}

QFont DashboardHero::noteFont() const {
  return theme::font(theme::TextStyle::bodySmall);
}

// Measures the text at the full size and has that size scaled to the width `layout()` grants.
// There is no circular dependency, because `layout()` itself measures the revenue at the full size
// and never calls this method.
double DashboardHero::revenuePixelSize() const {
  return layout().revenue.height() > 0
             ? dashboard::fitPixelSize(metrics_.revenuePixelSize,
                                       QFontMetricsF(revenueFont(metrics_.revenuePixelSize))
                                           .horizontalAdvance(revenueText()),
                                       layout().revenue.width(), metrics_.revenueMinPixelSize)
             : metrics_.revenuePixelSize;
}

// Works from the right edge inwards, then from the top down. At a width of 480 with the default
// metrics the gauge starts at 480 - 24 - 96 = 360, the text column ends at 360 - 16 = 344, and
// from 24 it is 320 wide. Rectangles of absent parts stay null.
DashboardHero::Layout DashboardHero::layout() const {
  Layout l;
  const int p = metrics_.padding;
  const QSize gaugeSize = gauge_->sizeHint();
  l.gauge = QRect(width() - p - gaugeSize.width(), (height() - gaugeSize.height()) / 2,
                  gaugeSize.width(), gaugeSize.height());
  const double left = p;
  const double right = l.gauge.left() - metrics_.gap;
  // On a very narrow card the gauge leaves no room, and the width stops at zero instead of turning
  // negative.
  const double columnWidth = qMax(0.0, right - left);
  double y = p;
  const double greetingHeight = QFontMetricsF(theme::font(theme::TextStyle::titleMedium)).height();
  if (values_.greeting) {
    l.greeting = QRectF(left, y, columnWidth, greetingHeight);
    y += greetingHeight + theme::spacing::xs;
  }
  const double periodHeight = QFontMetricsF(theme::font(theme::TextStyle::bodyMedium)).height();
  l.period = QRectF(left, y, columnWidth, periodHeight);
  y += periodHeight + theme::spacing::xs;

  const double rowHeight = QFontMetricsF(revenueFont(metrics_.revenuePixelSize)).height();
  const QSize badgeSize = values_.changePercent ? badge_->sizeHint() : QSize();
  const double noteWidth =
      values_.note ? QFontMetricsF(noteFont()).horizontalAdvance(*values_.note) : 0;
  // The badge and the note keep their width; the revenue takes what is left, and shrinks to it.
  double trailing = 0;
  if (values_.changePercent) {
    trailing += theme::spacing::sm + badgeSize.width();
  }
  if (values_.note) {
    trailing += theme::spacing::sm + noteWidth;
  }
  // The revenue keeps at least 40% of the column. In a column of 320 with 200 of trailing parts it
  // gets max(128, 120) = 128, and the note ends up with the missing 8 less.
  const double revenueRoom = qMax(columnWidth * 0.4, columnWidth - trailing);
  // The width the text really takes, so that the badge follows a short amount directly and does
  // not stand at the end of the reserved room.
  const double revenueWidth =
      qMin(revenueRoom,
           QFontMetricsF(revenueFont(metrics_.revenuePixelSize)).horizontalAdvance(revenueText()));
  l.revenue = QRectF(left, y, revenueRoom, rowHeight);
  double x = left + revenueWidth;
  if (values_.changePercent) {
    x += theme::spacing::sm;
    l.badge = QRect(int(x), int(y + (rowHeight - badgeSize.height()) / 2), badgeSize.width(),
                    badgeSize.height());
    x += badgeSize.width();
  }
  if (values_.note) {
    x += theme::spacing::sm;
    // The note comes last and absorbs the shortage. Its width can reach zero, in which case
    // `paintEvent` skips it.
    l.note = QRectF(x, y, qMax(0.0, right - x), rowHeight);
  }
  return l;
}

// The height is the taller of text column and gauge plus the padding, so at least 48 + 114 = 162
// with the default metrics. The vertical size policy is fixed, so a parent layout holds the card
// to this height.
QSize DashboardHero::sizeHint() const {
  const int p = metrics_.padding;
  int column = int(QFontMetricsF(theme::font(theme::TextStyle::bodyMedium)).height()) +
               theme::spacing::xs +
               int(QFontMetricsF(revenueFont(metrics_.revenuePixelSize)).height());
  if (values_.greeting) {
    column += int(QFontMetricsF(theme::font(theme::TextStyle::titleMedium)).height()) +
              theme::spacing::xs;
  }
  const int height = 2 * p + qMax(column, gauge_->sizeHint().height());
  return {480, height};
}

// The children are in no Qt layout, so they have to be moved by hand.
void DashboardHero::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  const Layout l = layout();
  badge_->setGeometry(l.badge);
  gauge_->setGeometry(l.gauge);
}

void DashboardHero::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), metrics_.radius, metrics_.radius);
  p.fillPath(card, theme::color(theme::colors::heroBackground));
  // The green glow rises from the top right corner and fades before the middle of the card.
  QRadialGradient glow(QPointF(width(), 0), qMax(width(), height()) * 0.55);
  glow.setColorAt(0, theme::withAlpha(theme::colors::heroGlow, metrics_.glowOpacity));
  glow.setColorAt(1, theme::withAlpha(theme::colors::heroGlow, 0));
  // Filling the same path keeps the glow inside the rounded corners. Beyond its radius the
  // gradient continues with its last stop, which is fully transparent.
  p.fillPath(card, glow);

  const Layout l = layout();
  if (values_.greeting) {
    QFont regular = theme::font(theme::TextStyle::titleMedium);
    regular.setWeight(QFont::Normal);
    QFont bold = regular;
    bold.setWeight(QFont::Bold);
    const QString hello = QStringLiteral("Hola, ");
    p.setPen(heroText());
    p.setFont(regular);
    p.drawText(l.greeting, Qt::AlignLeft | Qt::AlignVCenter, hello);
    double x = l.greeting.left() + QFontMetricsF(regular).horizontalAdvance(hello);
    // The hand's width is set aside first, so that a long club name is elided and does not push
    // the hand off the line.
    const double nameRoom =
        qMax(0.0, l.greeting.right() - x - QFontMetricsF(regular).horizontalAdvance(waving));
    const QString name =
        QFontMetrics(bold).elidedText(values_.clubName, Qt::ElideRight, int(nameRoom));
    p.setFont(bold);
    p.drawText(QRectF(x, l.greeting.top(), nameRoom, l.greeting.height()),
               Qt::AlignLeft | Qt::AlignVCenter, name);
    // Advances by the elided name, which puts the hand right behind the text actually drawn.
    x += QFontMetricsF(bold).horizontalAdvance(name);
    p.setFont(regular);
    p.drawText(QRectF(x, l.greeting.top(), l.greeting.right() - x, l.greeting.height()),
               Qt::AlignLeft | Qt::AlignVCenter, waving);
  }
  p.setFont(theme::font(theme::TextStyle::bodyMedium));
  p.setPen(heroText(metrics_.mutedTextOpacity));
  p.drawText(
      l.period, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(p.font()).elidedText(periodText(), Qt::ElideRight, int(l.period.width())));

  const QFont revenue = revenueFont(revenuePixelSize());
  p.setFont(revenue);
  p.setPen(heroText());
  // Shrinking stops at the minimum size, so a very long amount may still need eliding.
  p.drawText(
      l.revenue, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(revenue).elidedText(revenueText(), Qt::ElideRight, int(l.revenue.width())));
  if (values_.note && l.note.width() > 0) {
    p.setFont(noteFont());
    p.setPen(heroText(metrics_.mutedTextOpacity));
    p.drawText(
        l.note, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(noteFont()).elidedText(*values_.note, Qt::ElideRight, int(l.note.width())));
  }
}

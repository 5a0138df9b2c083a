/*
 * Paints a figure tile by hand over the card frame: icon square, value and label are drawn in
 * paintEvent(), and only the trend badge is a child widget. setValues() replaces the whole set of
 * values, then refreshes the badge, the size request and the painting. sizeHint(), placeBadge()
 * and paintEvent() work from the same content rectangle and metrics, so a change to the vertical
 * stacking in one has to be matched in the others.
 */
#include "widgets/kpi_tile_v2.h"

#include "core/theme/material_icons.h"

#include <QPainter>

KpiTileV2::KpiTileV2(const KpiTileValues &values, const KpiTileMetrics &metrics, QWidget *parent)
    : CardFrame(CardMetrics::section(dashboardPanelPadding), parent), metrics_(metrics),
      badge_(new TrendBadge({}, TrendBadgeMetrics(), this)) {
  setObjectName(QStringLiteral("kpiTile"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setValues(values);
}

void KpiTileV2::setValues(const KpiTileValues &values) {
  values_ = values;
  // The badge widget lives as long as the tile and is only hidden when there is no badge, keeping
  // its previous values; badge() therefore decides by values_.
  badge_->setVisible(values_.badge.has_value());
  if (values_.badge) {
    badge_->setValues(*values_.badge);
  }
  setAccessibleName(values_.label + QStringLiteral(": ") + values_.value);
  // New badge values can change its size hint, and resizeEvent() only runs when the tile itself
  // changes size.
  placeBadge();
  updateGeometry();
  update();
}

QFont KpiTileV2::valueFont() const {
  QFont font = theme::font(theme::TextStyle::titleLarge);
  font.setPixelSize(metrics_.valuePixelSize);
  font.setWeight(QFont::Weight(metrics_.valueWeight));
  return font;
}

QRect KpiTileV2::contentRect() const {
  return cardRect().marginsRemoved(metrics().padding);
}

QString KpiTileV2::shownValue() const {
  return QFontMetrics(valueFont()).elidedText(values_.value, Qt::ElideRight, contentRect().width());
}

QString KpiTileV2::shownLabel() const {
  return QFontMetrics(theme::font(theme::TextStyle::labelMedium))
      .elidedText(values_.label, Qt::ElideRight, contentRect().width());
}

QSize KpiTileV2::sizeHint() const {
  // The room the painting leaves around the content (the card's padding and its shadow), which
  // a style's polish may not reset as it can the contents margins.
  const int room = height() - contentRect().height();
  const int text = QFontMetrics(valueFont()).height() +
                   QFontMetrics(theme::font(theme::TextStyle::labelMedium)).height();
  return {200, room + metrics_.iconTile + metrics_.gapBelowIcon + text};
}

void KpiTileV2::resizeEvent(QResizeEvent *event) {
  CardFrame::resizeEvent(event);
  placeBadge();
}

void KpiTileV2::placeBadge() {
  const QRect content = contentRect();
  const QSize hint = badge_->sizeHint();
  // QRect::right() is the last column inside, hence the + 1: content at x 16 and 168 wide has
  // right() 183, so a 50 wide badge starts at 134 and ends flush. Vertically it is centred on the
  // icon square, not on the content.
  badge_->setGeometry(content.right() + 1 - hint.width(),
                      content.top() + (metrics_.iconTile - hint.height()) / 2, hint.width(),
                      hint.height());
}

void KpiTileV2::paintEvent(QPaintEvent *event) {
  CardFrame::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect content = contentRect();
  const QRectF tile(content.left(), content.top(), metrics_.iconTile, metrics_.iconTile);
  QColor tint = values_.color;
  tint.setAlphaF(float(metrics_.iconTint));
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(tile, metrics_.iconTileRadius, metrics_.iconTileRadius);
  p.setFont(materialIconFont(metrics_.icon));
  p.setPen(values_.color);
  p.drawText(tile, Qt::AlignCenter, materialIconText(values_.icon));

  const QFont valueF = valueFont();
  const int valueHeight = QFontMetrics(valueF).height();
  const QRect valueBox(content.left(), int(tile.bottom()) + metrics_.gapBelowIcon, content.width(),
                       valueHeight);
  p.setFont(valueF);
  p.setPen(theme::color(theme::colors::navy));
  p.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter, shownValue());
  const QFont labelF = theme::font(theme::TextStyle::labelMedium);
  p.setFont(labelF);
  p.setPen(theme::color(theme::colors::secondaryText));
  // bottom() is the last row of the value's box, so + 1 starts the label directly under it: a box
  // at y 68 and 28 high gives 95, and the label begins at 96.
  p.drawText(
      QRect(content.left(), valueBox.bottom() + 1, content.width(), QFontMetrics(labelF).height()),
      Qt::AlignLeft | Qt::AlignVCenter, shownLabel());
}

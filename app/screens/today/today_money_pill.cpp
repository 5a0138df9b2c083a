/*
 * Paints a pill from an icon, a lead text and a bold text set together by setValues. The size hint
 * and the painting work from the same paddings, fonts and icon room, so a change to one has to be
 * made in the other or the text will be cut or sit off balance.
 */
#include "screens/today/today_money_pill.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int paddingX = 10;
constexpr int pillHeight = 28;
constexpr int iconSize = 14;
constexpr int gap = 4;

} // namespace

TodayMoneyPill::TodayMoneyPill(QWidget *parent) : QWidget(parent) {
  // Fixed both ways, so a layout gives the pill its size hint and neither stretches nor squeezes
  // it.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TodayMoneyPill::setValues(const QString &iconName, const QString &lead, const QString &bold,
                               const Look &look) {
  iconName_ = iconName;
  lead_ = lead;
  bold_ = bold;
  look_ = look;
  // Built from the fields just assigned, so it has to follow them.
  setAccessibleName(text());
  // New texts change the width: this makes the layout ask for the size hint again, while update()
  // only repaints.
  updateGeometry();
  update();
}

QString TodayMoneyPill::text() const {
  return lead_.isEmpty() ? bold_ : lead_ + QLatin1Char(' ') + bold_;
}

QFont TodayMoneyPill::leadFont() const {
  return theme::font(theme::TextStyle::labelMedium);
}

QFont TodayMoneyPill::boldFont() const {
  QFont font = leadFont();
  font.setWeight(QFont::Bold);
  return font;
}

int TodayMoneyPill::iconRoom() const {
  return iconName_.isEmpty() ? 0 : iconSize + gap;
}

QSize TodayMoneyPill::sizeHint() const {
  const int leadRoom =
      lead_.isEmpty() ? 0 : QFontMetrics(leadFont()).horizontalAdvance(lead_ + QLatin1Char(' '));
  // With an icon, 20 of padding and 18 for icon and gap are added to the text widths.
  return {2 * paddingX + iconRoom() + leadRoom + QFontMetrics(boldFont()).horizontalAdvance(bold_),
          pillHeight};
}

void TodayMoneyPill::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pen 1 wide is centred on the outline, so the half-pixel inset keeps the whole border inside
  // the widget and on the pixel grid.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // At a height of 28 the box is 27 high, so a radius above 13.5 is cut to 13.5 and gives fully
  // round ends.
  const qreal radius = qMin<qreal>(look_.radius, box.height() / 2);
  p.setPen(QPen(look_.border, 1));
  p.setBrush(look_.fill);
  p.drawRoundedRect(box, radius, radius);
  qreal x = paddingX;
  p.setPen(look_.text);
  if (!iconName_.isEmpty()) {
    p.setFont(materialIconFont(iconSize));
    p.drawText(QRectF(x, 0, iconSize, height()), Qt::AlignCenter, materialIconText(iconName_));
    x += iconSize + gap;
  }
  if (!lead_.isEmpty()) {
    const QString leadText = lead_ + QLatin1Char(' ');
    p.setFont(leadFont());
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, leadText);
    x += QFontMetrics(leadFont()).horizontalAdvance(leadText);
  }
  p.setFont(boldFont());
  p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, bold_);
}

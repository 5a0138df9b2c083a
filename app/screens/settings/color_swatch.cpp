/*
 * Paints one palette slot as a button: a rounded panel with a colour block and the slot's text
 * beneath. Only the text is stored; the colour is parsed from it at each painting, so the two
 * cannot drift apart. setSlotText() is the way to change it, as it also renews the accessible name
 * and asks for a repaint.
 */
#include "screens/settings/color_swatch.h"

#include "core/branding/brand_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_style.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

namespace style = club_pages_style;

ColorSwatch::ColorSwatch(QWidget *parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  // Gives the empty slot its accessible name from the start.
  setSlotText(QString());
}

QSize ColorSwatch::sizeHint() const {
  return {style::swatchWidth, style::swatchHeight};
}

void ColorSwatch::setSlotText(const QString &text) {
  text_ = text;
  setAccessibleName(QStringLiteral("Color de marca: ") +
                    (text.isEmpty() ? QStringLiteral("vacío") : text));
  update();
}

// Gives an invalid colour for an empty text and for one that does not parse; paintEvent() treats
// both alike.
QColor ColorSwatch::shownColor() const {
  return parseHexColor(text_).value_or(QColor());
}

void ColorSwatch::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(theme::color(theme::colors::outline), 1));
  painter.setBrush(theme::color(theme::colors::pageBackground));
  painter.drawRoundedRect(panel, style::swatchRadius, style::swatchRadius);

  const int padding = style::swatchPadding;
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSize(10);
  const int textHeight = QFontMetrics(mono).height();
  // The block takes what the padding, the gap and the text line leave. At 64 wide with a padding
  // of 6 it is 52 wide.
  const QRectF block(padding, padding, width() - 2 * padding,
                     height() - 2 * padding - theme::spacing::xs - textHeight);
  const QColor color = shownColor();
  if (color.isValid()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
  } else {
    painter.setPen(QPen(theme::color(theme::colors::outline), 1));
    painter.setBrush(Qt::NoBrush);
  }
  painter.drawRoundedRect(block, style::swatchBlockRadius, style::swatchBlockRadius);
  // Text that is not a colour also gets the add sign, but is still written below, whereas an empty
  // slot reads "vacío".
  if (!color.isValid()) {
    painter.setFont(materialIconFont(theme::sizes::smallIcon));
    painter.setPen(theme::color(theme::colors::hint));
    painter.drawText(block, Qt::AlignCenter, materialIconText(QStringLiteral("add")));
  }
  painter.setFont(mono);
  painter.setPen(theme::color(theme::colors::onSurface));
  // Measured up from the bottom edge: with a text height of 16, the line runs from 58 to 74 of the
  // 80.
  const QRect line(padding, height() - padding - textHeight, width() - 2 * padding, textHeight);
  const QString shown = text_.isEmpty() ? QStringLiteral("vacío") : text_;
  painter.drawText(line, Qt::AlignCenter,
                   QFontMetrics(mono).elidedText(shown, Qt::ElideRight, line.width()));
}

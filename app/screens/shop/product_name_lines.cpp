/*
 * Draws a bold name over a muted second line; height() and paint() measure with the same two
 * fonts, so the room a row reserves matches what is painted.
 */
#include "screens/shop/product_name_lines.h"

#include "core/theme/theme_tokens.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

ProductNameLines::ProductNameLines()
    : name_(theme::font(theme::TextStyle::titleSmall)),
      subtitle_(theme::font(theme::TextStyle::bodySmall)) {
  name_.setWeight(QFont::Bold);
}

int ProductNameLines::height() const {
  return QFontMetrics(name_).height() + theme::spacing::xxs + QFontMetrics(subtitle_).height();
}

// The painter keeps the font and pen set here, so a caller that needs its own must save and
// restore them.
int ProductNameLines::paint(QPainter &painter, int left, int top, int width, const QString &name,
                            const QString &subtitle) const {
  const QFontMetrics nameMetrics(name_);
  const QFontMetrics subtitleMetrics(subtitle_);
  painter.setFont(name_);
  painter.setPen(theme::color(theme::colors::onSurface));
  painter.drawText(QRect(left, top, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(name, Qt::ElideRight, width));
  // The same gap height() counts: change both together, or rows no longer fit their text.
  top += nameMetrics.height() + theme::spacing::xxs;
  painter.setFont(subtitle_);
  painter.setPen(theme::color(theme::colors::secondaryText));
  painter.drawText(QRect(left, top, width, subtitleMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   subtitleMetrics.elidedText(subtitle, Qt::ElideRight, width));
  return top + subtitleMetrics.height();
}

/*
 * Draws a tinted strip with an icon and a sentence about stock, which update() recolours, rewords
 * or hides from the counts it is given.
 */
#include "screens/shop/low_stock_banner.h"

#include "core/theme/app_theme.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/shop_texts.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Fill and border are the same colour at two opacities, so one colour sets the whole frame.
CardMetrics tinted(QRgb color) {
  CardMetrics metrics;
  metrics.radius = theme::radii::listTile;
  metrics.background = theme::withAlpha(color, shop_style::bannerTintOpacity);
  metrics.border = theme::withAlpha(color, shop_style::bannerBorderOpacity);
  metrics.padding = QMargins(14, 12, 14, 12);
  return metrics;
}

} // namespace

LowStockBanner::LowStockBanner(QWidget *parent)
    : CardFrame(tinted(shop_style::lowStock), parent),
      icon_(new IconLabel(QStringLiteral("warning_amber"), theme::sizes::icon,
                          theme::color(shop_style::lowStock), this)),
      text_(new QLabel(this)) {
  setObjectName(QStringLiteral("lowStockBanner"));
  auto *row = new QHBoxLayout(this);
  row->setSpacing(theme::spacing::md);
  row->addWidget(icon_, 0, Qt::AlignVCenter);
  text_->setObjectName(QStringLiteral("lowStockBannerLabel"));
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  setTextStyle(text_, theme::TextStyle::bodyMedium);
  row->addWidget(text_, 1);
  // Stays hidden until update() brings counts that have something to tell.
  hide();
}

void LowStockBanner::update(const StockCounts &counts) {
  const QString text = lowStockBannerText(counts);
  setVisible(!text.isEmpty());
  if (text.isEmpty()) {
    return;
  }
  // Sold out wins over low: with 1 product out and 4 low, the colour and the icon are those for
  // sold out.
  const QRgb colour = counts.out > 0 ? shop_style::outOfStock : shop_style::lowStock;
  setMetrics(tinted(colour));
  icon_->setIconName(counts.out > 0 ? QStringLiteral("error_outline")
                                    : QStringLiteral("warning_amber"));
  icon_->setColor(theme::color(colour));
  text_->setText(text);
  setAccessibleName(text);
}

// Answers with the icon's full colour, not the faded tint of the frame.
QColor LowStockBanner::color() const {
  return icon_->color();
}

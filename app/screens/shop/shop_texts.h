#pragma once

#include "models/shop_records.h"
#include "screens/shop/shop_sections.h"

#include <QRgb>
#include <QString>

#include <optional>

// The banner over the sections, empty when nothing ran out or runs low.
QString lowStockBannerText(const StockCounts &counts);

// The line under a product's name: its stock, cost, offer, and whether it is featured or
// inactive, joined by " · ".
QString shopTileSubtitle(const ProductOut &product);

// The badge of a product that ran out or runs low.
struct StockBadge {
  QString text{};
  QRgb color = 0;
};
std::optional<StockBadge> stockBadgeOf(const ProductOut &product);

// The question before a product goes.
QString productDeleteQuestion(const QString &name);

// The question before a category goes.
QString categoryDeleteQuestion(const QString &name);

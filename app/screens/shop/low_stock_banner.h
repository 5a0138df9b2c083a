#pragma once

#include "screens/shop/shop_sections.h"
#include "widgets/card_frame.h"

class IconLabel;
class QLabel;

// The warning over the catalogue when products ran out (red) or run low (amber).
class LowStockBanner : public CardFrame {
  Q_OBJECT
public:
  explicit LowStockBanner(QWidget *parent = nullptr);

  // Hidden when nothing ran out or runs low.
  void update(const StockCounts &counts);
  QLabel *textLabel() const { return text_; }
  IconLabel *icon() const { return icon_; }
  // The colour it is drawn in.
  QColor color() const;

private:
  IconLabel *icon_;
  QLabel *text_;
};

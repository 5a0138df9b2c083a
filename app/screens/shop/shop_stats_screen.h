#pragma once

#include "core/ui/screen.h"

#include <QList>

class AsyncContent;
class Chip;
class Page;
class ShopStatsBlocks;

// How the club's shop sold over the last 7, 30 or 90 days, as the service computes it: the
// takings, the orders and the average order, the best sellers and the products that ran out.
// Every visit starts at 30 days.
class ShopStatsScreen : public Screen {
  Q_OBJECT

public:
  explicit ShopStatsScreen(QWidget *parent = nullptr);

  int period() const { return period_; }
  AsyncContent *content() const { return content_; }
  ShopStatsBlocks *blocks() const { return blocks_; }
  // The period chips, 7, 30 and 90 days in that order.
  const QList<Chip *> &chips() const { return chips_; }

protected:
  void render() override;

private:
  void setPeriod(int days);

  QList<Chip *> chips_;
  AsyncContent *content_;
  ShopStatsBlocks *blocks_;
  Page *page_;
  int period_ = 30;
};

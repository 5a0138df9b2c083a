#pragma once

#include "models/shop_records.h"

#include <QList>
#include <QWidget>

#include <memory>

class ElidedLabel;
class QLabel;
class ShopStatsFigure;
class ShopStatsRow;
class SectionCard;
class SectionTitle;

// The statistics of a period laid out: the three figures, the best sellers and the products
// that ran out, each list only when the answer has one.
class ShopStatsBlocks : public QWidget {
  Q_OBJECT
public:
  explicit ShopStatsBlocks(QWidget *parent = nullptr);
  ~ShopStatsBlocks() override;

  void update(const StoreStatsOut &stats);

  ShopStatsFigure *revenue() const { return revenue_; }
  ShopStatsFigure *orders() const { return orders_; }
  ShopStatsFigure *average() const { return average_; }
  QWidget *topSection() const { return topSection_; }
  QWidget *stockoutSection() const { return stockoutSection_; }
  // The rows shown, in order.
  QList<ShopStatsRow *> topRows() const;
  QList<ShopStatsRow *> stockoutRows() const;

private:
  struct Lists;

  ShopStatsFigure *revenue_;
  ShopStatsFigure *orders_;
  ShopStatsFigure *average_;
  QWidget *topSection_;
  QWidget *stockoutSection_;
  std::unique_ptr<Lists> lists_;
};

// One line of a statistics list: what leads it (a position or an icon), the product's name cut
// to its width, and its figures at the right, a thin divider above all but the first.
class ShopStatsRow : public QWidget {
  Q_OBJECT
public:
  explicit ShopStatsRow(QWidget *lead, QWidget *parent = nullptr);

  void setTexts(const QString &name, const QString &figures);
  void setFirst(bool first);
  QString name() const;
  QString figures() const;
  QWidget *lead() const { return lead_; }

private:
  QWidget *lead_;
  QWidget *divider_;
  ElidedLabel *name_;
  QLabel *figures_;
};

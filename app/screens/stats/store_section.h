#pragma once

#include "core/state/async_value.h"
#include "core/ui/keyed_list.h"
#include "models/shop_records.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class AsyncContent;
class DashboardPanel;
class ElidedLabel;
class KpiTileV2;
class QLabel;
class StatsNoteCard;

// One line of a shop list: a lead (a place or an icon), the product's name and its figure.
class StoreRow : public QWidget {
  Q_OBJECT
public:
  explicit StoreRow(QWidget *lead, QWidget *parent = nullptr);

  void update(const QString &name, const QString &figure, bool first);
  ElidedLabel *nameLabel() const { return name_; }
  QLabel *figureLabel() const { return figure_; }
  QWidget *lead() const { return lead_; }

private:
  QWidget *divider_;
  QWidget *lead_;
  ElidedLabel *name_;
  QLabel *figure_;
};

// "Tienda": the period's revenue, orders and average ticket with its five best sellers, or a
// note when it sold nothing, and always what ran out.
class StoreSection : public QWidget {
  Q_OBJECT
public:
  explicit StoreSection(std::function<void()> onRetry, QWidget *parent = nullptr);
  ~StoreSection() override;

  void update(const AsyncValue<std::optional<StoreStatsOut>> &stats, const QString &periodWord);
  AsyncContent *content() const { return content_; }
  // Revenue, orders, average ticket.
  const std::array<KpiTileV2 *, 3> &tiles() const { return tiles_; }
  DashboardPanel *bestSellersPanel() const { return bestSellers_; }
  QLabel *bestSellersTitle() const { return bestSellersTitle_; }
  QList<StoreRow *> bestSellerRows() const;
  StatsNoteCard *noSalesCard() const { return noSales_; }
  DashboardPanel *restockPanel() const { return restock_; }
  QList<StoreRow *> restockRows() const;

private:
  using TopRow = std::pair<int, StoreTopProduct>;
  using OutRow = std::pair<int, StoreStockout>;

  AsyncContent *content_;
  QWidget *tilesRow_;
  std::array<KpiTileV2 *, 3> tiles_{};
  DashboardPanel *bestSellers_;
  QLabel *bestSellersTitle_;
  StatsNoteCard *noSales_;
  DashboardPanel *restock_;
  QString currency_;
  std::unique_ptr<KeyedList<TopRow, StoreRow>> topRows_;
  std::unique_ptr<KeyedList<OutRow, StoreRow>> outRows_;
};

#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/shop_records.h"
#include "screens/shop/shop_order_card.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

class AsyncContent;
class Page;
class Chip;
class ShopOrdersList;

// The orders players place in the club's online shop, filtered by status: each moves forward
// as it is prepared and handed over, can be cancelled (the service puts its stock back) and,
// once paid, invoiced. It keeps only the filter, which starts at every order on each visit.
class ShopOrdersScreen : public Screen {
  Q_OBJECT

public:
  explicit ShopOrdersScreen(QWidget *parent = nullptr);

  std::optional<QString> filter() const { return filter_; }
  ShopOrdersList *list() const { return list_; }
  AsyncContent *content() const { return content_; }
  // The filter chips: "Todos" first, then one per status.
  const QList<Chip *> &chips() const { return chips_; }

protected:
  void render() override;

private:
  void setFilter(const std::optional<QString> &status);
  void act(const StoreOrderOut &order, ShopOrderAction action);
  void setStatus(const StoreOrderOut &order, const QString &status);
  void confirmCancel(const StoreOrderOut &order);
  void tell(const QString &text);
  void holdUntilShown(const QString &orderId, const QString &shownStatus);
  void releaseShownChanges(const QList<StoreOrderOut> &shown);
  void refused(const ActionFailure &failure);

  QList<Chip *> chips_;
  AsyncContent *content_;
  ShopOrdersList *list_;
  Page *page_;
  std::optional<QString> filter_{};
  // One request at a time for an order, so a double click sends one change; node-based, so
  // each flag stays where it is.
  std::map<QString, ActionBusy> busy_;
  // The orders whose status this screen changed, with the status the list still showed: their
  // actions wait until the list shows the change.
  std::map<QString, QString> changed_;
};

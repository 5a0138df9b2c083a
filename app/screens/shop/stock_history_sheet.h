#pragma once

#include "core/ui/action.h"
#include "models/shop_records.h"
#include "screens/shop/shop_sheet.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class AsyncContent;
class KitListView;

// A product's stock movements as the service recorded them: sales, cancelled orders, expired
// payments, restocks and adjustments. Loaded once when the sheet opens (and again on
// "Reintentar"); a history can hold thousands of sales, so it is a painted list.
class StockHistorySheet : public ShopSheetContent {
  Q_OBJECT
public:
  StockHistorySheet(QString productId, QWidget *parent = nullptr);

  AsyncContent *content() const { return content_; }
  KitListView *movementsList() const { return list_; }

protected:
  void render() override;

private:
  void load();
  void show(const QList<StockMovementOut> &movements);

  QString productId_;
  ActionBusy loading_;
  AsyncContent *content_;
  KitListView *list_;
};

// The sheet's title: the name as the product form holds it, even before it is saved.
QString stockHistoryTitle(const QString &productName);

// Opens the history of the product; ends when it closes.
QCoro::Task<> showStockHistorySheet(QWidget *anchor, QString productId, QString productName);

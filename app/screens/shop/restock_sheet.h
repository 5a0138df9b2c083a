#pragma once

#include "core/ui/action.h"
#include "models/shop_records.h"
#include "screens/shop/shop_sheet.h"

#include <QCoro/QCoroTask>
#include <QList>

class Chip;
class MaterialButton;
class QLabel;
class TextField;

// Adds units to a tracked product's stock: four quick amounts or one typed, sent as units to
// add, never as the new stock.
class RestockSheet : public ShopSheetContent {
  Q_OBJECT
public:
  explicit RestockSheet(ProductOut product, QWidget *parent = nullptr);

  TextField *quantityField() const { return quantity_; }
  MaterialButton *saveButton() const { return save_; }
  const QList<Chip *> &quickChips() const { return chips_; }

  void save();

protected:
  void render() override;

private:
  ProductOut product_;
  ActionBusy saving_;
  TextField *quantity_;
  QList<Chip *> chips_;
  MaterialButton *save_;
};

// The title of the sheet.
QString restockTitle(const QString &productName);

// Opens the sheet for the product; ends when it closes.
QCoro::Task<> showRestockSheet(QWidget *anchor, ProductOut product);

#pragma once

#include "core/ui/action.h"
#include "models/shop_records.h"
#include "screens/shop/shop_sheet.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class Chip;
class MaterialButton;
class TextField;

// Sets a product's real stock, as a number of units, with the reason the service records in
// the product's history: a preset one or one typed, whichever was chosen last.
class StockAdjustSheet : public ShopSheetContent {
  Q_OBJECT
public:
  explicit StockAdjustSheet(ProductOut product, QWidget *parent = nullptr);

  TextField *stockField() const { return stock_; }
  TextField *reasonField() const { return reason_; }
  MaterialButton *saveButton() const { return save_; }
  const QList<Chip *> &reasonChips() const { return chips_; }
  std::optional<QString> presetReason() const { return preset_; }

  void save();

protected:
  void render() override;

private:
  void choosePreset(const QString &reason);

  ProductOut product_;
  ActionBusy saving_;
  std::optional<QString> preset_;
  TextField *stock_;
  QList<Chip *> chips_;
  TextField *reason_;
  MaterialButton *save_;
};

// The reasons offered, in order.
const QStringList &presetStockReasons();

// Opens the sheet for the product; ends when it closes. The sheet reloads the products and
// the inventory itself.
QCoro::Task<> showStockAdjustSheet(QWidget *anchor, ProductOut product);

#pragma once

#include "screens/shop/stock_receipt_draft.h"
#include "widgets/card_frame.h"
#include "widgets/product_kind_style.h"

#include <functional>
#include <optional>

class MoneyField;
class QLabel;
class QToolButton;
class Stepper;

// What a receipt line's card does with the person's changes; the card itself holds none.
struct ReceiptLineCallbacks {
  std::function<void(const QString &productId)> onRemove;
  std::function<void(const QString &productId, int qty)> onQuantity;
  std::function<void(const QString &productId, std::optional<qint64> unitCostCents)> onCost;
};

// One product on the receipt: its kind, name and stock before and after, a "Quitar" button,
// the units received (never fewer than one) and the unit cost, which stays as typed across
// redraws.
class ReceiptLineCard : public CardFrame {
  Q_OBJECT
public:
  ReceiptLineCard(const ReceiptLine &line, const ProductKindStyle &style,
                  ReceiptLineCallbacks callbacks, QWidget *parent = nullptr);

  void update(const ReceiptLine &line, const ProductKindStyle &style);

  QLabel *nameLabel() const { return name_; }
  QLabel *stockLabel() const { return stock_; }
  QToolButton *removeButton() const { return remove_; }
  Stepper *quantityStepper() const { return quantity_; }
  MoneyField *costField() const { return cost_; }

private:
  void costEdited();

  QString productId_;
  ReceiptLineCallbacks callbacks_;
  QWidget *kind_;
  QLabel *name_;
  QLabel *stock_;
  QToolButton *remove_;
  Stepper *quantity_;
  MoneyField *cost_;
};

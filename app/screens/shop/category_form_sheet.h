#pragma once

#include "core/ui/action.h"
#include "models/product_kind.h"
#include "models/shop_records.h"
#include "screens/shop/shop_sheet.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class Chip;
class MaterialButton;
class TextField;

// Creates a category, or changes an existing one's name and kind, as the category was when the
// sheet opened.
class CategoryFormSheet : public ShopSheetContent {
  Q_OBJECT
public:
  explicit CategoryFormSheet(std::optional<ProductCategoryOut> category, QWidget *parent = nullptr);

  TextField *nameField() const { return name_; }
  MaterialButton *saveButton() const { return save_; }
  // The seven kinds, in order.
  const QList<Chip *> &kindChoices() const { return kinds_; }
  ProductKind chosenKind() const { return kind_; }

  void save();

protected:
  void render() override;

private:
  std::optional<ProductCategoryOut> category_;
  ProductKind kind_;
  ActionBusy saving_;
  TextField *name_;
  QList<Chip *> kinds_;
  MaterialButton *save_;
};

// Opens the form, for a new category without one; ends when it closes.
QCoro::Task<> showCategoryFormSheet(QWidget *anchor, std::optional<ProductCategoryOut> category);

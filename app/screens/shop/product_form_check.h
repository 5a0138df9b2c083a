#pragma once

#include "repositories/shop_repository.h"

#include <QString>

#include <optional>
#include <variant>

// An amount of the product form as it stands: blank, typed (none when what was typed is no
// amount), and whether the person changed it since the form was filled.
struct MoneyEntry {
  bool blank = true;
  std::optional<qint64> cents{};
  bool edited = true;
};

// What the product form holds when it is saved.
struct ProductFormState {
  QString name{};
  QString description{};
  QString barcode{};
  QString imageUrl{};
  MoneyEntry price{};
  MoneyEntry cost{};
  MoneyEntry previousPrice{};
  std::optional<QString> categoryId{};
  bool unlimitedStock = true;
  QString stock{};
  QString threshold{};
  bool featured = false;
  bool active = true;
};

// The product the form describes, once every check passed.
struct CheckedProduct {
  QString name{};
  QString description{};
  QString barcode{};
  QString imageUrl{};
  qint64 priceCents = 0;
  std::optional<qint64> costCents{};
  std::optional<qint64> compareAtPriceCents{};
  std::optional<QString> categoryId{};
  std::optional<int> stockQty{};
  std::optional<int> lowStockThreshold{};
  bool featured = false;
  bool active = true;
  // Only the amounts the person changed go to an edit: the field shows whole pesos, and an
  // untouched one would otherwise overwrite the stored cents.
  bool costEdited = true;
  bool previousPriceEdited = true;
};

// The first check that fails, in the form's order, as its message; else the product.
std::variant<QString, CheckedProduct> checkProductForm(const ProductFormState &form);

NewProductInput newProductInput(const CheckedProduct &product);
ProductUpdateInput productUpdateInput(const CheckedProduct &product);

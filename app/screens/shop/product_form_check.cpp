/*
 * Turns the raw contents of the product form into the inputs the repository takes.
 * checkProductForm() trims and validates, and stops at the first problem with a message for the
 * person; its CheckedProduct then goes to newProductInput() or productUpdateInput(). The two
 * differ in how they treat a missing value: a new product leaves it out, while an edit has to say
 * whether the stored value is cleared or left alone.
 */
#include "screens/shop/product_form_check.h"

#include "core/format/number_input.h"

namespace {

// A whole number of at least 0, as typed with spaces around it.
std::optional<int> countIn(const QString &text) {
  const std::optional<int> value = parseWholeNumber(text);
  // Zero is a valid count, so "0" passes and "-1" gives none.
  return value && *value >= 0 ? value : std::nullopt;
}

// For edits: a missing value becomes an explicit clear, which differs from a default Update, used
// below for amounts the person did not touch.
template <class T> Update<T> setOrClear(const std::optional<T> &value) {
  return value ? Update<T>(*value) : Update<T>::clear();
}

std::optional<QString> unlessEmpty(const QString &text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

std::variant<QString, CheckedProduct> checkProductForm(const ProductFormState &form) {
  CheckedProduct product;
  product.name = form.name.trimmed();
  if (product.name.isEmpty()) {
    return QStringLiteral("Ingresá un nombre.");
  }
  if (form.price.blank || !form.price.cents) {
    return QStringLiteral("Ingresá un precio válido.");
  }
  product.priceCents = *form.price.cents;
  // With unlimited stock both count fields are skipped, so text left in them can neither fail the
  // check nor reach the product.
  if (!form.unlimitedStock) {
    product.stockQty = countIn(form.stock);
    if (!product.stockQty) {
      return QStringLiteral("Ingresá un stock válido.");
    }
    // A blank threshold is allowed and means none; only typed text has to be a valid count.
    if (!form.threshold.trimmed().isEmpty()) {
      product.lowStockThreshold = countIn(form.threshold);
      if (!product.lowStockThreshold) {
        return QStringLiteral("Ingresá un umbral de stock bajo válido.");
      }
    }
  }
  if (!form.cost.blank) {
    if (!form.cost.cents) {
      return QStringLiteral("Ingresá un costo válido.");
    }
    product.costCents = form.cost.cents;
  }
  product.barcode = form.barcode.trimmed();
  if (!form.previousPrice.blank) {
    if (!form.previousPrice.cents) {
      return QStringLiteral("Ingresá un precio anterior válido.");
    }
    // Equal prices are refused too. An untouched previous price still takes part: with 150000
    // cents stored, raising the price from 100000 to 200000 fails here.
    if (product.priceCents >= *form.previousPrice.cents) {
      return QStringLiteral("El precio anterior debe ser mayor al precio actual.");
    }
    product.compareAtPriceCents = form.previousPrice.cents;
  }
  product.description = form.description.trimmed();
  product.imageUrl = form.imageUrl.trimmed();
  product.categoryId = form.categoryId;
  product.featured = form.featured;
  product.active = form.active;
  // These flags pass through unchecked; only productUpdateInput() reads them.
  product.costEdited = form.cost.edited;
  product.previousPriceEdited = form.previousPrice.edited;
  return product;
}

// Empty texts become none here, since a new product has no stored text to overwrite.
NewProductInput newProductInput(const CheckedProduct &product) {
  return NewProductInput{.name = product.name,
                         .description = unlessEmpty(product.description),
                         .priceCents = product.priceCents,
                         .costCents = product.costCents,
                         .barcode = unlessEmpty(product.barcode),
                         .compareAtPriceCents = product.compareAtPriceCents,
                         .categoryId = product.categoryId,
                         .imageUrl = unlessEmpty(product.imageUrl),
                         .stockQty = product.stockQty,
                         .lowStockThreshold = product.lowStockThreshold,
                         .isFeatured = product.featured,
                         .active = product.active};
}

// A missing stock quantity is sent as a clear, which is how switching to unlimited stock removes
// the stored count, and the threshold with it.
ProductUpdateInput productUpdateInput(const CheckedProduct &product) {
  return ProductUpdateInput{
      .name = product.name,
      // Blank texts are sent as they are: the person emptied them.
      .description = product.description,
      .priceCents = product.priceCents,
      .costCents = product.costEdited ? setOrClear(product.costCents) : Update<qint64>(),
      .barcode = setOrClear(unlessEmpty(product.barcode)),
      .compareAtPriceCents =
          product.previousPriceEdited ? setOrClear(product.compareAtPriceCents) : Update<qint64>(),
      .categoryId = setOrClear(product.categoryId),
      .imageUrl = product.imageUrl,
      .stockQty = setOrClear(product.stockQty),
      .lowStockThreshold = setOrClear(product.lowStockThreshold),
      .isFeatured = product.featured,
      .active = product.active};
}

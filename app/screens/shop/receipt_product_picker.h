#pragma once

#include "models/shop_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The products a receipt can take: those whose stock is tracked, by lower-cased name.
QList<ProductOut> receivableProducts(const QList<ProductOut> &products);

// Those whose lower-cased name or barcode holds the query (trimmed and lower-cased); all of
// them for an empty query.
QList<ProductOut> productsMatching(const QList<ProductOut> &products, const QString &query);

// A sheet to choose one of `products` by name or barcode; none when it is closed without one.
QCoro::Task<std::optional<ProductOut>> pickReceiptProduct(QWidget *anchor,
                                                          QList<ProductOut> products,
                                                          QList<ProductCategoryOut> categories);

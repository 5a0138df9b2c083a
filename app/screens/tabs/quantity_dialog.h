#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// How many units of a product to charge at once.
inline constexpr int maxChargeQuantity = 999;

// The typed quantity when it is a whole number from 1 to 999.
std::optional<int> parseQuantity(const QString &text);

// Asks the quantity under the product's name; starts at 2, since one unit is a plain tap.
// Nothing when cancelled. An unreadable quantity is refused without a word.
QCoro::Task<std::optional<int>> askQuantity(QWidget *anchor, QString title);

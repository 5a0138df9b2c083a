#pragma once

#include "models/shop_records.h"

#include <QMetaType>
#include <QRgb>
#include <QString>

// How a row of the stock history tells one movement.
struct StockMovementText {
  // The kind; an adjustment's then the reason recorded with it: "Ajuste manual: Merma".
  QString label{};
  // A Material icon name.
  QString icon{};
  // The time in local time as "03/03 09:05", then " · quedaron N" when the stock after it is
  // known.
  QString detail{};
  // "+5", "0", "-3" or "—".
  QString change{};
  QRgb changeColor = 0;
};

StockMovementText stockMovementText(const StockMovementOut &movement);

Q_DECLARE_METATYPE(StockMovementText)

#pragma once

#include <QString>

// The panel names genders as the club speaks ("masculino", "femenino"); players keep the
// service's own keys ("male", "female"). Any other word filters nothing.
inline QString storedGender(const QString &asked) {
  if (asked == QLatin1String("masculino"))
    return QStringLiteral("male");
  if (asked == QLatin1String("femenino"))
    return QStringLiteral("female");
  return asked == QLatin1String("male") || asked == QLatin1String("female") ? asked : QString();
}

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// What a person may type in any amount field of the panel, and what the panel must make of it:
// the cents it reads, or the field's reason for refusing it (then nothing is sent).
struct TypedAmount {
  const char *name;
  QString typed;
  std::optional<qint64> cents;
  QString refusal;
};

inline const QList<TypedAmount> &typedAmounts() {
  static const QString unreadable = QStringLiteral("Ingresá un monto válido (ej: 1.500,50)");
  static const QString ceiling = QStringLiteral("El monto máximo es $ 999.999.999,99");
  static const QList<TypedAmount> amounts{
      {"thousands", QStringLiteral("1.500"), 150000, {}},
      {"centavos", QStringLiteral("1.500,50"), 150050, {}},
      {"the ceiling", QStringLiteral("999.999.999,99"), 99999999999, {}},
      {"a peso past it", QStringLiteral("1.000.000.000"), std::nullopt, ceiling},
      {"past 32 bits", QStringLiteral("2147483648"), std::nullopt, ceiling},
      {"negative", QStringLiteral("-5"), std::nullopt, unreadable},
      {"letters", QStringLiteral("abc"), std::nullopt, unreadable},
  };
  return amounts;
}

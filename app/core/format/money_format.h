#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include <optional>

// Amounts travel as integer cents with a currency code; these helpers turn them into what
// staff read and read typed prices back. No floating point anywhere: a price must survive a
// round trip to the cent.

// "$1.234,56", "$5.000", "US$1.500", "CLP 10", "$-1.500": decimals only when the cents are not
// whole pesos, and then always two.
QString formatMoneyCents(qint64 cents, const QString &currency = QStringLiteral("ARS"));

// Every currency's amount joined by " + ", "ARS" first and the others by code; "$0" when empty.
QString formatMoneyByCurrency(const QMap<QString, qint64> &totals);

// The cents of a price typed the Argentine way ("$ 1.234,56", "1234,5", "1234.56"), or nothing
// when the text is not a valid price above zero or passes the ceiling (core/format/money_input.h).
std::optional<qint64> parsePriceCents(const QString &text);

// The whole pesos in a whole-peso field's text (only the ASCII digits count), or nothing when
// it holds no digit or passes the ceiling (core/format/money_input.h).
std::optional<qint64> parseMoneyField(const QString &text);

// The text a whole-peso field shows for an amount: 5000 gives "5.000", -5000 gives "-5.000".
QString formatMoneyInput(qint64 pesos);

// Pesos with their centavos always written, the sign before the symbol: "$ 1.234,56",
// "-$ 1,50", "$ 0,00".
QString formatArs(qint64 cents);

// Whole pesos after a "$", half a peso rounding up, with no separators or decimals: 150000
// cents give "$1500", 1234567 give "$12346".
QString formatWholePesos(qint64 cents);

// The digits of a whole number with a "." between groups of three ("1234567" -> "1.234.567").
QString groupThousands(const QString &digits);

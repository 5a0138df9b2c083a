#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// Amounts travel as integer cents with a currency code; these helpers turn them into what
// staff read and read typed prices back. No floating point anywhere: a price must survive a
// round trip to the cent.

// "$1.234,56", "$5.000", "US$1.500", "CLP 10", "$-1.500": decimals only when the cents are not
// whole pesos, and then always two.
QString formatMoneyCents(qint64 cents, const QString &currency = QStringLiteral("ARS"));

// Every currency's amount joined by " + ", "ARS" first and the others by code; "$0" when empty.
QString formatMoneyByCurrency(const QMap<QString, qint64> &totals);
// The same order and joint with another way of writing each amount: `format(cents, code)`.
QString joinByCurrency(const QMap<QString, qint64> &totals,
                       const std::function<QString(qint64, const QString &)> &format);

// The cents of a price typed the Argentine way ("$ 1.234,56", "1234,5", "1234.56"), or nothing
// when the text is not a valid price above zero or passes the ceiling (core/format/money_input.h).
std::optional<qint64> parsePriceCents(const QString &text);

// The cents in an amount field's text, written the Argentine way ("1.500", "1.500,50", "0"),
// or nothing when it is empty, is not an amount or passes the ceiling
// (readMoneyText of core/format/money_input.h).
std::optional<qint64> parseMoneyField(const QString &text);

// The text an amount field shows for a stored amount in cents, as parseMoneyField reads it back:
// 500000 gives "5.000", 150050 gives "1.500,50", -500000 gives "-5.000".
QString formatMoneyInput(qint64 cents);

// Pesos with their centavos always written, the sign before the symbol: "$ 1.234,56",
// "-$ 1,50", "$ 0,00".
QString formatArs(qint64 cents);

// Whole pesos after a "$", half a peso rounding up, with "." between thousands as every amount
// of the panel is written: 150000 cents give "$1.500", 1234567 give "$12.346".
QString formatWholePesos(qint64 cents);

// Whole pesos after a "$" as formatWholePesos writes them, the centavos dropped rather than
// rounded: 1234599 cents give "$12.345".
QString formatPesosDropped(qint64 cents);

// The digits of a whole number with a "." between groups of three ("1234567" -> "1.234.567").
QString groupThousands(const QString &digits);

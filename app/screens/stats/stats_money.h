#pragma once

#include <QString>
#include <QtGlobal>

// The statistics page's two ways of writing revenue, in Argentine notation like every other
// amount of the panel: "." between thousands, "," before decimals. The symbol is "$" for "ARS"
// and "US$" for anything else.

// Whole units, rounded: 1.234.500 cents give "$12.345".
QString formatMoney(qint64 cents, const QString &currency);
// Short: "$1,5M" and "$2M" from a million on, "$13k" from a thousand on, else whole units.
QString formatMoneyShort(qint64 cents, const QString &currency);

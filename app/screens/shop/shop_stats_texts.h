#pragma once

#include <QString>
#include <QtGlobal>

// The shop statistics' amounts: "$" and the whole pesos, the centavos dropped, a dot before
// every group of three digits ("$1.000", "$12.000.000").
QString shopStatsMoney(qint64 cents);
// "se agotó 1 vez", else "se agotó N veces".
QString stockoutTimesText(int times);
// "12 u. · $18.000".
QString topProductFigures(int qtySold, qint64 revenueCents);

#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The largest amount anyone may type: far above any club's price, and far enough below where
// cents stop fitting in 64 bits that adding up a tab's lines can be checked rather than wrap.
inline constexpr qint64 maxMoneyCents = 99'999'999'999;
inline constexpr qint64 maxMoneyPesos = maxMoneyCents / 100;

// What a money field says of an amount above the ceiling.
QString moneyCeilingText();

// A typed amount: its value when it reads as one within the ceiling; `aboveCeiling` when it
// reads as one but is larger (then it has no value: nothing is computed from it).
struct MoneyReading {
  std::optional<qint64> value;
  bool aboveCeiling = false;
};

// The cents of a price typed the Argentine way ("$ 1.234,56", "1234,5", "1234.56"); no value
// when the text is not a price above zero.
MoneyReading readPriceCents(const QString &text);
// The whole pesos in a whole-peso field's text (only the ASCII digits count); no value when it
// holds no digit.
MoneyReading readWholePesos(const QString &text);

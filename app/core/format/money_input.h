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

// The cents of an amount typed the Argentine way ("$ 1.234,56", "1234,5", "0") or with a "."
// before one or two centavos ("1234.56"); no value when the text is not an amount.
MoneyReading readTypedCents(const QString &text);
// readTypedCents of a price that must be above zero.
MoneyReading readPriceCents(const QString &text);
// The cents in an amount field's text, written the Argentine way: digits with "." between
// thousands and, after a ",", one or two centavos ("1.500", "1500", "1.500,50", "0"); blanks and
// a "$" are ignored. No value when the text is empty or not written so (a sign, a letter, a third
// decimal): such a text is never read as some other amount.
MoneyReading readMoneyText(const QString &text);

// What an amount field says of a text it cannot read as an amount.
QString unreadableMoneyText();
// What is wrong with an amount field's text: unreadableMoneyText, moneyCeilingText, or empty when
// it reads as an amount or is blank.
QString moneyTextProblem(const QString &text);

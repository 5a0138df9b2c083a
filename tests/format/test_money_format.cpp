/*
 * Pins how whole-number cent amounts become text and how typed text becomes cents again. The
 * display functions differ on purpose: formatMoneyCents drops zero centavos, formatArs keeps two
 * decimals, and formatWholePesos rounds to the peso. The two parsers return an empty optional for
 * text they refuse, but they disagree on zero, on a trailing comma and on what a dot may mean.
 * Text from formatMoneyInput is fed back through parseMoneyField, which ties the writing and
 * reading sides together.
 */
#include "core/format/money_format.h"
#include "support/test_waits.h"

#include <optional>

// Makes the optional usable as a test column, since Qt Test stores and fetches column values by
// their meta type.
Q_DECLARE_METATYPE(std::optional<qint64>)

using Totals = QMap<QString, qint64>;

class TestMoneyFormat : public QObject {
  Q_OBJECT

private slots:
  void formatsCents_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("expected");
    // A null currency in a row means that formatMoneyCents is called without one, which gives
    // pesos.
    QTest::newRow("pesos and centavos") << qint64(123456) << QString() << "$1.234,56";
    QTest::newRow("centavos ending in zero") << qint64(12350) << QString() << "$123,50";
    QTest::newRow("whole pesos") << qint64(500000) << QString() << "$5.000";
    QTest::newRow("five centavos") << qint64(5) << QString() << "$0,05";
    QTest::newRow("zero") << qint64(0) << QString() << "$0";
    QTest::newRow("dollars") << qint64(150000) << "USD"
                             << "US$1.500";
    // Known codes match in any case, so "eur" gives the euro sign; an unknown code is printed as
    // it was written, followed by a space.
    QTest::newRow("lower-case euro") << qint64(999) << "eur"
                                     << "€9,99";
    QTest::newRow("unknown code") << qint64(1000) << "CLP"
                                  << "CLP 10";
    QTest::newRow("unknown code keeps its case") << qint64(1000) << "clp"
                                                 << "clp 10";
    QTest::newRow("lower-case pesos") << qint64(100) << "ars"
                                      << "$1";
    // The minus comes after the symbol here, whereas formatArs puts it before: "$-1.500" against
    // "-$ 1,50".
    QTest::newRow("negative keeps symbol first") << qint64(-150000) << QString() << "$-1.500";
    QTest::newRow("one peso") << qint64(100) << QString() << "$1";
    QTest::newRow("one peso one centavo") << qint64(101) << QString() << "$1,01";
    QTest::newRow("reais") << qint64(500) << "BRL"
                           << "R$5";
    QTest::newRow("grouping from four digits") << qint64(123400) << QString() << "$1.234";
    QTest::newRow("millions") << qint64(123456789000) << QString() << "$1.234.567.890";
    // The smallest qint64 has no positive counterpart, so simply negating it to format the digits
    // would overflow.
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << QString() << "$-92.233.720.368.547.758,08";
  }
  void formatsCents() {
    QFETCH(qint64, cents);
    QFETCH(QString, currency);
    QFETCH(QString, expected);
    // isNull() is true for QString() but not for an empty literal, so only rows holding QString()
    // take the call without a currency.
    const QString actual =
        currency.isNull() ? formatMoneyCents(cents) : formatMoneyCents(cents, currency);
    QCOMPARE(actual, expected);
  }

  void formatsArs_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "$ 0,00";
    QTest::newRow("five centavos") << qint64(5) << "$ 0,05";
    QTest::newRow("pesos and centavos") << qint64(123456) << "$ 1.234,56";
    QTest::newRow("a million") << qint64(100000000) << "$ 1.000.000,00";
    QTest::newRow("negative: sign before the symbol") << qint64(-150) << "-$ 1,50";
    QTest::newRow("three digits, no group") << qint64(99900) << "$ 999,00";
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << "-$ 92.233.720.368.547.758,08";
  }
  void formatsArs() {
    QFETCH(qint64, cents);
    QFETCH(QString, expected);
    QCOMPARE(formatArs(cents), expected);
  }

  void formatsWholePesos_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "$0";
    QTest::newRow("thousands separated as every amount") << qint64(150000) << "$1.500";
    // 1234567 cents are 12345.67 pesos, which round up to 12.346; truncation would give 12.345.
    QTest::newRow("rounded, not cut") << qint64(1234567) << "$12.346";
    QTest::newRow("half a peso rounds up") << qint64(150) << "$2";
    QTest::newRow("just under half rounds down") << qint64(149) << "$1";
    // -1.50 becomes -2, so halves round away from zero on both sides, matching 150 cents giving
    // $2.
    QTest::newRow("negative") << qint64(-150) << "$-2";
    // The remaining 8 centavos round down, and adding a rounding half before dividing must not
    // overflow at this end of the range.
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << "$-92.233.720.368.547.758";
  }
  void formatsWholePesos() {
    QFETCH(qint64, cents);
    QFETCH(QString, expected);
    QCOMPARE(formatWholePesos(cents), expected);
  }

  void formatsTotalsByCurrency_data() {
    QTest::addColumn<Totals>("totals");
    QTest::addColumn<QString>("expected");
    // No totals at all still reads as zero pesos, not as an empty string.
    QTest::newRow("empty") << Totals() << "$0";
    QTest::newRow("pesos first, then by code")
        << Totals{{"USD", 1000}, {"ARS", 250000}, {"BRL", 500}} << "$2.500 + R$5 + US$10";
    QTest::newRow("only dollars") << Totals{{"USD", 1000}} << "US$10";
  }
  void formatsTotalsByCurrency() {
    // The Totals alias is needed here: the comma in QMap<QString, qint64> would split the macro's
    // arguments.
    QFETCH(Totals, totals);
    QFETCH(QString, expected);
    QCOMPARE(formatMoneyByCurrency(totals), expected);
  }

  void parsesPrices_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<qint64>>("expected");
    const auto none = std::optional<qint64>();
    QTest::newRow("symbol, groups and centavos") << "$ 1.234,56" << std::optional<qint64>(123456);
    QTest::newRow("several groups") << "12.345.678,9" << std::optional<qint64>(1234567890);
    QTest::newRow("comma decimal") << "1234,5" << std::optional<qint64>(123450);
    QTest::newRow("dot decimal") << "1234.56" << std::optional<qint64>(123456);
    // One dot followed by exactly three digits is a thousands separator, so this is 1234 pesos or
    // 123400 cents; with two digits, as in "1.23", it is a decimal point and gives 123 cents.
    QTest::newRow("dot and three digits groups") << "1.234" << std::optional<qint64>(123400);
    QTest::newRow("dot and two digits is decimal") << "1.23" << std::optional<qint64>(123);
    QTest::newRow("whole") << "12" << std::optional<qint64>(1200);
    QTest::newRow("surrounding spaces") << "  $12  " << std::optional<qint64>(1200);
    QTest::newRow("one centavo") << "0,01" << std::optional<qint64>(1);
    // A price has to be above zero, so "0" is refused here although parseMoneyField accepts it.
    QTest::newRow("zero") << "0" << none;
    QTest::newRow("english notation") << "1,234.56" << none;
    QTest::newRow("four decimals") << "1.2345" << none;
    QTest::newRow("negative") << "-5" << none;
    // Too many decimals are refused instead of being rounded, which would turn this text into
    // zero.
    QTest::newRow("three decimals") << "0,004" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("only symbol") << " $ " << none;
    QTest::newRow("letters") << "12a" << none;
    // Unicode counts these as digits too, and QChar::isDigit accepts them, so the parser has to
    // check for 0 to 9.
    QTest::newRow("non-ascii digits") << "١٢" << none;
    QTest::newRow("too large for cents") << "999999999999999999999" << none;
    // The ceiling of 99999999999 cents is itself accepted; one cent more is refused.
    QTest::newRow("at the ceiling") << "999.999.999,99" << std::optional<qint64>(99999999999);
    QTest::newRow("a cent past the ceiling") << "1.000.000.000" << none;
    // Times 100 this is 92233720368547758100, which is 5 × 2^64 + 20. A 64-bit product would wrap
    // to a plausible 20 cents, so the range has to be checked before multiplying.
    QTest::newRow("wraps to twenty centavos") << "922.337.203.685.477.581" << none;
  }
  void parsesPrices() {
    QFETCH(QString, typed);
    QFETCH(std::optional<qint64>, expected);
    QCOMPARE(parsePriceCents(typed), expected);
  }

  void parsesMoneyFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("expected");
    QTest::newRow("grouped") << "5.000" << std::optional<qint64>(500000);
    QTest::newRow("plain digits") << "5000" << std::optional<qint64>(500000);
    QTest::newRow("centavos") << "1.500,50" << std::optional<qint64>(150050);
    QTest::newRow("one centavo digit") << "1500,5" << std::optional<qint64>(150050);
    // The field may be read in the middle of typing, so a comma with no digits after it counts as
    // zero centavos.
    QTest::newRow("a comma still being typed") << "1.500," << std::optional<qint64>(150000);
    QTest::newRow("symbol and blanks") << " $ 1.500 " << std::optional<qint64>(150000);
    QTest::newRow("zero") << "0" << std::optional<qint64>(0);
    // Never read as another amount: a sign, a letter or a misplaced separator is no amount.
    QTest::newRow("a sign") << "-5" << std::optional<qint64>();
    QTest::newRow("signs and letters") << "-$ 1a2,3" << std::optional<qint64>();
    QTest::newRow("three decimals") << "1,505" << std::optional<qint64>();
    // A dot only groups thousands here, so "15.00" is refused; parsePriceCents would take a dot
    // with two digits as a decimal point.
    QTest::newRow("a misplaced separator") << "15.00" << std::optional<qint64>();
    QTest::newRow("empty") << "" << std::optional<qint64>();
    QTest::newRow("no digit") << "abc" << std::optional<qint64>();
    QTest::newRow("at the ceiling") << "999.999.999,99" << std::optional<qint64>(99999999999);
    QTest::newRow("past the ceiling") << "1.000.000.000" << std::optional<qint64>();
    QTest::newRow("past 32 bits") << "2147483648" << std::optional<qint64>();
    // This fits in qint64 as pesos but not once converted to cents; the next row does not fit even
    // as pesos.
    QTest::newRow("largest 64-bit") << "9223372036854775807" << std::optional<qint64>();
    QTest::newRow("more than 64 bits") << "99999999999999999999" << std::optional<qint64>();
  }
  void parsesMoneyFields() {
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, expected);
    QCOMPARE(parseMoneyField(text), expected);
  }

  // Field text carries no symbol and drops zero centavos, but otherwise writes both digits, as in
  // "0,01". The rows stop at the parser's ceiling because each one must also read back.
  void formatsMoneyInput_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("thousands") << qint64(500000) << "5.000";
    QTest::newRow("millions") << qint64(123456700) << "1.234.567";
    QTest::newRow("three digits") << qint64(99900) << "999";
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("centavos") << qint64(150050) << "1.500,50";
    QTest::newRow("one centavo") << qint64(1) << "0,01";
    QTest::newRow("the ceiling") << qint64(99999999999) << "999.999.999,99";
  }
  void formatsMoneyInput() {
    QFETCH(qint64, cents);
    QFETCH(QString, expected);
    QCOMPARE(formatMoneyInput(cents), expected);
    // What a field is filled with reads back as the amount it came from.
    QCOMPARE(parseMoneyField(formatMoneyInput(cents)), std::optional<qint64>(cents));
  }

  // Kept apart from the table above because parseMoneyField refuses a sign, so negative text
  // cannot make the round trip.
  void writesNegativeInputs() {
    QCOMPARE(formatMoneyInput(-500000), QStringLiteral("-5.000"));
    QCOMPARE(formatMoneyInput(-150), QStringLiteral("-1,50"));
  }
};

QTEST_GUILESS_MAIN(TestMoneyFormat)
#include "test_money_format.moc"

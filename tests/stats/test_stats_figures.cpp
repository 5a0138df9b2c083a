// The statistics page's arithmetic: its periods, money formats, trend, breakdown, the week's
// chart and the occupancy of each court.
#include "core/theme/stats_colors.h"
#include "providers/club_providers.h"
#include "screens/stats/court_occupancy.h"
#include "screens/stats/review_paint.h"
#include "screens/stats/stats_figures.h"
#include "screens/stats/stats_money.h"
#include "screens/stats/stats_period.h"
#include "screens/stats/stats_sections_text.h"
#include "support/test_waits.h"

#include <QObject>
#include <QTimeZone>

namespace {

// Checks the pure functions behind the statistics page by feeding them small hand-made values and
// comparing exact results, with no screen and no service involved. The helpers build courts,
// bookings and revenue entries from a few arguments, so a test spells out just the fields it is
// about. Tests with many cases come in pairs: the function ending in _data fills a table, and its
// namesake runs once per row and fetches the columns by name, so column names and types must agree
// between the two. Money goes in as whole cents and comes out as Spanish text, and days are built
// in local time.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The default hours give a day of 900 minutes, from 08:00 to 23:00, which the occupancy tests use
// as their divisor.
CourtOut court(const QString &id, const QString &name, const QString &first = "08:00",
               const QString &last = "23:00", bool active = true) {
  CourtOut c;
  c.id = id;
  c.name = name;
  c.firstSlotTime = first;
  c.lastSlotEndTime = last;
  c.isActive = active;
  return c;
}

// The end is derived from the length, so a booking may run past midnight. The minutes are widened
// to 64 bits before the multiplication.
BookingOut booking(const QString &courtId, const QDateTime &start, int minutes,
                   const QString &status) {
  BookingOut b;
  b.courtId = courtId;
  b.startsAt = start;
  b.endsAt = start.addSecs(qint64(minutes) * 60);
  b.status = status;
  return b;
}

// The amount is in hundredths: 1290000 stands for 12.900 pesos.
RevenueByPurposeOut entry(const QString &purpose, qint64 cents, const QString &currency = "ARS") {
  RevenueByPurposeOut e;
  e.purpose = purpose;
  e.amountCents = cents;
  e.currency = currency;
  return e;
}

} // namespace

// These let the test table carry the types in a QVariant. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(StatsPeriod)
Q_DECLARE_METATYPE(RevenueByPurposeOut)

class TestStatsFigures : public QObject {
  Q_OBJECT

private slots:
  // The upper bound is exclusive: a span ends at the midnight that opens the next one. One column
  // fewer is needed that way, because the previous span ends exactly where the current one starts.
  void rangesStartAtLocalMidnight_data() {
    QTest::addColumn<StatsPeriod>("period");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QDateTime>("previousFrom");
    QTest::newRow("today") << StatsPeriod::today << local(2026, 12, 17, 15, 30)
                           << local(2026, 12, 17) << local(2026, 12, 18) << local(2026, 12, 16);
    // A Sunday belongs to the week that started on the Monday six days before.
    QTest::newRow("week on a Sunday")
        << StatsPeriod::week << local(2026, 12, 20, 23, 59) << local(2026, 12, 14)
        << local(2026, 12, 21) << local(2026, 12, 7);
    // One minute into Monday the new week already counts, so the start is that same day and not
    // the Monday before.
    QTest::newRow("week on a Monday")
        << StatsPeriod::week << local(2026, 12, 14, 0, 1) << local(2026, 12, 14)
        << local(2026, 12, 21) << local(2026, 12, 7);
    // The previous month lies in the year before, so stepping back from January has to change the
    // year as well.
    QTest::newRow("month in January")
        << StatsPeriod::month << local(2027, 1, 10, 9) << local(2027, 1, 1) << local(2027, 2, 1)
        << local(2026, 12, 1);
    // Here the end crosses into the next year, while the previous month stays in the same one.
    QTest::newRow("month in December")
        << StatsPeriod::month << local(2026, 12, 31, 23) << local(2026, 12, 1) << local(2027, 1, 1)
        << local(2026, 11, 1);
  }
  void rangesStartAtLocalMidnight() {
    QFETCH(StatsPeriod, period);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QDateTime, previousFrom);
    // The extra parentheses keep the comma inside the braces from being read by the macro as a
    // separator of arguments.
    QCOMPARE(rangeFor(period, now), (DateRange{from, to}));
    QCOMPARE(previousRangeFor(period, now), (DateRange{previousFrom, from}));
    // Every moment of the span gives the same key, so that nothing is fetched twice.
    QCOMPARE(rangeFor(period, to.addSecs(-1)), (DateRange{from, to}));
  }

  // The percentage is the change measured against the previous amount: 15000 after 10000 is 5000
  // more, so 50. With a previous amount of 0 there is nothing to divide by, and the result is
  // empty; the percent column of that row is not looked at.
  void theTrendNeedsAPreviousSpan_data() {
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("previous");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<double>("percent");
    QTest::newRow("no previous money") << qint64(50000) << qint64(0) << false << 0.0;
    QTest::newRow("nothing now") << qint64(0) << qint64(50000) << true << -100.0;
    QTest::newRow("a rise") << qint64(15000) << qint64(10000) << true << 50.0;
    QTest::newRow("even") << qint64(10000) << qint64(10000) << true << 0.0;
  }
  void theTrendNeedsAPreviousSpan() {
    QFETCH(qint64, current);
    QFETCH(qint64, previous);
    QFETCH(bool, shown);
    QFETCH(double, percent);
    const std::optional<double> trend = revenueTrend(current, previous);
    QCOMPARE(trend.has_value(), shown);
    // A failed QCOMPARE returns from the test, so the value is read just when one was both
    // expected and found.
    if (shown) {
      QCOMPARE(*trend, percent);
    }
  }

  // Both forms drop the cents by rounding and group thousands with dots. The short form divides by
  // a thousand or a million and adds k or M: 1234500 cents are 12.345, and 12,345 thousands become
  // 12k.
  void moneyIsWrittenTheArgentineWay_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("shortened");
    QTest::newRow("thousands") << qint64(1234500) << "ARS"
                               << "$12.345"
                               << "$12k";
    QTest::newRow("dollars") << qint64(1234500) << "USD"
                             << "US$12.345"
                             << "US$12k";
    // 9.999,99 rounds up and gains a digit on the way, so the rounding has to come before the
    // grouping.
    QTest::newRow("just under ten thousand") << qint64(999999) << "ARS"
                                             << "$10.000"
                                             << "$10k";
    // Millions keep one decimal, written with a comma; the next row shows that a whole number of
    // millions drops it.
    QTest::newRow("one and a half million") << qint64(150000000) << "ARS"
                                            << "$1.500.000"
                                            << "$1,5M";
    QTest::newRow("two million") << qint64(200000000) << "ARS"
                                 << "$2.000.000"
                                 << "$2M";
    // 12,9 thousands give 13k, which tells rounding from cutting off.
    QTest::newRow("thirteen thousand") << qint64(1290000) << "ARS"
                                       << "$12.900"
                                       << "$13k";
    // Below a thousand the short form is the same as the full one.
    QTest::newRow("hundreds") << qint64(95000) << "ARS"
                              << "$950"
                              << "$950";
    QTest::newRow("nothing") << qint64(0) << "ARS"
                             << "$0"
                             << "$0";
    QTest::newRow("no currency counts as another") << qint64(5000) << ""
                                                   << "US$50"
                                                   << "US$50";
  }
  void moneyIsWrittenTheArgentineWay() {
    QFETCH(qint64, cents);
    QFETCH(QString, currency);
    QFETCH(QString, full);
    QFETCH(QString, shortened);
    QCOMPARE(formatMoney(cents, currency), full);
    QCOMPARE(formatMoneyShort(cents, currency), shortened);
  }

  // The service's purpose codes are named as the invoicing page names their kinds, the codes of
  // one kind added up; a code of no known kind stays as it came.
  void theBreakdownNamesEachKindInSpanish_data() {
    QTest::addColumn<QList<RevenueByPurposeOut>>("totals");
    QTest::addColumn<std::optional<QString>>("breakdown");
    // The kinds are expected in the order in which they first appear in the list. Court bookings
    // add up 3900000, 3400000 and 100000 cents from three codes, which is 74.000 pesos; the shop
    // adds 1700000 and 300000, which is 20.000. The renewal of 0 changes nothing in the classes'
    // sum of 5000000.
    QTest::newRow("every purpose of the service")
        << QList<RevenueByPurposeOut>{entry("store_tab", 1700000),
                                      entry("booking_balance", 3900000),
                                      entry("booking_deposit", 3400000),
                                      entry("class_session", 800000),
                                      entry("class_pack", 3200000),
                                      entry("tournament_registration", 95000),
                                      entry("open_match_court", 100000),
                                      entry("store_order", 300000),
                                      entry("event_hall_deposit", 1000000),
                                      entry("event_hall_balance", 2000000),
                                      entry("credit_pack", 500000),
                                      entry("membership", 1500000),
                                      entry("class_subscription", 1000000),
                                      entry("class_subscription_renewal", 0)}
        << std::optional<QString>("Tienda y kiosco $20k · Reservas de cancha $74k · Clases $50k · "
                                  "Torneos $950 · Salones de eventos $30k · Paquetes de créditos "
                                  "$5k · Membresías $15k");
    // Kind and currency together make a group, so the same label appears twice, once for each
    // currency. The unknown code's 150000 cents are 1,5 thousands, which round up to 2k.
    QTest::newRow("an unknown code as it came, dollars apart")
        << QList<RevenueByPurposeOut>{entry("booking_deposit", 1290000),
                                      entry("booking_balance", 4000, "USD"),
                                      entry("gift_card", 150000)}
        << std::optional<QString>("Reservas de cancha $13k · Reservas de cancha US$40 · "
                                  "gift_card $2k");
    // Entries without money give no text at all, an empty optional and not an empty string, so the
    // caller can leave the line out.
    QTest::newRow("nothing with money")
        << QList<RevenueByPurposeOut>{entry("booking_deposit", 0)} << std::optional<QString>();
    QTest::newRow("no entry") << QList<RevenueByPurposeOut>{} << std::optional<QString>();
  }
  void theBreakdownNamesEachKindInSpanish() {
    QFETCH(QList<RevenueByPurposeOut>, totals);
    QFETCH(std::optional<QString>, breakdown);
    QCOMPARE(revenueBreakdown(totals), breakdown);
  }

  void theRevenueIsAddedUpPerCurrency() {
    RevenueOut revenue;
    QCOMPARE(revenueCurrency(std::nullopt), QStringLiteral("ARS"));
    QCOMPARE(revenueCurrency(revenue), QStringLiteral("ARS"));
    // A missing revenue is not an error: the optional still holds a map, and its text is a zero in
    // pesos. That sets it apart from the overflow at the end of this test, where the optional
    // itself is empty.
    QCOMPARE(revenueTotalsText(*revenueTotals(std::nullopt)), QStringLiteral("$0"));
    // The two peso entries stand on either side of the dollar one, so the sum must be kept by
    // currency and not by neighbouring entries: 10000000 and 3000000 cents make 13000000.
    revenue.totals = {entry("booking_deposit", 10000000), entry("store_tab", 4000, "USD"),
                      entry("booking_balance", 3000000)};
    QCOMPARE(revenueCurrency(revenue), QStringLiteral("ARS"));
    const QMap<QString, qint64> totals = *revenueTotals(revenue);
    QCOMPARE(totals, (QMap<QString, qint64>{{"ARS", 13000000}, {"USD", 4000}}));
    // Dollars are never added to pesos: both amounts, pesos first.
    QCOMPARE(revenueTotalsText(totals), QStringLiteral("$130.000 + US$40"));
    // A sum that does not fit is no figure at all, never a wrapped negative one.
    revenue.totals = {entry("booking_deposit", std::numeric_limits<qint64>::max()),
                      entry("booking_balance", 1)};
    QCOMPARE(revenueTotals(revenue), std::nullopt);
  }

  // The dash stands for a missing average even when reviews were counted. A whole average keeps
  // its decimal, so 4 reads 4,0.
  void theAverageRatingHasOneDecimal() {
    QCOMPARE(averageRatingText(std::nullopt), QStringLiteral("—"));
    QCOMPARE(averageRatingText(ReviewSummary{std::nullopt, 3}), QStringLiteral("—"));
    QCOMPARE(averageRatingText(ReviewSummary{4.3, 3}), QStringLiteral("4,3"));
    QCOMPARE(averageRatingText(ReviewSummary{4.0, 1}), QStringLiteral("4,0"));
  }

  void theWeekIsLabelledByItsDays() {
    QList<DailyRevenue> week;
    // Monday 14 December 2026 to Sunday the 20th.
    for (int i = 0; i < 7; ++i) {
      // Day i earns i times 100 pesos, starting from nothing on Monday, and a constant 999
      // dollars. Different amounts per currency make a mix-up show in the values.
      week.append({{{"ARS", qint64(i) * 10000}, {"USD", 99900}}, local(2026, 12, 14 + i)});
    }
    QCOMPARE(sparklineLabels(week), (QStringList{"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"}));
    // Each currency apart: the dollars of the week are neither drawn nor added to the pesos.
    QCOMPARE(sparklineValues(week, "ARS"), (QList<double>{0, 100, 200, 300, 400, 500, 600}));
    // The pesos add up to 2.100, shortened to 2k. The dollars are 7 times 999, or 6.993, shortened
    // to 7k.
    QCOMPARE(sparklineTotal(week, "ARS"), QStringLiteral("$2k"));
    QCOMPARE(sparklineTotal(week, "USD"), QStringLiteral("US$7k"));
    QCOMPARE(sparklineLabels({}), QStringList());
    // With no days the chart still gets seven zeros to draw, although the labels above come back
    // empty.
    QCOMPARE(sparklineValues({}, "ARS"), QList<double>(7, 0.0));
  }

  void occupancyCountsTheCourtsHours_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<double>("rate");
    // 900 minutes a day over a 30-day month: 13.500 minutes are half of it.
    QTest::newRow("booked") << "booked"
                            << "08:00"
                            << "23:00" << 0.5;
    // A played booking took the court as much as one still to come.
    QTest::newRow("completed") << "completed"
                               << "08:00"
                               << "23:00" << 0.5;
    QTest::newRow("cancelled") << "cancelled"
                               << "08:00"
                               << "23:00" << 0.0;
    QTest::newRow("no-show") << "no_show"
                             << "08:00"
                             << "23:00" << 0.0;
    // The open time is 0 minutes, so the rate has to be 0 and not the result of a division by
    // zero.
    QTest::newRow("a day that ends where it starts") << "booked"
                                                     << "10:00"
                                                     << "10:00" << 0.0;
    // An end before the start is not taken as running into the next day. Midnight as the end is
    // the exception, which the next row covers: it counts as minute 1440, and 1440 less 420 is
    // 1.020.
    QTest::newRow("a day that ends before it starts") << "booked"
                                                      << "22:00"
                                                      << "08:00" << 0.0;
    // Until midnight is 1.020 minutes a day, not none.
    QTest::newRow("open until midnight") << "booked"
                                         << "07:00"
                                         << "00:00" << 13500.0 / 30600;
    // An hour that can't be read counts as 0 and its minutes are kept, so the day opens at minute
    // 30. The end without minutes is 15 times 60, or 900. That leaves 870 minutes a day and 26.100
    // in the month.
    QTest::newRow("unreadable times count 0") << "booked"
                                              << "xx:30"
                                              << "15" << 13500.0 / 26100;
  }
  void occupancyCountsTheCourtsHours() {
    QFETCH(QString, status);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(double, rate);
    // The range is half open, so it holds exactly the thirty days of April.
    const DateRange april{local(2026, 4, 1), local(2026, 5, 1)};
    QList<BookingOut> bookings;
    for (int day = 1; day <= 30; ++day) {
      // 450 minutes from 10:00 end at 17:30 on the same day. Thirty of them make the 13.500
      // minutes that the expected rates divide.
      bookings.append(booking("c1", local(2026, 4, day, 10), 450, status));
    }
    const QList<CourtOccupancy> rows =
        occupancyByCourt({court("c1", "Cancha 1", first, last)}, bookings, april);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().courtName, QStringLiteral("Cancha 1"));
    // The rate comes from a division of doubles, so it is compared with a tolerance, and the
    // message prints the value that was found.
    QVERIFY2(qAbs(rows.first().occupancy - rate) < 1e-9,
             qPrintable(QString::number(rows.first().occupancy)));
  }

  void occupancyRowsAreTheActiveCourtsByName() {
    QList<CourtOut> courts;
    // Eleven courts named out of order, one of them inactive.
    for (int i = 10; i >= 0; --i) {
      // The number is padded to two digits, so C02 sorts before C10 as text. Adding the courts
      // from 10 down to 0 means the list has to be sorted to pass.
      courts.append(court(QString::number(i), QStringLiteral("C%1").arg(i, 2, 10, QChar(u'0'))));
    }
    // Its name would sort before the others, so if inactive courts were let through, the first row
    // checked below would be this one.
    courts.append(court("off", "A cerrada", "08:00", "23:00", false));
    courts.append(court("lower", "a minúscula"));
    const DateRange day{local(2026, 4, 1), local(2026, 4, 2)};
    // More than the court's day is held to full.
    const QList<CourtOccupancy> rows =
        occupancyByCourt(courts, {booking("3", local(2026, 4, 1, 8), 2000, "booked")}, day);
    // Thirteen courts went in and the inactive one is left out.
    QCOMPARE(rows.size(), 12);
    QCOMPARE(rows.first().courtName, QStringLiteral("C00"));
    QCOMPARE(rows.at(10).courtName, QStringLiteral("C10"));
    // Capitals come before small letters, as character codes do.
    QCOMPARE(rows.last().courtName, QStringLiteral("a minúscula"));
    // Court 3 is open 900 minutes and booked for 2.000, a rate above 2 that is cut to 1. The row
    // beside it stays at 0, because a booking counts for the court whose id it carries.
    QCOMPARE(rows.at(3).occupancy, 1.0);
    QCOMPARE(rows.at(2).occupancy, 0.0);
    const auto &palette = theme::stats::courtPalette;
    // Colours follow the sorted position, not the order of the input: C00 was the last of the
    // numbered courts to be added and still takes the first colour.
    QCOMPARE(rows.at(0).color, theme::color(palette[0]));
    QCOMPARE(rows.at(7).color, theme::color(palette[7]));
    // The ninth court takes the first colour again.
    QCOMPARE(rows.at(8).color, theme::color(palette[0]));
    QVERIFY(occupancyByCourt({}, {}, day).isEmpty());
  }

  // The service's values are doubles, and the fraction is cut off before singular or plural is
  // chosen: 1.7 becomes 1 and reads "1 partido".
  void leaderboardValuesDropTheirFraction_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("matches");
    QTest::addColumn<QString>("events");
    QTest::newRow("one") << 1.0 << "1 partido"
                         << "1 evento";
    QTest::newRow("none") << 0.0 << "0 partidos"
                          << "0 eventos";
    QTest::newRow("almost three") << 2.9 << "2 partidos"
                                  << "2 eventos";
    QTest::newRow("one and a bit") << 1.7 << "1 partido"
                                   << "1 evento";
  }
  void leaderboardValuesDropTheirFraction() {
    QFETCH(double, value);
    QFETCH(QString, matches);
    QFETCH(QString, events);
    QCOMPARE(matchesText(value), matches);
    QCOMPARE(eventsText(value), events);
  }

  void leaderboardSpendAndJoiningDay() {
    // Spending is rounded, unlike the counts above: 1234599 cents are 12.345,99 and read 12.346.
    QCOMPARE(spendText(1234599, "ARS"), QStringLiteral("$12.346"));
    QCOMPARE(spendText(1234599.9, "USD"), QStringLiteral("US$12.346"));
    // Seconds since 1970 in UTC, shown as the local day: 02:00 UTC is the evening before here.
    const QDateTime utc(QDate(2026, 12, 5), QTime(2, 0), QTimeZone::utc());
    // The moment falls on the 4th in a zone more than two hours behind UTC; at UTC-3 it is 23:00.
    QCOMPARE(joinedText(double(utc.toSecsSinceEpoch())), QStringLiteral("4 dic"));
    QCOMPARE(leaderboardInitial(QStringLiteral("lucía")), QStringLiteral("L"));
    // A player without a name gets a question mark, so the avatar is not left blank.
    QCOMPARE(leaderboardInitial(QString()), QStringLiteral("?"));
  }

  void theShopListsItsFirstFiveBestSellers() {
    QList<StoreTopProduct> products;
    for (int i = 1; i <= 7; ++i) {
      // Quantities rise with the number, so P7 sold the most. The list is cut and not sorted
      // again: P1 to P5 are expected because the order given is kept.
      products.append({QStringLiteral("P%1").arg(i), i, qint64(i) * 100000});
    }
    const QList<StoreTopProduct> five = topFive(products);
    QCOMPARE(five.size(), 5);
    QCOMPARE(five.first().name, QStringLiteral("P1"));
    QCOMPARE(five.last().name, QStringLiteral("P5"));
    // A list shorter than five comes back whole.
    QCOMPARE(topFive(products.mid(0, 2)).size(), 2);
    QCOMPARE(topProductText(products.at(2), "ARS"), QStringLiteral("3 u. · $3k"));
    StoreStatsOut stats;
    QVERIFY(!hasSales(stats));
    stats.topProducts = products.mid(0, 1);
    // Best sellers without orders still count as sales.
    QVERIFY(hasSales(stats));
    stats.topProducts.clear();
    // The other half of the condition: one order is enough, with no best sellers listed.
    stats.ordersCount = 1;
    QVERIFY(hasSales(stats));
  }

  // The singular is for exactly 1, so 0 takes the plural like 3 does.
  void stockoutsSayHowOftenTheyRanOut_data() {
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("text");
    QTest::newRow("once") << 1 << "se agotó 1 vez";
    QTest::newRow("never") << 0 << "se agotó 0 veces";
    QTest::newRow("three times") << 3 << "se agotó 3 veces";
  }
  void stockoutsSayHowOftenTheyRanOut() {
    QFETCH(int, times);
    QFETCH(QString, text);
    QCOMPARE(stockoutText(times), text);
  }

  void theRatingsLineCountsReviews() {
    QCOMPARE(ratingsSummaryLine(std::nullopt), QStringLiteral("Aún no hay reseñas"));
    // No reviews is no reviews, whatever average came with it.
    QCOMPARE(ratingsSummaryLine(ReviewSummary{4.5, 0}), QStringLiteral("Aún no hay reseñas"));
    QCOMPARE(ratingsSummaryLine(ReviewSummary{4.5, 1}), QStringLiteral("1 reseña"));
    QCOMPARE(ratingsSummaryLine(ReviewSummary{4.5, 12}), QStringLiteral("12 reseñas"));
    // The plain counter writes out the zero that the summary line above replaces with a sentence.
    QCOMPARE(reviewsCountText(0), QStringLiteral("0 reseñas"));
  }

  void theDistributionClampsRatings() {
    // Builds reviews in which just the stars differ, since the distribution counts nothing else.
    const auto views = [](std::initializer_list<int> ratings) {
      QList<ReviewView> list;
      for (const int rating : ratings) {
        list.append({rating, std::nullopt, QDateTime()});
      }
      return list;
    };
    // 7 is counted as 5, and 0 and -2 are counted as 1, so five reviews stay five in the sum.
    // Stars nobody gave are present with a 0.
    const QMap<int, int> clamped = starDistribution(views({7, 0, -2, 5, 3}));
    QCOMPARE(clamped, (QMap<int, int>{{1, 2}, {2, 0}, {3, 1}, {4, 0}, {5, 2}}));
    const QMap<int, int> counts = starDistribution(views({5, 5, 3}));
    // A bar is measured against the longest bar, not against the number of reviews: with two fives
    // and one three, the three fills 1/2 and not 1/3.
    QCOMPARE(distributionFill(counts, 5), 1.0);
    QCOMPARE(distributionFill(counts, 3), 0.5);
    QCOMPARE(distributionFill(counts, 4), 0.0);
    // No reviews: every bar is empty, never a division by zero.
    const QMap<int, int> none = starDistribution({});
    QCOMPARE(none.size(), 5);
    QCOMPARE(distributionFill(none, 5), 0.0);
  }

  void aReviewWithoutWordsSaysSo() {
    // A comment of spaces reads the same as none. Further down, a comment with words keeps its
    // surrounding spaces, so trimming serves the check and not the text shown.
    ReviewView review{4, QStringLiteral("   "), QDateTime(QDate(2026, 12, 5), QTime(10, 0))};
    QCOMPARE(reviewCommentText(review), QStringLiteral("Sin comentario"));
    review.comment.reset();
    QCOMPARE(reviewCommentText(review), QStringLiteral("Sin comentario"));
    review.comment = QStringLiteral(" Muy bien ");
    QCOMPARE(reviewCommentText(review), QStringLiteral(" Muy bien "));
    QCOMPARE(reviewDateText(review), QStringLiteral("5 dic 2026"));
  }

  // The result is the minute of the day: 8 times 60 plus 30 is 510. A part that is missing or
  // can't be read counts as 0 and leaves the other part standing.
  void courtTimesReadLeniently_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::newRow("hours and minutes") << "08:30" << 510;
    QTest::newRow("no minute part") << "9" << 540;
    QTest::newRow("unreadable hour") << "x:15" << 15;
    QTest::newRow("empty") << "" << 0;
  }
  void courtTimesReadLeniently() {
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QCOMPARE(minutesOfCourtTime(text), minutes);
  }
};

// The test class is declared in this source file, so the output of moc for it has to be included
// after it.
QTEST_MAIN(TestStatsFigures)
#include "test_stats_figures.moc"

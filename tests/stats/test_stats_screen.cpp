// The statistics page on the real panel against the stand-in's demo club.
#include "core/format/date_format.h"
#include "core/router/router.h"
#include "screens/common/rating_text.h"
#include "screens/stats/leaderboard_card.h"
#include "screens/stats/player_leaderboard_section.h"
#include "screens/stats/ratings_section.h"
#include "screens/stats/stats_figures.h"
#include "screens/stats/stats_header.h"
#include "screens/stats/stats_money.h"
#include "screens/stats/stats_note_card.h"
#include "screens/stats/stats_period.h"
#include "screens/stats/stats_routes.h"
#include "screens/stats/stats_screen.h"
#include "screens/stats/stats_sections_text.h"
#include "screens/stats/store_section.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/banner.h"
#include "widgets/dashboard_hero.h"
#include "widgets/dashboard_panel.h"
#include "widgets/elided_label.h"
#include "widgets/kpi_tile_v2.h"
#include "widgets/material_button.h"
#include "widgets/occupancy_by_court_panel.h"
#include "widgets/segmented_button.h"
#include "widgets/sparkline_panel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

namespace {

const QString clubPath = QStringLiteral("/api/clubs/club-demo");
// Globals of one source file are initialised from top to bottom, so clubPath has to stay above the
// paths that are built from it.
const QString revenuePath = clubPath + QStringLiteral("/admin/analytics/revenue");
const QString occupancyPath = clubPath + QStringLiteral("/admin/analytics/occupancy");
const QString noShowPath = clubPath + QStringLiteral("/admin/analytics/no-show");
const QString dashboardPath = clubPath + QStringLiteral("/dashboard");
const QString bookingsPath = clubPath + QStringLiteral("/bookings");
const QString courtsPath = clubPath + QStringLiteral("/courts");
const QString summaryPath = clubPath + QStringLiteral("/reviews/summary");
const QString leaderboardPath = clubPath + QStringLiteral("/players/leaderboard");
const QString storeStatsPath = clubPath + QStringLiteral("/store-stats");

// The logged GETs of exactly that path, oldest first.
QList<QJsonObject> getsOf(StandinProcess &standin, const QString &path) {
  QList<QJsonObject> found;
  for (const QJsonValue &request : standin.requests()) {
    // The path is compared whole and the query is held in a field of its own, so a search for
    // clubPath does not pick up the paths beneath it. The refresh test counts on this when it
    // expects no read of the club.
    if (request[QStringLiteral("method")].toString() == u"GET" &&
        request[QStringLiteral("path")].toString() == path) {
      found.append(request.toObject());
    }
  }
  return found;
}

QDateTime queryTime(const QJsonObject &request, const QString &key) {
  const QUrlQuery query(request.value(QStringLiteral("query")).toString());
  // Times travel percent-encoded in the query and have to be decoded fully before they are parsed.
  // A missing key gives an invalid time, which matches no valid range.
  return QDateTime::fromString(query.queryItemValue(key, QUrl::FullyDecoded), Qt::ISODateWithMs);
}

// The logged analytics request of that range, or an empty object.
QJsonObject requestFor(StandinProcess &standin, const QString &path, const DateRange &range,
                       const QString &fromKey = QStringLiteral("from_at"),
                       const QString &toKey = QStringLiteral("to_at")) {
  for (const QJsonObject &request : getsOf(standin, path)) {
    // QDateTime compares moments and not their spelling, so a time sent in UTC equals the local
    // midnight of the range.
    if (queryTime(request, fromKey) == range.from && queryTime(request, toKey) == range.to) {
      return request;
    }
  }
  // The empty object means "not sent yet": callers poll with isEmpty() until the request turns up.
  return {};
}

} // namespace

class TestStatsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // What the stand-in answers to the request the panel sent, asked again as another device.
  QJsonObject answerTo(const QJsonObject &request) {
    // The query is passed on as it was logged, still encoded, and the question mark is added just
    // when there is one. Replaying a request this way also adds an entry to the log, which matters
    // to tests that count requests.
    const QString query = request.value(QStringLiteral("query")).toString();
    return standin_
        .send("GET", request.value(QStringLiteral("path")).toString() +
                         (query.isEmpty() ? QString() : QStringLiteral("?") + query))
        .object();
  }

  // Returns null if the page never appeared, which callers check with QVERIFY; the macro can't be
  // used here because it returns without a value. The result of the second wait is dropped on
  // purpose: a tile with some text does not mean that the service has answered, so callers still
  // wait for the figures they need.
  StatsScreen *openStats(OpenedScreen &opened) {
    auto *screen = waitForPage<StatsScreen>(*opened);
    if (screen) {
      // The first pass has filled the tiles; the figures come as they arrive.
      (void)waitUntil([&] { return !screen->tiles()[0]->values().value.isEmpty(); });
    }
    return screen;
  }

private slots:
  // A failure here makes Qt Test skip the test itself, so no test runs without its service.
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  // The demo club took pesos and a US$40 registration today: the hero shows both amounts, never
  // their sum, and names each kind of charge in Spanish, never by the service's code.
  void theHeroOfTheDemoClubReadsInSpanish() {
    OpenedScreen opened = openScreen(*standin_, routes::stats());
    QVERIFY(opened);
    StatsScreen *screen = openStats(opened);
    QVERIFY(screen);
    FIND_CHILD(DashboardHero, hero, screen, "dashboardHero");
    QJsonObject request;
    // The assignment sits inside the polled expression, so the request that ended the wait is the
    // one kept for the replay.
    QTRY_VERIFY(
        !(request = requestFor(*standin_, revenuePath, rangeFor(StatsPeriod::today))).isEmpty());
    qint64 pesos = 0;
    qint64 dollars = 0;
    // The parenthesised choice picks the variable to add to; whatever is not in dollars counts as
    // pesos. For the demo club that gives two sums, which the hero must show side by side.
    for (const RevenueByPurposeOut &entry : RevenueOut::fromJson(answerTo(request)).totals) {
      (entry.currency == u"USD" ? dollars : pesos) += entry.amountCents;
    }
    // 4000 cents are the US$40 that the hero's text and the note are checked for below.
    QCOMPARE(dollars, qint64(4000));
    QVERIFY(pesos > 0);
    QTRY_COMPARE(hero->revenueText(),
                 formatMoney(pesos, QStringLiteral("ARS")) + QStringLiteral(" + US$40"));
    const QString note = hero->values().note.value_or(QString());
    QStringList labels;
    for (const QString &part : note.split(QStringLiteral(" · "))) {
      // Drops the last word of each part, which is the amount: "Reservas de cancha $74k" leaves
      // "Reservas de cancha".
      labels << part.section(u' ', 0, -2);
    }
    QCOMPARE(labels,
             (QStringList{QStringLiteral("Tienda y kiosco"), QStringLiteral("Reservas de cancha"),
                          QStringLiteral("Clases"), QStringLiteral("Torneos")}));
    QVERIFY2(note.contains(QStringLiteral("Torneos US$40")), qPrintable(note));
    // The picture is saved just when the variable names a folder. That folder has to exist
    // already, since saving an image does not create it and the check would then fail.
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/stats_hero_spanish.png")));
    }
  }

  void showsTheDemoClubsFigures() {
    // An inactive court has no place among the courts' occupancy.
    QJsonObject court = standin_.send("GET", courtsPath + "/club-demo-court-2").object();
    // The court is read, changed in one field and sent back whole, so its other fields keep their
    // values. This happens before the page opens, so its first read of the courts already finds
    // the court inactive.
    court.insert(QStringLiteral("is_active"), false);
    QCOMPARE(standin_.send("PUT", courtsPath + "/club-demo-court-2", court).status, 200);

    OpenedScreen opened = openScreen(*standin_, routes::stats());
    QVERIFY(opened);
    StatsScreen *screen = openStats(opened);
    QVERIFY(screen);
    FIND_CHILD(DashboardHero, hero, screen, "dashboardHero");
    FIND_CHILD(StatsHeader, header, screen, "statsHeader");
    FIND_CHILD(SparklinePanel, sparkline, screen, "sparklinePanel");
    FIND_CHILD(OccupancyByCourtPanel, occupancy, screen, "occupancyByCourtPanel");

    // The club's name comes from the service, so the greeting is waited for; the date beside it
    // can then be compared at once.
    QTRY_COMPARE(header->greetingLabel()->text(), QStringLiteral("Hola, Club Demo \U0001F44B"));
    QVERIFY(header->dateLabel()->text().endsWith(QStringLiteral(" · resumen")));

    const DateRange today = rangeFor(StatsPeriod::today);
    QJsonObject revenueRequest;
    QTRY_VERIFY(!(revenueRequest = requestFor(*standin_, revenuePath, today)).isEmpty());
    const RevenueOut revenue = RevenueOut::fromJson(answerTo(revenueRequest));
    QVERIFY(!revenue.totals.isEmpty());
    // Unwrapping the optional relies on the demo sums fitting in 64 bits; a sum that overflows
    // would give no map.
    const QString expected = revenueTotalsText(*revenueTotals(revenue));
    // Once the amount is there, the label and the breakdown are expected with it, so the next two
    // checks do not wait.
    QTRY_COMPARE(hero->revenueText(), expected);
    QCOMPARE(hero->values().periodLabel, QStringLiteral("hoy"));
    QCOMPARE(hero->values().note, revenueBreakdown(revenue.totals));
    // Thousands are separated by dots, never by commas.
    QVERIFY2(!hero->revenueText().contains(u','), qPrintable(hero->revenueText()));

    const QJsonObject day = standin_.send("GET", dashboardPath).object();
    const auto tiles = screen->tiles();
    // The tile may still hold its placeholder at this point, so the comparison is repeated until
    // the service's number arrives.
    QTRY_COMPARE(tiles[0]->values().value,
                 QString::number(day.value(QStringLiteral("free_slots_today")).toInt()));
    QCOMPARE(tiles[0]->values().label, QStringLiteral("Turnos libres"));
    QCOMPARE(tiles[1]->values().value, QStringLiteral("0"));
    const QJsonObject summary = standin_.send("GET", summaryPath).object();
    // The number of reviews is part of the label, so waiting for the label is also waiting for the
    // summary whose average is compared next.
    QTRY_COMPARE(
        tiles[3]->values().label,
        QStringLiteral("Reseñas (%1)").arg(summary.value(QStringLiteral("total_reviews")).toInt()));
    QCOMPARE(tiles[3]->values().value, averageRatingText(ReviewSummary::fromJson(summary)));
    // The no-shows of today against yesterday's.
    QTRY_VERIFY(tiles[2]->badge() != nullptr);
    // More no-shows are bad news, so the badge must not paint a rise as a gain.
    QVERIFY(!tiles[2]->badge()->values().riseIsGood);

    QTRY_COMPARE(sparkline->dayLabels().size(), 7);
    QCOMPARE(sparkline->chart()->values().size(), 7);
    // The seven days end with today, whatever weekday that is, unlike the calendar week of the
    // period selector. The abbreviation loses its dot and gets a capital, as in "Jue".
    QCOMPARE(sparkline->dayLabels().last()->text(),
             capitalizeFirst(formatDate(QDate::currentDate(), "EEE", "es").remove(u'.')));

    // The club has four courts, as other tests here expect, and the one switched off above is
    // missing.
    QTRY_COMPARE(occupancy->rows().size(), 3);
    QStringList names;
    for (OccupancyRow *row : occupancy->rows()) {
      names.append(row->values().courtName);
    }
    // The rows are sorted by character code, which puts digits before letters, so "Cancha Central"
    // comes last.
    QCOMPARE(names, (QStringList{"Cancha 1", "Cancha 3", "Cancha Central"}));
    QVERIFY(occupancy->emptyLabel()->isHidden());

    // A picture of the page for a person to look at: build/…/tests/stats/stats_shots.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/stats_shots");
    // Creates the folder with its parents and also succeeds when it is already there, so repeated
    // runs don't fail here.
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/stats_page.png")));
  }

  void theLowerSectionsShowTheDemoClub() {
    OpenedScreen opened = openScreen(*standin_, routes::stats());
    QVERIFY(opened);
    StatsScreen *screen = openStats(opened);
    QVERIFY(screen);
    FIND_CHILD(PlayerLeaderboardSection, leaderboards, screen, "playerLeaderboardSection");
    FIND_CHILD(RatingsSection, ratings, screen, "ratingsSection");
    FIND_CHILD(StoreSection, store, screen, "storeSection");
    // The leaderboards and the shop may have nothing to show, so leaving the loading phase is
    // enough for them. The ratings have to reach the data phase, because their average is
    // unwrapped below.
    QTRY_VERIFY(leaderboards->content()->phase() != AsyncContent::Phase::loading);
    QTRY_VERIFY(store->content()->phase() != AsyncContent::Phase::loading);
    QTRY_COMPARE(ratings->content()->phase(), AsyncContent::Phase::data);

    const DateRange today = rangeFor(StatsPeriod::today);
    // The leaderboard names its bounds "from" and "to", not "from_at" and "to_at" as the analytics
    // paths do. With the wrong keys no request would be found and the replay would ask for nothing
    // useful. The lookup needs no polling, since the section has already finished loading.
    const PlayerLeaderboard board = PlayerLeaderboard::fromJson(
        answerTo(requestFor(*standin_, leaderboardPath, today, "from", "to")));
    QCOMPARE(leaderboards->cards()[0]->rows().size(), board.byMatches.size());
    QCOMPARE(leaderboards->cards()[1]->rows().size(), board.bySpendCents.size());
    // A board without spending has no first row to look at; the sizes compared above still cover
    // that case.
    if (!board.bySpendCents.isEmpty()) {
      LeaderboardRow *first = leaderboards->cards()[1]->rows().first();
      QCOMPARE(first->positionLabel()->text(), QStringLiteral("1"));
      QCOMPARE(first->nameLabel()->fullText(), board.bySpendCents.first().displayName);
      QCOMPARE(first->valueLabel()->text(),
               spendText(board.bySpendCents.first().value, board.spendCurrency));
    }

    const ReviewSummary summary =
        ReviewSummary::fromJson(standin_.send("GET", summaryPath).object());
    QCOMPARE(ratings->averageLabel()->text(), ratingText(*summary.averageRating));
    QCOMPARE(ratings->countLabel()->text(), ratingsSummaryLine(summary));

    // The shop is asked by a number of days and not by a range: today is days=1.
    const StoreStatsOut shop = StoreStatsOut::fromJson(
        standin_.send("GET", storeStatsPath + QStringLiteral("?days=1")).object());
    // The tiles are hidden, not filled with zeros, when nothing was sold, so the expected
    // visibility comes from the same rule as in the figures.
    QCOMPARE(store->tiles()[0]->isVisible(), hasSales(shop));
    if (hasSales(shop)) {
      QCOMPARE(store->tiles()[0]->values().value, formatMoney(shop.revenueCents, shop.currency));
      QCOMPARE(store->tiles()[1]->values().value, QString::number(shop.ordersCount));
    }

    QTest::mouseClick(ratings->seeAllButton(), Qt::LeftButton);
    // Opening the reviews goes through the router and may take a few turns of the event loop,
    // hence the wait.
    QTRY_COMPARE(opened.router().location(), routes::reviews());
  }

  // The tiles show when there are orders or best sellers, and the list stops at five: 7 given
  // leave 5, while 3 stay 3.
  void theShopSectionFollowsItsSales_data() {
    QTest::addColumn<int>("orders");
    QTest::addColumn<int>("bestSellers");
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<int>("listed");
    QTest::newRow("nothing sold, two ran out") << 0 << 0 << false << 0;
    QTest::newRow("best sellers without orders") << 0 << 7 << true << 5;
    QTest::newRow("orders and three best sellers") << 4 << 3 << true << 3;
  }
  void theShopSectionFollowsItsSales() {
    QFETCH(int, orders);
    QFETCH(int, bestSellers);
    QFETCH(bool, tiles);
    QFETCH(int, listed);
    QJsonArray top;
    for (int i = 1; i <= bestSellers; ++i) {
      // Quantities fall as the number rises, so the first product has 9 units and 129000 cents,
      // which the row shows as "9 u. · $1k".
      top.append(QJsonObject{{"name", QStringLiteral("Producto %1").arg(i)},
                             {"qty_sold", 10 - i},
                             {"revenue_cents", 129000 * i}});
    }
    const QJsonObject stats{
        {"period_days", 1},
        {"currency", "ARS"},
        {"orders_count", orders},
        {"revenue_cents", 1234500},
        {"avg_order_cents", 308600},
        {"top_products", top},
        {"stockouts", QJsonArray{QJsonObject{{"name", "Agua"}, {"times_out", 1}},
                                 QJsonObject{{"name", "Grip"}, {"times_out", 0}}}}};
    // Despite its name, fail() serves here to replace an answer: with status 200 the page receives
    // these figures as a normal reply. It has to be set before the page opens, or the first read
    // would get the demo shop.
    QVERIFY(standin_->fail(storeStatsPath, 200, stats, QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::stats(), DemoUser::admin, 1280, 2400);
    QVERIFY(opened);
    StatsScreen *screen = openStats(opened);
    QVERIFY(screen);
    FIND_CHILD(StoreSection, store, screen, "storeSection");
    QTRY_COMPARE(store->content()->phase(), AsyncContent::Phase::data);
    QCOMPARE(store->tiles()[0]->isVisible(), tiles);
    // The card and the tiles exclude each other, so the section is not left empty and does not
    // show both.
    QCOMPARE(store->noSalesCard()->isVisible(), !tiles);
    QCOMPARE(store->bestSellersPanel()->isVisible(), listed > 0);
    QCOMPARE(store->bestSellerRows().size(), listed);
    if (tiles) {
      QCOMPARE(store->tiles()[0]->values().value, QStringLiteral("$12.345"));
      QCOMPARE(store->tiles()[1]->values().value, QString::number(orders));
      // The average is taken from the service's own field, 308600 cents, and not worked out from
      // revenue and orders: 1234500 over 4 would be 3.086,25, and in the row without orders there
      // is nothing to divide by.
      QCOMPARE(store->tiles()[2]->values().value, QStringLiteral("$3.086"));
      QCOMPARE(store->bestSellersTitle()->text(), QStringLiteral("Más vendidos · hoy"));
      QCOMPARE(store->bestSellerRows().first()->figureLabel()->text(),
               QStringLiteral("9 u. · $1k"));
    }
    // What ran out is listed whether or not the shop sold.
    QVERIFY(store->restockPanel()->isVisible());
    const QList<StoreRow *> restock = store->restockRows();
    // The product with a count of 0 is listed too: the page shows the entries it was given and
    // does not filter them.
    QCOMPARE(restock.size(), 2);
    QCOMPARE(restock[0]->nameLabel()->fullText(), QStringLiteral("Agua"));
    QCOMPARE(restock[0]->figureLabel()->text(), QStringLiteral("se agotó 1 vez"));
    QCOMPARE(restock[1]->figureLabel()->text(), QStringLiteral("se agotó 0 veces"));
    // One row is enough for the picture, and this one has the fullest list.
    if (bestSellers == 7) {
      // The page has laid out what it was handed before its picture is taken.
      QTRY_VERIFY(store->restockPanel()->height() >= store->restockPanel()->sizeHint().height());
      QTRY_VERIFY(store->tiles()[0]->height() >= store->tiles()[0]->sizeHint().height());
      const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/stats_shots");
      QVERIFY(QDir().mkpath(shots));
      QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/stats_page_full.png")));
    }
  }

  void refreshFetchesThePagesFiguresAgain() {
    OpenedScreen opened = openScreen(*standin_, routes::stats());
    QVERIFY(opened);
    StatsScreen *screen = openStats(opened);
    QVERIFY(screen);
    FIND_CHILD(OccupancyByCourtPanel, occupancyByCourtPanel, screen);
    // The rows of the courts and the seven days are waited for before the log is cleared, because
    // a read of the first load that was logged afterwards would be counted as part of the refresh.
    QTRY_COMPARE(occupancyByCourtPanel->rows().size(), 4);
    FIND_CHILD(SparklinePanel, sparklinePanel, screen);
    QTRY_COMPARE(sparklinePanel->dayLabels().size(), 7);
    QVERIFY(standin_->clearRequests());

    FIND_CHILD(QToolButton, refresh, screen, "statsRefreshButton");
    QCOMPARE(refresh->toolTip(), QStringLiteral("Refrescar"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Today's and yesterday's revenue, and the seven days of the week.
    QTRY_COMPARE(getsOf(*standin_, revenuePath).size(), 9);
    QTRY_COMPARE(getsOf(*standin_, dashboardPath).size(), 1);
    QTRY_COMPARE(getsOf(*standin_, occupancyPath).size(), 1);
    // Two, because the badge of the no-shows compares today with yesterday.
    QTRY_COMPARE(getsOf(*standin_, noShowPath).size(), 2);
    QTRY_COMPARE(getsOf(*standin_, bookingsPath).size(), 1);
    QTRY_COMPARE(getsOf(*standin_, summaryPath).size(), 1);
    QTRY_COMPARE(getsOf(*standin_, leaderboardPath).size(), 1);
    QTRY_COMPARE(getsOf(*standin_, storeStatsPath).size(), 1);
    // The counts above say how much was read; these lookups make sure that the reads were for the
    // right ranges and not the same one twice.
    const DateRange today = rangeFor(StatsPeriod::today);
    QVERIFY(!requestFor(*standin_, revenuePath, today).isEmpty());
    QVERIFY(!requestFor(*standin_, revenuePath, previousRangeFor(StatsPeriod::today)).isEmpty());
    QVERIFY(!requestFor(*standin_, noShowPath, previousRangeFor(StatsPeriod::today)).isEmpty());
    QVERIFY(!requestFor(*standin_, leaderboardPath, today, "from", "to").isEmpty());
    // The courts and the club stay as they were.
    QCOMPARE(getsOf(*standin_, courtsPath).size(), 0);
    // By now the other reads have arrived, so a zero here is not just a look taken too early.
    QCOMPARE(getsOf(*standin_, clubPath).size(), 0);
  }

  void anotherPeriodAsksForItsRanges() {
    OpenedScreen opened = openScreen(*standin_, routes::stats());
    QVERIFY(opened);
    StatsScreen *screen = openStats(opened);
    QVERIFY(screen);
    FIND_CHILD(SegmentedButton, selector, screen, "statsPeriodSelector");
    FIND_CHILD(DashboardHero, hero, screen, "dashboardHero");
    QTest::mouseClick(selector->segment(1), Qt::LeftButton);
    // The click is handled before mouseClick returns, so the period can be compared at once, while
    // the requests that follow from it have to be waited for.
    QCOMPARE(screen->period(), StatsPeriod::week);
    // The log still holds the requests for today from the first load, so a request is recognised
    // by its range and not by its place in the log.
    QTRY_VERIFY(!requestFor(*standin_, revenuePath, rangeFor(StatsPeriod::week)).isEmpty());
    QTRY_VERIFY(!requestFor(*standin_, noShowPath, previousRangeFor(StatsPeriod::week)).isEmpty());
    QTRY_VERIFY(!requestFor(*standin_, occupancyPath, rangeFor(StatsPeriod::week)).isEmpty());
    QTRY_COMPARE(hero->values().periodLabel, QStringLiteral("esta semana"));
    QCOMPARE(hero->values().changeSuffix, QStringLiteral("vs. sem. ant."));
    // The week's bookings are asked for from its Monday to its Sunday.
    bool weekOfBookings = false;
    // The bookings take an inclusive last day: for the Monday 14th that is the 20th, whereas the
    // range of the week ends at midnight of the 21st. That is why the dates are compared here and
    // requestFor is not used.
    const QDate monday = rangeFor(StatsPeriod::week).from.date();
    QTRY_VERIFY((weekOfBookings = [&] {
      for (const QJsonObject &request : getsOf(*standin_, bookingsPath)) {
        const QDateTime from = queryTime(request, QStringLiteral("from_date"));
        const QDateTime to = queryTime(request, QStringLiteral("to_date"));
        // The times are turned into local ones first; in UTC the same moment may fall on a
        // neighbouring date.
        if (from.toLocalTime().date() == monday && to.toLocalTime().date() == monday.addDays(6)) {
          return true;
        }
      }
      return false;
    }()));
  }

  // The two widths stand on either side of the limit: 1100 is the first wide one.
  void compactAndWideLayouts_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("compact") << 1099 << true;
    QTest::newRow("wide") << 1100 << false;
  }
  void compactAndWideLayouts() {
    QFETCH(int, width);
    QFETCH(bool, compact);
    OpenedScreen opened = openScreen(*standin_, routes::stats(), DemoUser::admin, width, 900);
    QVERIFY(opened);
    StatsScreen *screen = openStats(opened);
    QVERIFY(screen);
    FIND_CHILD(AppBar, appBar, screen, "statsAppBar");
    FIND_CHILD(StatsHeader, header, screen, "statsHeader");
    FIND_CHILD(SegmentedButton, compactSelector, screen, "statsCompactPeriodSelector");
    FIND_CHILD(DashboardHero, hero, screen, "dashboardHero");
    FIND_CHILD(SparklinePanel, sparkline, screen, "sparklinePanel");
    FIND_CHILD(OccupancyByCourtPanel, occupancy, screen, "occupancyByCourtPanel");
    // The two layouts trade the app bar and the small selector for the header, so exactly one of
    // the two bars is on screen.
    QTRY_COMPARE(appBar->isVisible(), compact);
    QTRY_COMPARE(header->isVisible(), !compact);
    QCOMPARE(compactSelector->isVisible(), compact);
    // The greeting belongs to the header, so the hero takes it over when the header is hidden.
    QCOMPARE(hero->values().greeting, compact);
    const auto tiles = screen->tiles();
    // Positions mean nothing until the layout has run, so the geometry is read after the first
    // tile has got a width.
    QTRY_VERIFY(tiles[0]->width() > 0);
    // Tiles of a row share its top and its height.
    QCOMPARE(tiles[1]->y(), tiles[0]->y());
    QCOMPARE(tiles[1]->height(), tiles[0]->height());
    // Compact puts the four tiles in two rows of two, so the third lies below the first; wide
    // keeps them in one row.
    QTRY_COMPARE(tiles[2]->y() > tiles[0]->y(), compact);
    QCOMPARE(tiles[3]->y(), tiles[2]->y());
    if (compact) {
      // The figures are waited for before heights are measured, because rows and labels that
      // arrive later change the size a panel asks for.
      QTRY_VERIFY(hero->revenueText().startsWith(u'$'));
      QTRY_COMPARE(sparkline->dayLabels().size(), 7);
      QTRY_COMPARE(occupancy->rows().size(), 4);
      // Every part gets the height it asks for: the page scrolls rather than squeezes.
      QTRY_VERIFY(screen->tiles()[0]->height() >= screen->tiles()[0]->sizeHint().height());
      QTRY_VERIFY(occupancy->height() >= occupancy->sizeHint().height());
      const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/stats_shots");
      QVERIFY(QDir().mkpath(shots));
      QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/stats_page_compact.png")));
      // Compact stacks the two panels on the same left edge; the other branch expects them side by
      // side with the same height.
      QVERIFY(occupancy->y() > sparkline->y());
      QCOMPARE(occupancy->x(), sparkline->x());
    } else {
      QCOMPARE(occupancy->y(), sparkline->y());
      QCOMPARE(occupancy->height(), sparkline->height());
      // The chart is to be 1.4 times as wide as the occupancy, for instance 700 to 500. The cast
      // avoids a division of integers, which would give 1, and the tolerance leaves room for whole
      // pixels.
      const double ratio = double(sparkline->width()) / occupancy->width();
      QVERIFY2(qAbs(ratio - 1.4) < 0.05, qPrintable(QString::number(ratio)));
    }
  }

  void aFigureThatFailedSaysSo() {
    const QJsonObject refusal{{QStringLiteral("detail"), QStringLiteral("Servicio en pausa")}};
    // Four paths refuse, and the refusals are set before the page opens, so these figures have
    // never been loaded. The no-shows, the reviews and the shop keep answering.
    QVERIFY(standin_->fail(dashboardPath, 503, refusal, QStringLiteral("GET")));
    QVERIFY(standin_->fail(revenuePath, 503, refusal, QStringLiteral("GET")));
    QVERIFY(standin_->fail(occupancyPath, 503, refusal, QStringLiteral("GET")));
    QVERIFY(standin_->fail(bookingsPath, 503, refusal, QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::stats());
    QVERIFY(opened);
    // The page is awaited directly, because the dash that the test looks for is itself the text to
    // wait for.
    StatsScreen *screen = waitForPage<StatsScreen>(*opened);
    QVERIFY(screen);
    FIND_CHILD(DashboardHero, hero, screen, "dashboardHero");
    FIND_CHILD(SparklinePanel, sparkline, screen, "sparklinePanel");
    FIND_CHILD(OccupancyByCourtPanel, occupancy, screen, "occupancyByCourtPanel");
    const auto tiles = screen->tiles();
    QTRY_COMPARE(tiles[0]->values().value, QStringLiteral("—"));
    QCOMPARE(tiles[0]->values().label, QStringLiteral("Turnos libres · no se pudo cargar"));
    QCOMPARE(tiles[1]->values().value, QStringLiteral("—"));
    // The hero says it in the note, the place of the breakdown, while the tile adds it to its
    // label.
    QTRY_COMPARE(hero->values().note, std::optional<QString>("no se pudo cargar"));
    QCOMPARE(hero->revenueText(), QStringLiteral("—"));
    // Without an amount there is no trend to show, so the badge must be absent and not read 0.
    QVERIFY(hero->badge() == nullptr);
    QTRY_COMPARE(hero->gauge()->centreLabel(), QStringLiteral("—"));
    QTRY_COMPARE(sparkline->summaryLabel()->text(), QStringLiteral("— · no se pudo cargar"));
    QTRY_COMPARE(occupancy->emptyLabel()->text(),
                 QStringLiteral("Sin datos de ocupación · no se pudo cargar"));
    QVERIFY(occupancy->rows().isEmpty());
    // The figures that loaded are shown as they are.
    QTRY_VERIFY(tiles[2]->values().value != QStringLiteral("—"));
    QCOMPARE(tiles[2]->values().label, QStringLiteral("No-shows"));

    // Once the service answers again, a refresh brings every figure back.
    QVERIFY(standin_->clearRules());
    FIND_CHILD(QToolButton, statsRefreshButton, screen, "statsRefreshButton");
    QTest::mouseClick(statsRefreshButton, Qt::LeftButton);
    // The refresh answers arrive one by one, so the tile, the hero and the courts are waited for
    // separately.
    QTRY_VERIFY(tiles[0]->values().value != QStringLiteral("—"));
    QCOMPARE(tiles[0]->values().label, QStringLiteral("Turnos libres"));
    QTRY_VERIFY(hero->revenueText().startsWith(u'$'));
    QTRY_COMPARE(occupancy->rows().size(), 4);
  }
  // A "Refrescar" that fails over figures already shown keeps them and says so at the top;
  // the notice's "Reintentar" reads them again.
  void aFailedRefreshOverShownFiguresSaysSoAtTheTop() {
    OpenedScreen opened = openScreen(*standin_, routes::stats());
    QVERIFY(opened);
    StatsScreen *screen = openStats(opened);
    QVERIFY(screen);
    FIND_CHILD(DashboardHero, hero, screen, "dashboardHero");
    // A real amount has to be on screen before the failure is set; otherwise the page would be in
    // the never loaded state of the test above, which has no notice.
    QTRY_VERIFY(hero->revenueText().startsWith(u'$'));
    const QString revenue = hero->revenueText();
    FIND_CHILD(QFrame, shownNotice, screen, "statsStaleNotice");
    // The same notice as every list whose reload failed over what it shows.
    auto *notice = qobject_cast<StaleNotice *>(shownNotice);
    // The notice is looked up as a plain frame and then cast, so a frame of another kind under the
    // same name gives null and stops the test here.
    QVERIFY(notice);
    // The notice exists from the start and is hidden until a reload fails.
    QVERIFY(!notice->isVisible());

    // Just the revenue fails, and one failed figure among many is enough to bring up the notice.
    QVERIFY(standin_->fail(revenuePath, 503, QJsonObject{}, QStringLiteral("GET")));
    FIND_CHILD(QToolButton, statsRefreshButton, screen, "statsRefreshButton");
    QTest::mouseClick(statsRefreshButton, Qt::LeftButton);
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->titleLabel()->text(),
             QStringLiteral("No se pudieron actualizar las estadísticas"));
    // The figures already shown stay, not marked as never loaded.
    QCOMPARE(hero->revenueText(), revenue);

    QVERIFY(standin_->clearRules());
    // The refusal has to be lifted before this click, or the retry would fail again and the notice
    // would stay.
    QTest::mouseClick(notice->actionButton(), Qt::LeftButton);
    QTRY_VERIFY(!notice->isVisible());
    QVERIFY(hero->revenueText().startsWith(u'$'));
  }
};

// The page is made of widgets, which need a QApplication; the macro's main function creates it
// before the tests run.
QTEST_MAIN(TestStatsScreen)
#include "test_stats_screen.moc"

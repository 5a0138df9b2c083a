#include "screens/common/today_refresh_policy.h"
#include "screens/today/cancellation_announcer.h"
#include "screens/today/today_money.h"
#include "screens/today/today_text.h"
#include "support/test_waits.h"

// The day view's refresh rules and its cancelled-booking messages, without a screen.

namespace {

using T = TodayRefreshTarget;

const QList<T> lightTargets{
    T::bookingsToday,         T::revenueToday,     T::tournaments,
    T::liveTournamentMatches, T::storeProducts,    T::openTabs,
    T::settledTodayTabs,      T::transferActivity, T::whatsappConversations};

QList<T> heavyTargets() {
  return lightTargets + QList<T>{T::dashboard, T::fiscalBillingStatus, T::printerSettings};
}

BookingOut booking(const QString &id, const QString &status,
                   const QString &court = QStringLiteral("c1"),
                   const QStringList &names = {QStringLiteral("Ana")},
                   std::optional<QString> customer = std::nullopt) {
  BookingOut b;
  b.id = id;
  b.courtId = court;
  b.status = status;
  b.startsAt = QDateTime(QDate(2025, 3, 10), QTime(18, 0));
  b.endsAt = b.startsAt.addSecs(5400);
  b.participantDisplayNames = names;
  b.externalCustomerName = customer;
  return b;
}

std::optional<QString> courtName(const QString &id) {
  if (id == QStringLiteral("c1"))
    return QStringLiteral("Cancha 1");
  return std::nullopt;
}

const QDate day(2025, 3, 10);

} // namespace

using BookingList = QList<BookingOut>;
using ContextList = QList<TodayTickContext>;
using HeavyList = QList<std::optional<bool>>;
Q_DECLARE_METATYPE(BookingList)
Q_DECLARE_METATYPE(TodayTickContext)

class TestTodayLogic : public QObject {
  Q_OBJECT
private slots:
  void countedTicks_data();
  void countedTicks();
  void uncountedTicksDoNotMoveTheHeavyPass();
  void passTargets_data();
  void passTargets();
  void announcements_data();
  void announcements();
  void newDaySeedsAgain();
  void capitalizes_data();
  void capitalizes();
  void dateLineIsSpanishAndCapitalised();
  void tabTotalsAndMethodLabels();
};

void TestTodayLogic::countedTicks_data() {
  QTest::addColumn<TodayTickContext>("context");
  QTest::addColumn<bool>("counts");
  QTest::newRow("shown, visible, active") << TodayTickContext{true, true, true} << true;
  QTest::newRow("page gone") << TodayTickContext{false, true, true} << false;
  QTest::newRow("another shell section") << TodayTickContext{true, false, true} << false;
  QTest::newRow("app in background") << TodayTickContext{true, true, false} << false;
}

void TestTodayLogic::countedTicks() {
  QFETCH(TodayTickContext, context);
  QFETCH(bool, counts);
  TodayRefreshPolicy policy;
  QList<std::optional<bool>> passes;
  for (int i = 1; i <= 10; ++i)
    passes << policy.tick(context);
  if (!counts) {
    QCOMPARE(policy.countedTicks(), 0);
    for (const auto &pass : passes)
      QVERIFY(!pass.has_value());
    return;
  }
  QCOMPARE(policy.countedTicks(), 10);
  for (int i = 1; i <= 10; ++i) {
    QVERIFY(passes[i - 1].has_value());
    QCOMPARE(*passes[i - 1], i == 5 || i == 10);
  }
}

void TestTodayLogic::uncountedTicksDoNotMoveTheHeavyPass() {
  TodayRefreshPolicy policy;
  const TodayTickContext shown;
  const TodayTickContext hidden{true, false, true};
  for (int i = 0; i < 4; ++i)
    QCOMPARE(policy.tick(shown), std::optional<bool>(false));
  QCOMPARE(policy.tick(hidden), std::nullopt);
  QCOMPARE(policy.tick(TodayTickContext{true, true, false}), std::nullopt);
  QCOMPARE(policy.countedTicks(), 4);
  QCOMPARE(policy.tick(shown), std::optional<bool>(true));
}

void TestTodayLogic::passTargets_data() {
  QTest::addColumn<QTime>("time");
  QTest::addColumn<bool>("heavy");
  QTest::addColumn<QList<T>>("expected");
  QList<T> lightTomorrow = lightTargets;
  lightTomorrow.insert(1, T::bookingsTomorrow);
  QList<T> heavyTomorrow = heavyTargets();
  heavyTomorrow.insert(1, T::bookingsTomorrow);
  QTest::newRow("light at noon") << QTime(12, 0) << false << lightTargets;
  QTest::newRow("heavy at noon") << QTime(12, 0) << true << heavyTargets();
  QTest::newRow("light at 20:59") << QTime(20, 59, 59) << false << lightTargets;
  QTest::newRow("light at 21:00") << QTime(21, 0) << false << lightTomorrow;
  QTest::newRow("heavy at 23:59") << QTime(23, 59) << true << heavyTomorrow;
  QTest::newRow("light just after midnight") << QTime(0, 0) << false << lightTargets;
}

void TestTodayLogic::passTargets() {
  QFETCH(QTime, time);
  QFETCH(bool, heavy);
  QFETCH(QList<T>, expected);
  QCOMPARE(TodayRefreshPolicy::targets(QDateTime(day, time), heavy), expected);
}

void TestTodayLogic::announcements_data() {
  QTest::addColumn<QList<BookingList>>("lists");
  QTest::addColumn<QList<QStringList>>("messages");

  const QString cancelledText =
      QStringLiteral("Se canceló una reserva de hoy: Cancha 1 18:00 · Ana");
  const BookingOut booked = booking(QStringLiteral("b1"), QStringLiteral("booked"));
  const BookingOut other = booking(QStringLiteral("b2"), QStringLiteral("booked"));
  const auto as = [](BookingOut b, const char *status) {
    b.status = QString::fromLatin1(status);
    return b;
  };

  QTest::newRow("first list silent, even with cancellations")
      << QList<BookingList>{{as(booked, "cancelled"), other}} << QList<QStringList>{{}};
  QTest::newRow("booked, then cancelled once and not repeated")
      << QList<BookingList>{{booked, other},
                            {as(booked, "cancelled"), other},
                            {as(booked, "cancelled"), other}}
      << QList<QStringList>{{}, {cancelledText}, {}};
  QTest::newRow("vanished: may have moved")
      << QList<BookingList>{{booked, other}, {other}, {other}}
      << QList<QStringList>{
             {},
             {QStringLiteral("Se movió o se canceló una reserva de hoy: Cancha 1 18:00 · Ana")},
             {}};
  QTest::newRow("completed and no-show stay silent")
      << QList<BookingList>{{booked, other}, {as(booked, "completed"), as(other, "no_show")}}
      << QList<QStringList>{{}, {}};
  QTest::newRow("cancelled after having been completed is not news")
      << QList<BookingList>{{as(booked, "completed")}, {as(booked, "cancelled")}}
      << QList<QStringList>{{}, {}};
  QTest::newRow("two at once, in the earlier list's order")
      << QList<BookingList>{{other, booked}, {as(booked, "cancelled"), as(other, "cancelled")}}
      << QList<QStringList>{{}, {cancelledText, cancelledText}};
  QTest::newRow("court the club lacks")
      << QList<BookingList>{{booking("x", "booked", "gone")}, {booking("x", "cancelled", "gone")}}
      << QList<QStringList>{{},
                            {QStringLiteral("Se canceló una reserva de hoy: Cancha 18:00 · Ana")}};
  QTest::newRow("walk-in customer's name")
      << QList<BookingList>{{booking("x", "booked", "c1", {}, QStringLiteral("Juan"))},
                            {booking("x", "cancelled", "c1", {}, QStringLiteral("Juan"))}}
      << QList<QStringList>{
             {}, {QStringLiteral("Se canceló una reserva de hoy: Cancha 1 18:00 · Juan")}};
  QTest::newRow("nobody: no separator")
      << QList<BookingList>{{booking("x", "booked", "c1", {})},
                            {booking("x", "cancelled", "c1", {})}}
      << QList<QStringList>{{}, {QStringLiteral("Se canceló una reserva de hoy: Cancha 1 18:00")}};
}

void TestTodayLogic::announcements() {
  QFETCH(QList<BookingList>, lists);
  QFETCH(QList<QStringList>, messages);
  CancellationAnnouncer announcer;
  for (qsizetype i = 0; i < lists.size(); ++i)
    QCOMPARE(announcer.feed(day, lists[i], courtName), messages[i]);
}

void TestTodayLogic::newDaySeedsAgain() {
  CancellationAnnouncer announcer;
  const BookingOut booked = booking(QStringLiteral("b1"), QStringLiteral("booked"));
  BookingOut cancelled = booked;
  cancelled.status = QStringLiteral("cancelled");
  QCOMPARE(announcer.feed(day, {booked}, courtName), QStringList());
  // The next day's first list seeds afresh: nothing is compared across days.
  QCOMPARE(announcer.feed(day.addDays(1), {cancelled}, courtName), QStringList());
  QCOMPARE(announcer.feed(day.addDays(1), {}, courtName).size(), 0);
}

void TestTodayLogic::capitalizes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  QTest::newRow("empty") << QString() << QString();
  QTest::newRow("weekday") << QStringLiteral("martes 10") << QStringLiteral("Martes 10");
  QTest::newRow("accented") << QStringLiteral("miércoles") << QStringLiteral("Miércoles");
  QTest::newRow("rest unchanged") << QStringLiteral("sáBADO") << QStringLiteral("SáBADO");
}

void TestTodayLogic::capitalizes() {
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QCOMPARE(today::capitalize(text), expected);
}

void TestTodayLogic::dateLineIsSpanishAndCapitalised() {
  QCOMPARE(today::dateLine(QDateTime(day, QTime(9, 30))), QStringLiteral("Lunes 10 de marzo"));
  QCOMPARE(today::dateLine(QDateTime(QDate(2025, 3, 12), QTime(0, 0))),
           QStringLiteral("Miércoles 12 de marzo"));
  QCOMPARE(today::hhmm(QDateTime(day, QTime(21, 0)).toUTC()), QStringLiteral("21:00"));
}

void TestTodayLogic::tabTotalsAndMethodLabels() {
  TabSummaryOut pesos;
  pesos.totalCents = 150000;
  pesos.paidCents = 50000;
  TabSummaryOut dollars;
  dollars.currency = QStringLiteral("USD");
  dollars.totalCents = 2000;
  QCOMPARE(today::tabsTotal({pesos, dollars, pesos}), QStringLiteral("$3.000 + US$20"));
  QCOMPARE(today::tabsTotal({pesos, dollars, pesos}, true), QStringLiteral("$2.000 + US$20"));
  QCOMPARE(today::tabsTotal({}), QStringLiteral("$0"));
  QCOMPARE(today::paymentMethodLabel(QStringLiteral("cash")), QStringLiteral("Efectivo"));
  QCOMPARE(today::paymentMethodLabel(QStringLiteral("mercadopago")), QStringLiteral("MP"));
  QCOMPARE(today::paymentMethodLabel(QStringLiteral("transfer")), QStringLiteral("Transf."));
  QCOMPARE(today::paymentMethodLabel(QStringLiteral("card")), QStringLiteral("card"));
}

QTEST_GUILESS_MAIN(TestTodayLogic)
#include "test_today_logic.moc"

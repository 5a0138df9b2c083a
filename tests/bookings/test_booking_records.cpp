/*
 * Checks how booking, balance and waitlist records are read from JSON and what their derived
 * getters answer. Most cases start from one sample booking, pass a few differing fields through
 * fromJson, and compare the resulting record with expected values or expect a FormatError. Slots
 * with a _data partner run once for each row of its table, the others once. The time cases share
 * one fixed start instant, so their expected results depend on the sample booking agreeing with
 * it.
 */
#include "booking_samples.h"
#include "core/json/format_error.h"
#include "models/booking_records.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <chrono>

namespace {

// With no argument this yields the plain sample. The tests count on a key given in extra taking
// effect in the result, since the fields they pass there decide the outcome they check.
QJsonObject booking(const QJsonObject &extra = {}) {
  return sampleBooking(extra);
}

// Built in UTC so that the instant is the same whatever zone the computer runs in.
const QDateTime start(QDate(2025, 3, 1), QTime(21, 30), Qt::UTC);

} // namespace

class TestBookingRecords : public QObject {
  Q_OBJECT

private slots:
  // Three forms of one instant; a text without a zone is UTC, not the computer's time.
  void bookingTimesWithAndWithoutZone_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("with Z") << "2025-03-01T21:30:00Z";
    // 18:30 at three hours behind UTC is 18:30 + 3:00 = 21:30 UTC, the same instant as the row
    // with Z.
    QTest::newRow("with an offset") << "2025-03-01T18:30:00-03:00";
    QTest::newRow("without a zone") << "2025-03-01T21:30:00";
    QTest::newRow("an offset without colon") << "2025-03-01T18:30:00-0300";
    QTest::newRow("space and fraction") << "2025-03-01 21:30:00.000000";
  }
  // QDateTime equality compares instants, so a record that keeps its original offset still
  // matches.
  void bookingTimesWithAndWithoutZone() {
    QFETCH(QString, text);
    const BookingOut b = BookingOut::fromJson(booking({{"starts_at", text}}));
    QCOMPARE(b.startsAt, start);
    QCOMPARE(b.startsAt.toUTC(), start);
  }

  void unreadableTimesFail_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("starts_at") << "starts_at";
    QTest::newRow("created_at") << "created_at";
    // A bad value must be refused even in a field that the record drops, so parsing has to look at
    // it before discarding it.
    QTest::newRow("cancelled_at, which is not kept") << "cancelled_at";
  }
  // Replaces one field at a time with a word that is no date, so each row shows that this key
  // alone is enough to refuse the whole booking.
  void unreadableTimesFail() {
    QFETCH(QString, key);
    QVERIFY_THROWS_EXCEPTION(FormatError, BookingOut::fromJson(booking({{key, "sábado"}})));
  }

  // The rows fix an order of precedence. For the name, a customer comes before players, players
  // before a tournament, and "Reserva" is left when there is none. For the origin, a fixed slot
  // comes before a customer, and "app" is the fallback.
  void getters_data() {
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("canConfirm");

    const QJsonArray players{"u1"};
    QTest::newRow("nobody") << QJsonObject{} << "Reserva"
                            << "app" << false;
    QTest::newRow("app players") << QJsonObject{{"participant_user_ids", players}} << "Reserva app"
                                 << "app" << false;
    QTest::newRow("walk-in with players")
        << QJsonObject{{"participant_user_ids", players}, {"external_customer_name", "Ana Gómez"}}
        << "Ana Gómez"
        << "manual" << false;
    QTest::newRow("tournament without players")
        << QJsonObject{{"tournament_id", "t1"}, {"tournament_name", "Apertura"}} << "Apertura"
        << "app" << false;
    // A tournament with neither name nor players gets the pending text instead of an empty title.
    QTest::newRow("tournament without a name")
        << QJsonObject{{"tournament_id", "t1"}} << "Torneo (pendiente)"
        << "app" << false;
    // One player is enough to move the title from the tournament text to "Reserva app".
    QTest::newRow("tournament with a player")
        << QJsonObject{{"tournament_id", "t1"}, {"participant_user_ids", players}} << "Reserva app"
        << "app" << false;
    QTest::newRow("tournament with a player and a customer")
        << QJsonObject{{"tournament_id", "t1"},
                       {"participant_user_ids", players},
                       {"external_customer_name", "Leo"}}
        << "Leo"
        << "manual" << false;
    // The customer still supplies the name here, but the origin is "turno_fijo" and not "manual":
    // the two getters rank the same fields differently.
    QTest::newRow("fixed slot with a customer")
        << QJsonObject{{"is_fixed_slot", true}, {"external_customer_name", "Leo"}} << "Leo"
        << "turno_fijo" << false;
    // Base case where manual confirmation is allowed: pending status, cash and a payment id. The
    // rows after it change one field each, on a copy, so this object stays as it is for the next.
    const QJsonObject pendingCash{{"deposit_status", "pending"},
                                  {"deposit_payment_method", "cash"},
                                  {"deposit_payment_id", "p1"}};
    QTest::newRow("pending cash deposit") << pendingCash << "Reserva"
                                          << "app" << true;
    QJsonObject transfer = pendingCash;
    transfer.insert("deposit_payment_method", "transfer");
    QTest::newRow("pending transfer deposit") << transfer << "Reserva"
                                              << "app" << true;
    QJsonObject online = pendingCash;
    online.insert("deposit_payment_method", "mercadopago");
    QTest::newRow("pending online deposit") << online << "Reserva"
                                            << "app" << false;
    // Without a payment id there is nothing to confirm, so pending cash alone does not suffice.
    QJsonObject noPayment = pendingCash;
    noPayment.remove("deposit_payment_id");
    QTest::newRow("pending deposit without a payment") << noPayment << "Reserva"
                                                       << "app" << false;
    QJsonObject paid = pendingCash;
    paid.insert("deposit_status", "paid");
    QTest::newRow("paid deposit") << paid << "Reserva"
                                  << "app" << false;
  }
  void getters() {
    QFETCH(QJsonObject, extra);
    QFETCH(QString, displayName);
    QFETCH(QString, origin);
    QFETCH(bool, canConfirm);
    const BookingOut b = BookingOut::fromJson(booking(extra));
    QCOMPARE(b.displayName(), displayName);
    QCOMPARE(b.origin(), origin);
    QCOMPARE(b.canConfirmManualPayment(), canConfirm);
  }

  // The booking runs from 21:30 to 23:00 UTC.
  void inProgressAndUpcoming_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("minutesFromStart");
    QTest::addColumn<bool>("inProgress");
    QTest::addColumn<bool>("upcomingWithinAnHour");
    QTest::addColumn<bool>("upcomingWithinThreeHours");
    QTest::newRow("at the start") << "booked" << 0 << false << false << false;
    QTest::newRow("a minute in") << "booked" << 1 << true << false << false;
    QTest::newRow("at the end") << "booked" << 90 << false << false << false;
    QTest::newRow("59 minutes before") << "booked" << -59 << false << true << true;
    QTest::newRow("an hour before") << "booked" << -60 << false << false << true;
    QTest::newRow("three hours before") << "booked" << -180 << false << false << false;
    QTest::newRow("cancelled, playing") << "cancelled" << 1 << false << false << false;
    QTest::newRow("completed, soon") << "completed" << -30 << false << false << false;
    QTest::newRow("no show, playing") << "no_show" << 10 << false << false << false;
  }
  // Minutes count from the start, negative before it. At -60 the default window already says no
  // while three hours says yes, and at -180 the wider one says no too, so a window excludes its
  // own limit.
  void inProgressAndUpcoming() {
    QFETCH(QString, status);
    QFETCH(int, minutesFromStart);
    QFETCH(bool, inProgress);
    QFETCH(bool, upcomingWithinAnHour);
    QFETCH(bool, upcomingWithinThreeHours);
    const BookingOut b = BookingOut::fromJson(booking({{"status", status}}));
    // "now" in local time: the comparison is by instant.
    const QDateTime now = start.addSecs(minutesFromStart * 60).toLocalTime();
    QCOMPARE(b.isInProgress(now), inProgress);
    QCOMPARE(b.isUpcoming(now), upcomingWithinAnHour);
    QCOMPARE(b.isUpcoming(now, std::chrono::hours(3)), upcomingWithinThreeHours);
  }

  // Covers a missing required key, a null list and a list with one wrong element; each refuses the
  // whole booking instead of falling back to a default.
  void requiredListsAndDefaults() {
    QJsonObject json = booking();
    json.remove("created_by_user_id");
    QVERIFY_THROWS_EXCEPTION(FormatError, BookingOut::fromJson(json));
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             BookingOut::fromJson(booking({{"participant_user_ids", {}}})));
    // The number 2 among the ids must not be skipped or turned into text.
    QVERIFY_THROWS_EXCEPTION(FormatError, BookingOut::fromJson(booking(
                                              {{"participant_user_ids", QJsonArray{"u1", 2}}})));
    const BookingOut b = BookingOut::fromJson(booking());
    QVERIFY(b.participantDisplayNames.isEmpty());
    QVERIFY(!b.isFixedSlot);
    // A deposit given with a fraction of a cent is not money.
    QVERIFY_THROWS_EXCEPTION(FormatError,
                             BookingOut::fromJson(booking({{"deposit_amount_cents", 150.5}})));
  }

  // An empty object is accepted here, unlike for a booking: the paid amount falls back to 0, while
  // total and balance stay unset.
  void emptyBalance() {
    const BookingBalance balance = BookingBalance::fromJson({});
    QVERIFY(!balance.totalCents);
    QCOMPARE(balance.paidCents, 0);
    QVERIFY(!balance.balanceCents);
  }

  // A waiting player's times without a zone are the club's wall-clock time, unlike a booking's.
  void waitlistEntry() {
    const WaitlistEntryOut entry = WaitlistEntryOut::fromJson({{"id", "w1"},
                                                               {"club_id", "c1"},
                                                               {"user_id", "u1"},
                                                               {"starts_at", "2025-03-01T21:30:00"},
                                                               {"ends_at", "2025-03-01T23:00:00"}});
    // No kind was given, so this is the default.
    QCOMPARE(entry.kind, QStringLiteral("slot"));
    QVERIFY(!entry.isFixed());
    QVERIFY(!entry.isClass());
    // 21:30 on 1 March at three hours behind UTC is 00:30 UTC on 2 March, so the date moves as
    // well.
    QCOMPARE(entry.startsAt.toUTC(), QDateTime(QDate(2025, 3, 2), QTime(0, 30), Qt::UTC));
    QVERIFY(WaitlistEntryOut::fromJson({{"id", "w1"},
                                        {"club_id", "c1"},
                                        {"user_id", "u1"},
                                        {"kind", "fixed"},
                                        {"starts_at", "2025-03-01T21:30:00Z"},
                                        {"ends_at", "2025-03-01T23:00:00Z"}})
                .isFixed());
  }
};

// Runs the slots without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBookingRecords)
#include "test_booking_records.moc"

/*
 * Books, moves, cancels, closes and charges court time, then reads the free slots, lists and
 * balances back to see that they agree. Before each test init() starts a new fixture, signs in the
 * new club and builds an HTTP client with its token; the small helpers wrap that client in
 * repositories. Calls go through runTask(), which hands back the result or lets the failure out as
 * an exception that refusalOf() turns into a status and a message. Requests the repositories
 * cannot express are sent raw through the fixture's client. Times are built and compared in the
 * club's zone.
 */
#include "core/errors/error_message.h"
#include "core/http/build_http_client.h"
#include "core/http/request_failure.h"
#include "demo_data.h"
#include "repositories/bookings_repository.h"
#include "repositories/courts_repository.h"
#include "repositories/payments_repository.h"
#include "repositories/players_repository.h"
#include "support/standin_fixture.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>

// The bookings calendar as the desk relies on it, through the panel's own repositories: a
// court's free slots follow its opening hours, bookings and closures, and no two bookings
// ever share a court's time.

namespace {

// Opening hours and weekdays hold in this zone, so slot times are converted to it before their
// date or hour is read. A 21:30 slot is 00:30 of the next day in UTC.
const QTimeZone clubZone(QByteArrayLiteral("America/Argentina/Buenos_Aires"));
// Club Nuevo has no bookings of its own: every booking here is the test's.
const QString club = demo::newClubId;
const QString court = QStringLiteral("club-nuevo-court-1");

// A Monday well ahead, so that no demo booking or past time is in the way.
QDate mondayAhead() {
  // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the second step goes back to the Monday
  // of that week. From a Thursday it subtracts 3 days, from a Sunday 6, and the result lies 24 to
  // 30 days ahead.
  QDate day = QDate::currentDate().addDays(30);
  return day.addDays(1 - day.dayOfWeek());
}

QDateTime clubTime(const QDate &day, int hour, int minute = 0) {
  return QDateTime(day, QTime(hour, minute), clubZone);
}

// Reduces slots to club-time "HH:mm" texts in the order received, so a comparison with a list also
// checks the order of the slots.
QStringList startsOf(const CourtAvailableSlotsOut &free) {
  QStringList starts;
  for (const CourtSlotOut &slot : free.freeSlots)
    starts.append(slot.startsAt.toTimeZone(clubZone).toString(QStringLiteral("HH:mm")));
  return starts;
}

// The outcome of a call as plain values, so that a test can compare it in one line. Status 0 means
// that the failure came without an HTTP status.
struct Refusal {
  int status = 0;
  QString message;
};

// Runs the call and drops its result. Only RequestFailure is caught; another exception goes on and
// fails the test.
template <class Call> Refusal refusalOf(Call call) {
  try {
    call();
  } catch (const RequestFailure &failure) {
    // The message is kept only when the reply has a "detail" text. A failure without one leaves it
    // empty, so a general text made on the client side cannot pass for the service's own reason.
    const bool hasDetail =
        failure.response() && failure.response()->object().value("detail").isString();
    return {failure.statusCode().value_or(0), hasDetail ? extractErrorMessage(failure) : QString()};
  }
  // Means only that nothing was thrown; it is not the status the service sent, which may be 201.
  return {200, {}};
}

} // namespace

// Qt Test calls init() and cleanup() around every test and every data row, but runs the _data
// functions before init(). Those functions must therefore not touch the client, the token or the
// fixture.
class TestStandinBookings : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinFixture> fixture_;
  // Talks to the server that fixture_ owns, so it must not outlive it. Tests that need another
  // club's view build a second client of their own.
  std::shared_ptr<HttpClient> client_;
  QString token_;

  // Built anew on each call around the present client_, so no repository can keep the client of an
  // earlier test.
  BookingsRepository bookings() const { return BookingsRepository(client_); }
  CourtsRepository courts() const { return CourtsRepository(client_); }

  QStringList freeStarts(const QDate &day) const {
    return startsOf(runTask(courts().getAvailableSlots(club, court, day)));
  }

  // Books from start for 90 minutes by default, which is one slot of this court. A refusal leaves
  // as an exception, so tests that expect one wrap the call in refusalOf(). The named fields must
  // stay in the order in which the struct declares them.
  BookingOut walkIn(const QDateTime &start, int minutes = 90,
                    const QString &name = QStringLiteral("Carla Núñez")) const {
    return runTask(bookings().createManualBooking(club, {.courtId = court,
                                                         .startsAt = start,
                                                         .endsAt = start.addSecs(minutes * 60),
                                                         .customerName = name}));
  }

private slots:
  // The order matters: the token comes from the fixture, and the client needs both the server's
  // address and the token.
  void init() {
    fixture_ = std::make_unique<StandinFixture>();
    token_ = fixture_->newClubToken();
    client_ = buildHttpClient(fixture_->server->baseUrl() + QStringLiteral("/api"), token_);
  }
  void cleanup() {
    // The client goes first, while the server it is connected to still exists.
    client_.reset();
    fixture_.reset();
  }

  // Slots of the court's length from the day's opening time, in the club's own time.
  void slotsFollowTheOpeningHoursOfTheDay_data() {
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<QStringList>("starts");
    // Ten starts 90 minutes apart, from 08:00 to 21:30, the last slot ending at 23:00. Other tests
    // rely on this number when they expect 10 free slots on an untouched weekday.
    const QStringList weekday{"08:00", "09:30", "11:00", "12:30", "14:00",
                              "15:30", "17:00", "18:30", "20:00", "21:30"};
    QTest::newRow("Monday") << 0 << weekday;
    // The offsets count from Monday, so 5 is Saturday and 6 is Sunday. A closed day gives an empty
    // list, not an error.
    QTest::newRow("Saturday opens later")
        << 5 << QStringList{"09:00", "10:30", "12:00", "13:30", "15:00",
                            "16:30", "18:00", "19:30", "21:00"};
    QTest::newRow("Sunday is closed") << 6 << QStringList{};
  }
  void slotsFollowTheOpeningHoursOfTheDay() {
    QFETCH(int, dayOffset);
    QFETCH(QStringList, starts);
    const QDate day = mondayAhead().addDays(dayOffset);
    const CourtAvailableSlotsOut free = runTask(courts().getAvailableSlots(club, court, day));
    QCOMPARE(startsOf(free), starts);
    // The texts compared above carry no date, so a slot on the wrong day would go unnoticed
    // without this check.
    for (const CourtSlotOut &slot : free.freeSlots) {
      QCOMPARE(slot.startsAt.toTimeZone(clubZone).date(), day);
      QCOMPARE(slot.startsAt.secsTo(slot.endsAt), 90 * 60);
    }
  }

  void aBookingTakesItsSlotsAndACancelGivesThemBack() {
    const QDate day = mondayAhead();
    // 11:30 to 13:00 touches both the 11:00 and the 12:30 slot.
    const BookingOut made = walkIn(clubTime(day, 11, 30));
    QCOMPARE(made.status, QStringLiteral("booked"));
    QCOMPARE(made.externalCustomerName, QString("Carla Núñez"));
    QCOMPARE(made.origin(), QStringLiteral("manual"));
    QCOMPARE(freeStarts(day),
             (QStringList{"08:00", "09:30", "14:00", "15:30", "17:00", "18:30", "20:00", "21:30"}));
    // Another court and another day are not touched.
    QCOMPARE(startsOf(runTask(courts().getAvailableSlots(club, "club-nuevo-court-2", day))).size(),
             10);
    QCOMPARE(freeStarts(day.addDays(1)).size(), 10);

    // Cancelling must release both slots the booking had touched, which brings the day from 8 back
    // to 10.
    runTask(bookings().cancelBooking(club, made.id));
    QCOMPARE(freeStarts(day).size(), 10);
    // The freed time can be booked again.
    QCOMPARE(walkIn(clubTime(day, 11, 0)).status, QStringLiteral("booked"));
  }

  void aClosureTakesTheSlotsItTouches() {
    const QDate day = mondayAhead();
    // The panel sends a closure's times as the club's wall-clock time, without a zone.
    const StandinReply closed = fixture_->client.sendJson(
        "POST", "/api/clubs/club-nuevo/closures",
        QJsonObject{{"court_id", court},
                    {"starts_at", day.toString(Qt::ISODate) + "T14:00:00.000"},
                    {"ends_at", day.toString(Qt::ISODate) + "T17:00:00.000"},
                    {"reason", "Cambio de césped"}},
        token_);
    QCOMPARE(closed.status, 201);
    // The closure covers 14:00 and 15:30, but its end at 17:00 does not take the slot that starts
    // then.
    QCOMPARE(freeStarts(day),
             (QStringList{"08:00", "09:30", "11:00", "12:30", "17:00", "18:30", "20:00", "21:30"}));
    // A closed time is refused just as a booked one is, so the free-slot list and the booking call
    // follow the same rule.
    QCOMPARE(refusalOf([&] { walkIn(clubTime(day, 15, 30)); }).status, 409);
  }

  // Whatever the overlap, the second booking is refused with the service's own reason.
  void anOverlappingBookingIsRefused_data() {
    // Each row is laid against a booking from 20:00 to 21:30. For example, "ends inside" runs from
    // 19:00 to 20:30, and "holds it inside" from 19:30 to 22:30, where neither end falls within
    // the booking.
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("minutes");
    QTest::newRow("same time") << 20 << 0 << 90;
    QTest::newRow("starts inside") << 21 << 0 << 90;
    QTest::newRow("ends inside") << 19 << 0 << 90;
    QTest::newRow("holds it inside") << 19 << 30 << 180;
    QTest::newRow("inside it") << 20 << 30 << 30;
  }
  void anOverlappingBookingIsRefused() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, minutes);
    const QDate day = mondayAhead();
    walkIn(clubTime(day, 20));
    const Refusal walkInRefusal =
        refusalOf([&] { walkIn(clubTime(day, hour, minute), minutes, "Otra persona"); });
    QCOMPARE(walkInRefusal.status, 409);
    QCOMPARE(walkInRefusal.message, QStringLiteral("La cancha ya está reservada en ese horario"));
    // App players are refused alike.
    const QDateTime start = clubTime(day, hour, minute);
    const Refusal appRefusal = refusalOf([&] {
      runTask(bookings().createBooking(club, {.courtId = court,
                                              .startsAt = start,
                                              .endsAt = start.addSecs(minutes * 60),
                                              .participantUserIds = {"player-7"}}));
    });
    QCOMPARE(appRefusal.status, 409);
    QVERIFY(!appRefusal.message.isEmpty());
    // Ten slots less the one at 20:00. A refused attempt that had been stored after all would have
    // taken more, as 21:00 to 22:30 would also take the 21:30 slot.
    QCOMPARE(freeStarts(day).size(), 9);
  }

  // A booking's end does not belong to its time: 08:00 to 09:30 and 09:30 to 11:00 share an
  // instant but do not overlap. The third booking, from 11:00, leaves 12:30 as the first free
  // start.
  void backToBackBookingsAreAccepted() {
    const QDate day = mondayAhead();
    walkIn(clubTime(day, 8));
    walkIn(clubTime(day, 9, 30));
    const QDateTime start = clubTime(day, 11);
    const BookingOut app =
        runTask(bookings().createBooking(club, {.courtId = court,
                                                .startsAt = start,
                                                .endsAt = start.addSecs(90 * 60),
                                                .participantUserIds = {"player-7", "player-8"}}));
    QCOMPARE(app.participantUserIds, (QStringList{"player-7", "player-8"}));
    // Names come back in the order of the ids that were sent.
    QCOMPARE(app.participantDisplayNames, (QStringList{"Valentina Romero", "Tomás Herrera"}));
    QCOMPARE(app.origin(), QStringLiteral("app"));
    QCOMPARE(freeStarts(day).first(), QStringLiteral("12:30"));
  }

  void aBookingThatCannotBeIsRefused_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    const QDate day = mondayAhead();
    // A body that would be accepted, sent in UTC: 08:00 in the club is 11:00 there. The rows alter
    // a copy of it, so that the changed field is the one that causes the refusal.
    const QJsonObject good{{"court_id", court},
                           {"starts_at", clubTime(day, 8).toUTC().toString(Qt::ISODateWithMs)},
                           {"ends_at", clubTime(day, 9, 30).toUTC().toString(Qt::ISODateWithMs)},
                           {"external_customer_name", "Luis"},
                           {"external_customer_phone", QJsonValue::Null},
                           {"external_notes", QJsonValue::Null}};
    const auto but = [&](const char *key, const QJsonValue &value) {
      QJsonObject body = good;
      body.insert(QLatin1String(key), value);
      return body;
    };
    QTest::newRow("unknown court") << but("court_id", "club-nuevo-court-9") << 404;
    // The end is set equal to the start, so the row shows that a booking of zero length is
    // refused.
    QTest::newRow("ends before it starts") << but("ends_at", good["starts_at"]) << 422;
    QTest::newRow("not a time") << but("starts_at", "mañana") << 422;
    QTest::newRow("no name") << but("external_customer_name", "  ") << 422;
    // The repetition type is sent along with recurrence_enabled, so the row needs two changes to
    // the good body.
    QJsonObject yearly = but("recurrence_enabled", true);
    yearly.insert("recurrence_type", "yearly");
    QTest::newRow("unknown repetition") << yearly << 422;
  }
  void aBookingThatCannotBeIsRefused() {
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    const StandinReply reply =
        fixture_->client.sendJson("POST", "/api/clubs/club-nuevo/bookings/manual", body, token_);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.detail().isEmpty());
    // All ten slots are still free, so the refused request left no booking behind.
    QCOMPARE(freeStarts(mondayAhead()).size(), 10);
  }

  void aMoveIntoAnotherBookingIsRefusedAndChangesNothing() {
    const QDate day = mondayAhead();
    const BookingOut first = walkIn(clubTime(day, 17));
    const BookingOut second = walkIn(clubTime(day, 18, 30), 90, "Otra persona");
    // Moves the 17:00 booking to 18:00 to 19:30, which runs into the second one from 18:30 on.
    // 5400 seconds keep its length of 90 minutes.
    const QDateTime into = clubTime(day, 18);
    const Refusal refusal = refusalOf(
        [&] { runTask(bookings().rescheduleBooking(club, first.id, into, into.addSecs(5400))); });
    QCOMPARE(refusal.status, 409);
    QCOMPARE(refusal.message, QStringLiteral("La cancha ya está reservada en ese horario"));
    // A booking never stands in its own way: half an hour later overlaps only itself.
    const QDateTime later = clubTime(day, 15, 30);
    const BookingOut moved =
        runTask(bookings().rescheduleBooking(club, first.id, later, later.addSecs(5400)));
    // The move must do both halves: 17:00 becomes free and 15:30 is taken. Were the old time kept,
    // the first of the next two checks would fail.
    QCOMPARE(moved.startsAt, later.toUTC());
    QVERIFY(freeStarts(day).contains(QStringLiteral("17:00")));
    QVERIFY(!freeStarts(day).contains(QStringLiteral("15:30")));
    // A cancelled booking cannot be moved.
    runTask(bookings().cancelBooking(club, second.id));
    // By now nothing stands at 18:00 to 19:30, as the first booking is at 15:30 and the second is
    // cancelled. The 409 is thus due to the booking's state and not to an overlap.
    QCOMPARE(refusalOf([&] {
               runTask(bookings().rescheduleBooking(club, second.id, into, into.addSecs(5400)));
             }).status,
             409);
  }

  // What a booking costs follows the price rules of its weekday and time, else the court's own
  // price; collecting clears what is owed, once.
  void collectingClearsTheBalance_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<qint64>("total");
    // Amounts are in cents: 1800000 is 18000.00. Both rows fall on the same Monday, so only the
    // hour can make the price differ.
    QTest::newRow("morning: the court's price") << 10 << qint64(1800000);
    QTest::newRow("evening: the weekday rule") << 19 << qint64(2200000);
  }
  void collectingClearsTheBalance() {
    QFETCH(int, hour);
    QFETCH(qint64, total);
    const BookingOut made = walkIn(clubTime(mondayAhead(), hour));
    const BookingBalance owed = runTask(bookings().getBookingBalance(club, made.id));
    // The whole balance is compared before and after, so that paid and owed add up to the total
    // both times.
    QCOMPARE(owed, (BookingBalance{.totalCents = total, .paidCents = 0, .balanceCents = total}));
    runTask(bookings().collectBookingBalance(club, made.id, "transfer"));
    QCOMPARE(runTask(bookings().getBookingBalance(club, made.id)),
             (BookingBalance{.totalCents = total, .paidCents = total, .balanceCents = 0}));
    // Tries another payment method, which makes no difference once nothing is owed. Without the
    // refusal the club would take the money twice.
    const Refusal again =
        refusalOf([&] { runTask(bookings().collectBookingBalance(club, made.id, "cash")); });
    QCOMPARE(again.status, 409);
    QVERIFY(!again.message.isEmpty());
  }

  // 22:00 in the club is already the next day in UTC: the date skipped is the club's.
  void skippingALateEveningOccurrenceSkipsThatEvening() {
    const QDate day = mondayAhead();
    const QDateTime start = clubTime(day, 22);
    // Makes sure the test can show anything: if 22:00 fell on the same date in UTC, a mix-up of
    // the two dates would go unseen.
    QVERIFY(start.toUTC().date() != day);
    const BookingOut first =
        runTask(bookings().createManualBooking(club, {.courtId = court,
                                                      .startsAt = start,
                                                      .endsAt = start.addSecs(5400),
                                                      .customerName = QString("Los del lunes"),
                                                      .recurrenceEnabled = true,
                                                      .endMode = "max_occurrences",
                                                      .maxOccurrences = 3}));
    QVERIFY(first.isFixedSlot);
    // Must hold before the id is dereferenced further down; on failure QVERIFY ends the test here.
    QVERIFY(first.fixedSlotId);
    QCOMPARE(first.origin(), QStringLiteral("turno_fijo"));
    // Reads the list again on each call and keeps only this series, as "day hour status" texts.
    // The comparisons below also need the occurrences to come in order of their start.
    const auto series = [&] {
      QStringList statuses;
      for (const BookingOut &item : runTask(bookings().listBookings(club))) {
        if (item.fixedSlotId == first.fixedSlotId)
          statuses.append(item.startsAt.toTimeZone(clubZone).toString("dd/MM HH:mm ") +
                          item.status);
      }
      return statuses;
    };
    const QString week1 = start.toString("dd/MM HH:mm ");
    const QString week2 = start.addDays(7).toString("dd/MM HH:mm ");
    const QString week3 = start.addDays(14).toString("dd/MM HH:mm ");
    QCOMPARE(series(), (QStringList{week1 + "booked", week2 + "booked", week3 + "booked"}));

    // The UTC date of the second evening names no date of the series.
    const StandinReply wrongDay = fixture_->client.sendJson(
        "POST", "/api/clubs/club-nuevo/fixed-slots/" + *first.fixedSlotId + "/cancel-occurrence",
        QJsonObject{{"date", start.addDays(7).toUTC().date().toString(Qt::ISODate)}}, token_);
    QCOMPARE(wrongDay.status, 404);
    QVERIFY(!wrongDay.detail().isEmpty());

    // Passes the UTC instant, which lies on the day after the evening meant. The right occurrence
    // is cancelled only if that instant is turned into the club's date on the way.
    runTask(
        bookings().cancelFixedSlotOccurrence(club, *first.fixedSlotId, start.addDays(7).toUTC()));
    QCOMPARE(series(), (QStringList{week1 + "booked", week2 + "cancelled", week3 + "booked"}));
    // Each evening at 22:00 had blocked the 21:30 slot, so ten free starts show that the skipped
    // one no longer does.
    QVERIFY(freeStarts(day.addDays(7)).size() == 10);

    // Ends the whole series, including the week already skipped, which simply stays cancelled. A
    // second attempt finds nothing left to end and gets 409.
    runTask(bookings().cancelFixedSlot(club, *first.fixedSlotId));
    QCOMPARE(series(),
             (QStringList{week1 + "cancelled", week2 + "cancelled", week3 + "cancelled"}));
    QCOMPARE(
        refusalOf([&] { runTask(bookings().cancelFixedSlot(club, *first.fixedSlotId)); }).status,
        409);
  }

  // A deposit paid at the counter is confirmed by the club that holds it, and by no other.
  void aCashDepositIsConfirmedOnlyByItsClub() {
    const auto demoClient = buildHttpClient(fixture_->server->baseUrl() + QStringLiteral("/api"),
                                            fixture_->demoToken());
    const BookingsRepository demoBookings(demoClient);
    const QList<BookingOut> all = runTask(demoBookings.listBookings(demo::demoClubId));
    const auto cash = std::find_if(all.begin(), all.end(), [](const BookingOut &item) {
      return item.canConfirmManualPayment() && item.depositPaymentMethod == u"cash";
    });
    // Checked before the iterator is used: the test depends on the demo club having a cash deposit
    // that still waits for confirmation.
    QVERIFY(cash != all.end());
    // Club Nuevo's admin does not even learn that the payment exists.
    QCOMPARE(refusalOf([&] {
               runTask(bookings().confirmManualPayment(*cash->depositPaymentId));
             }).status,
             404);
    // Read after the refused attempt and before the real one, so the difference below is the
    // effect of that one confirmation.
    const BookingBalance before =
        runTask(demoBookings.getBookingBalance(demo::demoClubId, cash->id));
    runTask(demoBookings.confirmManualPayment(*cash->depositPaymentId));
    const QList<BookingOut> after = runTask(demoBookings.listBookings(demo::demoClubId));
    const auto confirmed = std::find_if(
        after.begin(), after.end(), [&](const BookingOut &item) { return item.id == cash->id; });
    QCOMPARE(confirmed->depositStatus, QString("paid"));
    QVERIFY(!confirmed->canConfirmManualPayment());
    const BookingBalance now = runTask(demoBookings.getBookingBalance(demo::demoClubId, cash->id));
    // Confirming adds exactly the deposit to what has been paid, on top of any earlier payments.
    QCOMPARE(now.paidCents, before.paidCents + *cash->depositAmountCents);
    QCOMPARE(refusalOf([&] {
               runTask(demoBookings.confirmManualPayment(*cash->depositPaymentId));
             }).status,
             409);
  }

  // The desk rejects a transfer whose money never came: the court time it held is free again
  // and the day's transfers no longer wait for it.
  void aRejectedTransferReleasesItsCourt() {
    const auto demoClient = buildHttpClient(fixture_->server->baseUrl() + QStringLiteral("/api"),
                                            fixture_->demoToken());
    const BookingsRepository demoBookings(demoClient);
    const PaymentsRepository payments(demoClient);
    const QList<BookingOut> all = runTask(demoBookings.listBookings(demo::demoClubId));
    const auto held = std::find_if(all.begin(), all.end(), [](const BookingOut &item) {
      return item.canConfirmManualPayment() && item.depositPaymentMethod == u"transfer";
    });
    QVERIFY(held != all.end());
    QVERIFY(held->depositProofUrl);
    const QString paymentId = *held->depositPaymentId;
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    // Asks for the transfers since a day ago and looks for this payment. It gives false both when
    // the entry is absent and when it no longer needs checking; the call before the rejection
    // proves that the entry was there.
    const auto waiting = [&] {
      for (const TransferActivityOut &entry :
           runTask(payments.listTransferActivity(demo::demoClubId, dayAgo))) {
        if (entry.id == paymentId)
          return entry.needsVerification();
      }
      return false;
    };
    QVERIFY(waiting());
    const QDate day = held->startsAt.toTimeZone(clubZone).date();
    const auto isFree = [&] {
      const CourtAvailableSlotsOut free = runTask(
          CourtsRepository(demoClient).getAvailableSlots(demo::demoClubId, held->courtId, day));
      // Compares instants, so the zones of the two times do not matter. It finds only a slot that
      // starts exactly with the booking; that this one does is shown when the slot turns up after
      // the rejection.
      return std::any_of(free.freeSlots.begin(), free.freeSlots.end(),
                         [&](const CourtSlotOut &slot) { return slot.startsAt == held->startsAt; });
    };
    QVERIFY(!isFree());

    const PaymentOut rejected = runTask(payments.rejectTransfer(paymentId));
    QVERIFY(!rejected.isPending());
    QVERIFY(isFree());
    QVERIFY(!waiting());
    // A rejection is final: the payment can no longer be confirmed, or the booking would be paid
    // for while its court time is open to others.
    QCOMPARE(refusalOf([&] { runTask(payments.confirmPayment(paymentId)); }).status, 409);
  }

  void aPlayersNotesAndCategoryShowInTheirDetail() {
    const PlayersRepository players(client_);
    const PlayerNote note =
        runTask(players.addPlayerNote(club, "player-7", "Pide siempre la cancha techada"));
    QCOMPARE(note.userId, QStringLiteral("player-7"));
    runTask(players.setClubCategory(club, "player-7", 4));
    PlayerDetail detail = runTask(players.getPlayerDetail(club, "player-7"));
    // Compares the complete list, so the note must come back unchanged and be the only one.
    QCOMPARE(detail.clubNotes, QList<PlayerNote>{note});
    // The statistics are optional, so their presence is checked before the level is read through
    // them.
    QVERIFY(detail.clubStats);
    QCOMPARE(detail.clubStats->clubAssignedCategoryLevel, 4);
    // A note is deleted from the player it is about, and from no other.
    QCOMPARE(
        refusalOf([&] { runTask(players.deletePlayerNote(club, "player-8", note.id)); }).status,
        404);
    runTask(players.deletePlayerNote(club, "player-7", note.id));
    detail = runTask(players.getPlayerDetail(club, "player-7"));
    QVERIFY(detail.clubNotes.isEmpty());
    // A text of blanks alone counts as empty and gives 422.
    QCOMPARE(refusalOf([&] { runTask(players.addPlayerNote(club, "player-7", "   ")); }).status,
             422);
  }

  void aDayThatIsNotADateIsRefused() {
    // Written as a raw request because the repository takes a QDate and could not send this text.
    // With slashes it might mean 1 March or 3 January, so it must be refused and not guessed at.
    const StandinReply reply = fixture_->client.get(
        "/api/clubs/club-nuevo/courts/club-nuevo-court-1/available-slots?date=01/03/2030", token_);
    QCOMPARE(reply.status, 422);
    QVERIFY(!reply.detail().isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestStandinBookings)
#include "test_standin_bookings.moc"

// What the hall bookings screen decides about a booking against a fixed now: the tab it falls
// under and its order, the actions it offers, its deposit's chip and its card's texts.
#include "screens/event_halls/hall_booking_rules.h"
#include "support/test_waits.h"

#include <QTimeZone>

// A column of the current row as a value, where QFETCH's declaration does not fit.
#define FETCHED(Type, name) (*static_cast<Type *>(QTest::qData(#name, ::qMetaTypeId<Type>())))

namespace {

// Every time in these tests is an offset from this instant, so the results do not depend on when
// they run.
const QDateTime now(QDate(2026, 12, 17), QTime(15, 0), QTimeZone::utc());

// Builds a booking from offsets in minutes relative to now, negative meaning earlier: -1440 and
// -1260 give yesterday from 15:00 to 18:00 UTC. Customer name, deposit, payment status, guests and
// notes are left as the type sets them, and the tests rely on that for their "nothing given"
// cases.
EventHallBookingOut booking(const QString &id, qint64 startMinutes, qint64 endMinutes,
                            const QString &status = QStringLiteral("booked")) {
  EventHallBookingOut made;
  made.id = id;
  made.hallName = QStringLiteral("Quincho");
  made.startsAt = now.addSecs(startMinutes * 60);
  made.endsAt = now.addSecs(endMinutes * 60);
  made.status = status;
  return made;
}

// Keeps the list's order, so comparing the ids checks sorting and filtering at once.
QStringList idsOf(const QList<EventHallBookingOut> &list) {
  QStringList ids;
  for (const EventHallBookingOut &each : list)
    ids << each.id;
  return ids;
}

} // namespace

// The functions under test take a booking, and now where time matters, and return plain values. No
// service or screen is involved, so a new case is usually one more table row.
class TestHallBookingRules : public QObject {
  Q_OBJECT

private slots:
  void eachTabKeepsAndOrdersItsBookings_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("upcoming: in progress and to come, soonest first")
        << int(HallBookingFilter::upcoming)
        << QStringList{QStringLiteral("in-progress"), QStringLiteral("tomorrow"),
                       QStringLiteral("next-week")};
    // An end equal to now counts as past: "ends-now" has an end offset of 0 and must be missing
    // from the upcoming tab.
    QTest::newRow("past: ended, most recent first, ending now included")
        << int(HallBookingFilter::past)
        << QStringList{QStringLiteral("ends-now"), QStringLiteral("yesterday")};
    QTest::newRow("cancelled: whatever its time, most recent first")
        << int(HallBookingFilter::cancelled)
        << QStringList{QStringLiteral("cancelled-later"), QStringLiteral("cancelled-before")};
  }
  // In each tab the expected order is the reverse of the order in this list, so a filter that
  // forgot to sort would fail in all three. Sorting by start or by end gives the same result for
  // these bookings, so the rows do not tell the two apart.
  void eachTabKeepsAndOrdersItsBookings() {
    const QList<EventHallBookingOut> all{
        booking(QStringLiteral("next-week"), 7 * 1440, 7 * 1440 + 180),
        booking(QStringLiteral("yesterday"), -1440, -1440 + 180),
        booking(QStringLiteral("ends-now"), -120, 0),
        booking(QStringLiteral("cancelled-before"), -3000, -2900, QStringLiteral("cancelled")),
        booking(QStringLiteral("tomorrow"), 1440, 1440 + 240),
        booking(QStringLiteral("in-progress"), -60, 60),
        booking(QStringLiteral("cancelled-later"), 3000, 3100, QStringLiteral("cancelled"))};
    // The filter travels as an int column and is cast back to the enum here. The type given to
    // FETCHED must be the one the column was added with, because the macro casts an untyped
    // pointer.
    QCOMPARE(idsOf(filteredHallBookings(all, HallBookingFilter(FETCHED(int, filter)), now)),
             FETCHED(QStringList, ids));
  }

  void emptyTitles() {
    QCOMPARE(hallBookingsEmptyTitle(HallBookingFilter::upcoming),
             QStringLiteral("No hay reservas próximas"));
    QCOMPARE(hallBookingsEmptyTitle(HallBookingFilter::past),
             QStringLiteral("No hay reservas pasadas"));
    QCOMPARE(hallBookingsEmptyTitle(HallBookingFilter::cancelled),
             QStringLiteral("No hay reservas canceladas"));
  }

  // Cancelling depends on the end, not the start, so a booking in progress can still be cancelled.
  // Collecting stays possible after the end, and a cancelled booking offers neither.
  void actionsFollowTheEnd_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("collect");
    QTest::newRow("to come") << qint64(60) << qint64(240) << QStringLiteral("booked") << true
                             << true;
    QTest::newRow("in progress") << qint64(-60) << qint64(60) << QStringLiteral("booked") << true
                                 << true;
    // Same boundary as in the tabs: with end equal to now the booking is over, so the cancel
    // action is gone.
    QTest::newRow("ending exactly now")
        << qint64(-60) << qint64(0) << QStringLiteral("booked") << false << true;
    QTest::newRow("ended") << qint64(-240) << qint64(-60) << QStringLiteral("booked") << false
                           << true;
    QTest::newRow("cancelled, to come")
        << qint64(60) << qint64(240) << QStringLiteral("cancelled") << false << false;
  }
  void actionsFollowTheEnd() {
    const HallBookingActions actions =
        actionsFor(booking(QStringLiteral("b"), FETCHED(qint64, start), FETCHED(qint64, end),
                           FETCHED(QString, status)),
                   now);
    QCOMPARE(actions.cancel, FETCHED(bool, cancel));
    QCOMPARE(actions.collect, FETCHED(bool, collect));
  }

  // The amount is looked at first: a deposit of 0 reads "Sin seña" and counts as unpaid even when
  // the payment status says paid. Above 0, only the status "paid" counts as paid. Whether the
  // booking itself is cancelled makes no difference.
  void depositChip_data() {
    QTest::addColumn<qint64>("deposit");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<bool>("paid");
    QTest::newRow("paid") << qint64(250000) << QStringLiteral("paid") << QStringLiteral("booked")
                          << QStringLiteral("Seña pagada") << true;
    QTest::newRow("pending") << qint64(250000) << QStringLiteral("pending")
                             << QStringLiteral("booked") << QStringLiteral("Seña pendiente")
                             << false;
    // One cent is the smallest amount that counts as a deposit, and a missing payment status then
    // reads as pending.
    QTest::newRow("no payment status") << qint64(1) << QString() << QStringLiteral("booked")
                                       << QStringLiteral("Seña pendiente") << false;
    QTest::newRow("cancelled, no deposit though paid")
        << qint64(0) << QStringLiteral("paid") << QStringLiteral("cancelled")
        << QStringLiteral("Sin seña") << false;
    QTest::newRow("cancelled with a paid deposit")
        << qint64(250000) << QStringLiteral("paid") << QStringLiteral("cancelled")
        << QStringLiteral("Seña pagada") << true;
  }
  void depositChip() {
    EventHallBookingOut shown = booking(QStringLiteral("b"), 60, 120, FETCHED(QString, status));
    shown.depositCents = FETCHED(qint64, deposit);
    QFETCH(QString, payment);
    // An empty cell means the field stays unset, which is a different case from a status set to an
    // empty string.
    if (!payment.isEmpty())
      shown.paymentStatus = payment;
    QCOMPARE(depositChipOf(shown).text, FETCHED(QString, chip));
    QCOMPARE(isDepositPaid(shown), FETCHED(bool, paid));
  }

  // A part that is zero is left out, so 120 gives "2 h" and 45 gives "45 min". Zero minutes is the
  // exception and still shows "0 h" so that the label is never blank.
  void durationLabel_data() {
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("label");
    QTest::newRow("whole hours") << qint64(120) << QStringLiteral("2 h");
    QTest::newRow("empty span") << qint64(0) << QStringLiteral("0 h");
    QTest::newRow("under an hour") << qint64(45) << QStringLiteral("45 min");
    QTest::newRow("hours and minutes") << qint64(90) << QStringLiteral("1 h 30 min");
  }
  void durationLabel() {
    QCOMPARE(hallBookingDurationLabel(booking(QStringLiteral("b"), 0, FETCHED(qint64, minutes))),
             FETCHED(QString, label));
  }

  // One booking is filled in step by step, so the order of the lines matters: each check sees the
  // fields set above it and the rest still unset.
  void cardTexts() {
    EventHallBookingOut shown = booking(QStringLiteral("b"), 0, 90);
    // 1500099 cents are 15000.99 pesos; the card drops the cents and shows 15.000, not 15.001.
    shown.totalPriceCents = 1500099;
    QCOMPARE(hallBookingTotalText(shown), QStringLiteral("$15.000"));
    QCOMPARE(hallCustomerName(shown), QStringLiteral("Cliente"));
    QCOMPARE(hallBookingPlaceText(shown), QStringLiteral("Quincho"));
    // Zero guests is a given value and is shown, while the unset count in the check above adds
    // nothing to the text.
    shown.guestCount = 0;
    QCOMPARE(hallBookingPlaceText(shown), QStringLiteral("Quincho · 0 invitados"));
    // Notes made only of spaces count as none, so the "Notas:" label must not appear on its own.
    shown.notes = QStringLiteral("   ");
    QCOMPARE(hallBookingNotesText(shown), QString());
    shown.notes = QStringLiteral("  Torta  ");
    QCOMPARE(hallBookingNotesText(shown), QStringLiteral("Notas: Torta"));
    // 15:00 UTC is 12:00 in Buenos Aires, the tests' zone.
    QCOMPARE(hallBookingWhenText(shown), QStringLiteral("jue 17 dic · 12:00 a 13:30 · 1 h 30 min"));
  }

  // Without a name the question says "este cliente", not the card's "Cliente". A paid deposit adds
  // a second paragraph about giving the money back.
  void cancelQuestion_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name, no deposit")
        << QString() << false << QStringLiteral("¿Cancelar la reserva de este cliente en Quincho?");
    QTest::newRow("a paid deposit")
        << QStringLiteral("Martín Ruiz") << true
        << QStringLiteral("¿Cancelar la reserva de Martín Ruiz en Quincho?\n\nLa seña ya está "
                          "pagada: la devolución la gestionás vos con el cliente.");
  }
  void cancelQuestion() {
    EventHallBookingOut shown = booking(QStringLiteral("b"), 60, 120);
    QFETCH(QString, name);
    if (!name.isEmpty())
      shown.userName = name;
    // Amount and status are set together, because a paid status over a deposit of 0 counts as no
    // deposit.
    if (FETCHED(bool, paid)) {
      shown.depositCents = 100;
      shown.paymentStatus = QStringLiteral("paid");
    }
    QCOMPARE(cancelHallBookingQuestion(shown), FETCHED(QString, message));
  }
};

QTEST_MAIN(TestHallBookingRules)
#include "test_hall_booking_rules.moc"

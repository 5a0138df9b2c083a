// The quick booking's arithmetic: where a proposed start lands, how far the steppers go, how a
// length reads and which booking of the day stands in the way.
#include "screens/bookings/quick_booking/quick_booking_player_search.h"
#include "screens/bookings/quick_booking/quick_booking_times.h"
#include "support/test_waits.h"

using namespace quick_booking;

namespace {

// A fixed date keeps the expected times independent of the day the tests run on.
const QDate day(2026, 3, 10);

// The name fills both the id and the customer name, so a found booking can be recognised by
// `displayName()`. Times are given in local time and stored in UTC, while `bookingInterval` is
// compared with local times, so overlaps have to be judged by the instant and not by the clock
// reading.
BookingOut booking(const QString &name, const QString &courtId, QTime from, QTime to,
                   const QString &status = QStringLiteral("booked")) {
  BookingOut out;
  out.id = name;
  out.courtId = courtId;
  out.status = status;
  out.externalCustomerName = name;
  out.startsAt = QDateTime(day, from).toUTC();
  out.endsAt = QDateTime(day, to).toUTC();
  return out;
}

} // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus `_data`. The names
// and types in `QFETCH` must match the columns declared there.
class QuickBookingTimesTest : public QObject {
  Q_OBJECT

private slots:
  // Starts go to the nearest ten minutes with five rounding up, so 10:04 gives 10:00 and 10:05
  // gives 10:10. The last start of a day is 23:50.
  void aProposedStartIsSnappedForward_data() {
    QTest::addColumn<QTime>("proposed");
    QTest::addColumn<QTime>("snapped");
    QTest::newRow("10:04 down") << QTime(10, 4) << QTime(10, 0);
    QTest::newRow("10:05 half up") << QTime(10, 5) << QTime(10, 10);
    QTest::newRow("10:56 to the next hour") << QTime(10, 56) << QTime(11, 0);
    QTest::newRow("midnight") << QTime(0, 0) << QTime(0, 0);
    QTest::newRow("23:50 kept") << QTime(23, 50) << QTime(23, 50);
    QTest::newRow("23:54 down") << QTime(23, 54) << QTime(23, 50);
    // Plain rounding would give 24:00, which as a `QTime` would wrap round to 00:00 of the same
    // day; the result is held at 23:50 instead.
    QTest::newRow("23:57 held at 23:50") << QTime(23, 57) << QTime(23, 50);
    QTest::newRow("23:59 held at 23:50") << QTime(23, 59) << QTime(23, 50);
  }
  void aProposedStartIsSnappedForward() {
    QFETCH(QTime, proposed);
    QFETCH(QTime, snapped);
    QCOMPARE(snapToInterval(proposed), snapped);
    // A late tap never lands on an earlier hour.
    QVERIFY(snapToInterval(proposed).hour() >= proposed.hour());
  }

  // A step that would leave the day changes nothing. Adding ten minutes to 23:50 would otherwise
  // wrap to 00:00, and taking ten from 00:00 would wrap to 23:50.
  void theStartStepperStaysWithinTheDay_data() {
    QTest::addColumn<QTime>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QTime>("to");
    QTest::newRow("minus at 00:00") << QTime(0, 0) << -10 << QTime(0, 0);
    QTest::newRow("plus at 23:50") << QTime(23, 50) << 10 << QTime(23, 50);
    QTest::newRow("plus from 23:30") << QTime(23, 30) << 10 << QTime(23, 40);
    QTest::newRow("minus from 23:30") << QTime(23, 30) << -10 << QTime(23, 20);
    QTest::newRow("plus from 23:00") << QTime(23, 0) << 10 << QTime(23, 10);
    QTest::newRow("plus over the hour") << QTime(10, 50) << 10 << QTime(11, 0);
  }
  void theStartStepperStaysWithinTheDay() {
    QFETCH(QTime, from);
    QFETCH(int, delta);
    QFETCH(QTime, to);
    QCOMPARE(adjustedStart(from, delta), to);
    // Guards the wrap on its own: a plus step may stand still at the end of the day but must not
    // come out earlier.
    if (delta > 0) {
      QVERIFY(adjustedStart(from, delta) >= from);
    }
  }

  // Lengths run from 10 to 240 minutes; a step past either end leaves the value as it is.
  void theDurationStepperStaysWithinItsBounds_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("to");
    QTest::newRow("minus at 10") << 10 << -10 << 10;
    QTest::newRow("plus at 240") << 240 << 10 << 240;
    QTest::newRow("plus from 90") << 90 << 10 << 100;
    QTest::newRow("minus from 90") << 90 << -10 << 80;
  }
  void theDurationStepperStaysWithinItsBounds() {
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(int, to);
    QCOMPARE(adjustedDuration(from, delta), to);
  }

  // A part that is zero is left out: 50 has no hours, 120 has no minutes, and 70 shows both as "1h
  // 10min".
  void aLengthReadsInHoursAndMinutes_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("label");
    QTest::newRow("10") << 10 << "10min";
    QTest::newRow("50") << 50 << "50min";
    QTest::newRow("60") << 60 << "1h";
    QTest::newRow("70") << 70 << "1h 10min";
    QTest::newRow("90") << 90 << "1h 30min";
    QTest::newRow("120") << 120 << "2h";
    QTest::newRow("240") << 240 << "4h";
  }
  void aLengthReadsInHoursAndMinutes() {
    QFETCH(int, minutes);
    QFETCH(QString, label);
    QCOMPARE(durationLabel(minutes), label);
  }

  // Hours and minutes are padded with a zero, so 9:05 reads "09:05" and midnight "00:00".
  void aTimeIsWrittenWithTwoDigits_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << QTime(0, 0) << "00:00";
    QTest::newRow("09:05") << QTime(9, 5) << "09:05";
    QTest::newRow("eleven at night") << QTime(23, 0) << "23:00";
  }
  void aTimeIsWrittenWithTwoDigits() {
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(formatTime(time), text);
  }

  // 23:00 plus 90 minutes is 00:30 of the following day, which is why the interval holds full
  // date-times; times alone would put the end before the start.
  void aLateBookingEndsOnTheNextDay() {
    const BookingInterval interval = bookingInterval(day, QTime(23, 0), 90);
    QCOMPARE(interval.start, QDateTime(day, QTime(23, 0)));
    QCOMPARE(interval.end, QDateTime(day.addDays(1), QTime(0, 30)));
  }

  // An empty name in the last column means that no conflict is expected. The searched court is
  // "k1" in each row.
  void onlyABookedBookingOfTheSameCourtConflicts_data() {
    QTest::addColumn<QList<BookingOut>>("bookings");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("conflict");
    const BookingOut ana = booking("Ana", "k1", QTime(10, 0), QTime(11, 30));
    // Touching ends do not overlap: here the new booking starts at 11:30 as Ana's ends, and in the
    // next row 8:30 plus 90 minutes ends at 10:00 as hers starts.
    QTest::newRow("starts as it ends") << QList{ana} << QTime(11, 30) << 90 << "";
    QTest::newRow("ends as it starts") << QList{ana} << QTime(8, 30) << 90 << "";
    QTest::newRow("overlaps its end") << QList{ana} << QTime(11, 20) << 90 << "Ana";
    QTest::newRow("inside it") << QList{ana} << QTime(10, 30) << 30 << "Ana";
    // Runs from 9:00 to 13:00 and so encloses Ana's booking; neither of its ends lies inside hers,
    // so testing the ends alone would miss it.
    QTest::newRow("around it") << QList{ana} << QTime(9, 0) << 240 << "Ana";
    QTest::newRow("cancelled") << QList{booking("Eva", "k1", QTime(10, 0), QTime(11, 30),
                                                "cancelled")}
                               << QTime(10, 0) << 90 << "";
    QTest::newRow("completed") << QList{booking("Eva", "k1", QTime(10, 0), QTime(11, 30),
                                                "completed")}
                               << QTime(10, 0) << 90 << "";
    QTest::newRow("another court")
        << QList{booking("Eva", "k2", QTime(10, 0), QTime(11, 30))} << QTime(10, 0) << 90 << "";
    // The order of the list decides, not the earlier start. Eva is passed over for her court, then
    // Bea at 10:30 is returned although Ana, further down, starts at 10:00.
    QTest::newRow("the first one in the list")
        << QList{booking("Eva", "k2", QTime(10, 0), QTime(11, 0)),
                 booking("Bea", "k1", QTime(10, 30), QTime(11, 0)), ana}
        << QTime(10, 0) << 90 << "Bea";
  }
  void onlyABookedBookingOfTheSameCourtConflicts() {
    QFETCH(QList<BookingOut>, bookings);
    QFETCH(QTime, start);
    QFETCH(int, minutes);
    QFETCH(QString, conflict);
    const std::optional<BookingOut> found =
        findConflict(bookings, QStringLiteral("k1"), bookingInterval(day, start, minutes));
    // No conflict becomes a null string, which Qt treats as equal to the empty one in the rows.
    QCOMPARE(found ? found->displayName() : QString(), conflict);
  }

  // The first character after leading blanks is put in upper case, accents included. A name with
  // nothing but blanks, or none at all, gives "?" so the avatar is not left empty.
  void anAvatarShowsTheNamesInitial_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initial");
    QTest::newRow("a name") << "ana Pérez"
                            << "A";
    QTest::newRow("an accent") << "álvaro"
                               << "Á";
    QTest::newRow("leading blanks") << "  luz"
                                    << "L";
    QTest::newRow("empty") << ""
                           << "?";
    QTest::newRow("only blanks") << "   "
                                 << "?";
  }
  void anAvatarShowsTheNamesInitial() {
    QFETCH(QString, name);
    QFETCH(QString, initial);
    QCOMPARE(avatarInitial(name), initial);
  }
};

QTEST_MAIN(QuickBookingTimesTest)
#include "test_quick_booking_times.moc"

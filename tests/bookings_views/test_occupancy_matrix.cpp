// The heat map's arithmetic: the slots a court offers, the share of each court and day, the
// five levels with their exact edges, the percentages and the days of a span.
#include "hub_samples.h"
#include "screens/bookings/views/occupancy_matrix.h"
#include "support/test_waits.h"

namespace {

// No zone is given, so the moment is in the machine's local time, with the seconds at zero.
QDateTime at(QDate day, int hour, int minute = 0) {
  return QDateTime(day, QTime(hour, minute));
}

// `count` bookings of 90 minutes on the court and day, ten minutes apart (the share counts
// bookings, not the time they take).
QList<BookingOut> bookedOn(const QString &courtId, QDate day, int count,
                           const QString &status = QStringLiteral("booked")) {
  QList<BookingOut> list;
  for (int i = 0; i < count; ++i) {
    // The starts stay on the given day for the counts used here: the 13th booking begins at 08:00
    // plus 120 minutes, 10:00. The matrix files a booking under its start day, so a count large
    // enough to pass midnight would spill into the next cell.
    const QDateTime start = at(day, 8).addSecs(qint64(i) * 10 * 60);
    // The first arg call fills the court and the date in one pass, and the second fills the index,
    // as in "k1-2026-03-10-0". Two lists for the same court and day repeat these ids, whatever
    // their status.
    list << booking(QStringLiteral("%1-%2-%3").arg(courtId, day.toString(Qt::ISODate)).arg(i),
                    courtId, start, start.addSecs(90 * 60), status);
  }
  return list;
}

// The tests also spell this day out as the text key "2026-03-10", so a change here has to be made
// there too.
const QDate march10(2026, 3, 10);

} // namespace

// addColumn and QFETCH carry values in a QVariant, which needs the enum known as a metatype.
Q_DECLARE_METATYPE(OccupancyLevel)

class TestOccupancyMatrix : public QObject {
  Q_OBJECT

private slots:
  // The count is the number of whole slots between opening and closing. 08:00 to 23:00 is 900
  // minutes, which gives 10 slots of 90 or 15 of 60.
  void slotsOfACourt_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("count");
    QTest::newRow("08 to 23 by 90") << "08:00"
                                    << "23:00" << 90 << 10;
    QTest::newRow("08 to 23 by 60") << "08:00"
                                    << "23:00" << 60 << 15;
    // 750 minutes hold 8.33 slots of 90, and the part of a slot left at the end is dropped.
    QTest::newRow("09:30 to 22 by 90") << "09:30"
                                       << "22:00" << 90 << 8;
    QTest::newRow("an hour without minutes") << "8"
                                             << "23:00" << 90 << 10;
    // Hours that cannot be read do not make the court unmeasurable: 15 slots of 60 is what 08:00
    // to 23:00 gives above.
    QTest::newRow("unreadable hours take the defaults") << "x"
                                                        << "y:z" << 60 << 15;
    // A length of zero must be caught before the division.
    QTest::newRow("slot length 0") << "08:00"
                                   << "23:00" << 0 << 0;
    // Plain division would give 900 / -30 = -30 slots, so a negative length counts as none.
    QTest::newRow("negative slot length") << "08:00"
                                          << "23:00" << -30 << 0;
    // A closing hour of 00:00 means the end of the day, not its start: 960 minutes hold 10 whole
    // slots of 90.
    QTest::newRow("ends at midnight") << "08:00"
                                      << "00:00" << 90 << 10;
    // QTime has no hour 24, so this text needs its own handling to give 960 / 60 = 16.
    QTest::newRow("ends at 24:00") << "08:00"
                                   << "24:00" << 60 << 16;
    QTest::newRow("shorter than a slot") << "08:00"
                                         << "09:00" << 90 << 0;
  }
  void slotsOfACourt() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, slot);
    QFETCH(int, count);
    QCOMPARE(totalSlotsForCourt(court("k1", "Cancha 1", true, first, last, slot)), count);
  }

  // The divisor is the sample court's ten slots. Each row adds three bookings of another status,
  // which would lift the share by 0.3 if they were counted.
  void aShareCountsConfirmedBookingsOnly_data() {
    QTest::addColumn<int>("booked");
    QTest::addColumn<QString>("otherStatus");
    QTest::addColumn<double>("share");
    QTest::newRow("9 of 10") << 9 << "cancelled" << 0.9;
    QTest::newRow("7 of 10") << 7 << "completed" << 0.7;
    QTest::newRow("4 of 10") << 4 << "no_show" << 0.4;
    QTest::newRow("1 of 10") << 1 << "cancelled" << 0.1;
    QTest::newRow("none") << 0 << "completed" << 0.0;
    // 12 / 10 would be 1.2, and the share is capped at 1.
    QTest::newRow("12 of 10 is full") << 12 << "cancelled" << 1.0;
  }
  void aShareCountsConfirmedBookingsOnly() {
    QFETCH(int, booked);
    QFETCH(QString, otherStatus);
    QFETCH(double, share);
    const QList<CourtOut> courts{court("k1", "Cancha 1")};
    // Bookings of other statuses, of another court and of the next day leave the cell alone.
    const QList<BookingOut> bookings =
        bookedOn("k1", march10, booked) + bookedOn("k1", march10, 3, otherStatus) +
        bookedOn("k2", march10, 5) + bookedOn("k1", march10.addDays(1), 2);
    const OccupancyMatrix matrix = buildOccupancyMatrix(courts, bookings, at(march10, 0), 7);
    QCOMPARE(occupancyAt(matrix, "k1", "2026-03-10"), share);
    // Two bookings out of ten slots, the same in each row, so the first day's count does not leak
    // into the second.
    QCOMPARE(occupancyAt(matrix, "k1", "2026-03-11"), 0.2);
    // The row holds a cell for each day of the span, also for days without bookings.
    QCOMPARE(matrix.value("k1").size(), 7);
    // Rows come from the list of courts, so bookings of a court outside it add none.
    QVERIFY(!matrix.contains("k2"));
  }

  void aBookingCountsOnceOnTheDayItStarts() {
    const QList<CourtOut> courts{court("k1", "Cancha 1")};
    const QList<BookingOut> bookings{
        // Three hours on 90-minute slots is still one booking.
        booking("long", "k1", at(march10, 10), at(march10, 13)),
        booking("late", "k1", at(march10, 23, 30), at(march10.addDays(1), 0, 30))};
    const OccupancyMatrix matrix = buildOccupancyMatrix(courts, bookings, at(march10, 0), 2);
    // Both bookings start on the 10th, which gives 2 / 10. The late one runs past midnight and
    // still adds nothing to the 11th.
    QCOMPARE(occupancyAt(matrix, "k1", "2026-03-10"), 0.2);
    QCOMPARE(occupancyAt(matrix, "k1", "2026-03-11"), 0.0);
  }

  // With zero slots there is nothing to divide by, so the four bookings must leave the share at 0
  // rather than at infinity or full.
  void aCourtWithoutWholeSlotsIsAlwaysFree_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("slot");
    QTest::newRow("slot length 0") << "23:00" << 0;
    // Only a closing hour of midnight is carried to the end of the day; 07:00 after an 08:00
    // opening leaves no slots.
    QTest::newRow("closes before its first slot") << "07:00" << 90;
  }
  void aCourtWithoutWholeSlotsIsAlwaysFree() {
    QFETCH(QString, last);
    QFETCH(int, slot);
    const QList<CourtOut> courts{court("k1", "Cancha 1", true, "08:00", last, slot)};
    const OccupancyMatrix matrix =
        buildOccupancyMatrix(courts, bookedOn("k1", march10, 4), at(march10, 0), 3);
    for (const double share : matrix.value("k1")) {
      QCOMPARE(share, 0.0);
    }
    // The loop above would also pass on an empty row, so the size is checked as well.
    QCOMPARE(matrix.value("k1").size(), 3);
  }

  // 08:00 to midnight holds ten whole slots of 90 minutes, so four bookings make 0.4. Were 00:00
  // taken as earlier than the opening, the court would read as free.
  void aCourtOpenUntilMidnightIsMeasured() {
    const QList<CourtOut> courts{court("k1", "Cancha 1", true, "08:00", "00:00", 90)};
    const OccupancyMatrix matrix =
        buildOccupancyMatrix(courts, bookedOn("k1", march10, 4), at(march10, 0), 2);
    QCOMPARE(occupancyAt(matrix, "k1", "2026-03-10"), 0.4);
    QCOMPARE(occupancyAt(matrix, "k1", "2026-03-11"), 0.0);
  }

  void missingCellsReadAsFree() {
    const OccupancyMatrix matrix =
        buildOccupancyMatrix({court("k1", "Cancha 1")}, {}, at(march10, 0), 1);
    // The court has a row, but the day lies outside its one-day span; the next check asks for a
    // court with no row at all.
    QCOMPARE(occupancyAt(matrix, "k1", "2026-03-20"), 0.0);
    QCOMPARE(occupancyAt(matrix, "nope", "2026-03-10"), 0.0);
  }

  // Each edge belongs to the level above it: 0.35 is already medium, 0.65 high and 0.90 full. Free
  // is exactly 0.
  void levelsHaveExactEdges_data() {
    QTest::addColumn<double>("share");
    QTest::addColumn<OccupancyLevel>("level");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("percent");
    QTest::newRow("free") << 0.0 << OccupancyLevel::free << "Libre"
                          << "0";
    // Any booking at all lifts a court out of "Libre", even when its percentage rounds to 0.
    QTest::newRow("a little") << 0.004 << OccupancyLevel::low << "Baja"
                              << "0";
    QTest::newRow("low") << 0.1 << OccupancyLevel::low << "Baja"
                         << "10";
    // The level comes from the share itself and not from the rounded text, so "35" can stand
    // beside either "Baja" or "Media".
    QTest::newRow("just under medium") << 0.3499 << OccupancyLevel::low << "Baja"
                                       << "35";
    QTest::newRow("medium edge") << 0.35 << OccupancyLevel::medium << "Media"
                                 << "35";
    QTest::newRow("just under high") << 0.6499 << OccupancyLevel::medium << "Media"
                                     << "65";
    QTest::newRow("high edge") << 0.65 << OccupancyLevel::high << "Alta"
                               << "65";
    // 0.125 has an exact binary form, so this is a true half: 12.5 goes up to 13, not to the even
    // 12.
    QTest::newRow("half a point rounds up") << 0.125 << OccupancyLevel::low << "Baja"
                                            << "13";
    QTest::newRow("full edge") << 0.90 << OccupancyLevel::full << "Completa"
                               << "90";
    QTest::newRow("full") << 1.0 << OccupancyLevel::full << "Completa"
                          << "100";
  }
  void levelsHaveExactEdges() {
    QFETCH(double, share);
    QFETCH(OccupancyLevel, level);
    QFETCH(QString, label);
    QFETCH(QString, percent);
    QCOMPARE(occupancyLevelOf(share), level);
    QCOMPARE(occupancyLevelLabel(level), label);
    QCOMPARE(occupancyPercentText(share), percent);
  }

  void sharesOfWholeSlotsReachTheEdges() {
    // 13 of 20 slots is exactly the edge of "Alta", however the division rounds.
    const QList<CourtOut> courts{court("k1", "Cancha 1", true, "08:00", "18:00", 30)};
    // Ten hours in slots of 30 minutes make 20, and 13 / 20 has no exact binary form. The level
    // must still come out as high when the share is computed rather than written as 0.65.
    const OccupancyMatrix matrix =
        buildOccupancyMatrix(courts, bookedOn("k1", march10, 13), at(march10, 0), 1);
    QCOMPARE(occupancyLevelOf(occupancyAt(matrix, "k1", "2026-03-10")), OccupancyLevel::high);
  }

  void daysFollowTheCalendar_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");
    QTest::newRow("two weeks") << QByteArray("America/Argentina/Buenos_Aires") << march10 << 14
                               << "2026-03-23";
    // Madrid's clocks go forward on 30 March 2025, so that day has 23 hours. Steps of 24 hours
    // would land on 01:00 from the 31st on.
    QTest::newRow("over summer time")
        << QByteArray("Europe/Madrid") << QDate(2025, 3, 29) << 7 << "2025-04-04";
    // The clocks go back on 26 October 2025, a day of 25 hours, after which steps of 24 hours
    // would fall at 23:00 of the day before.
    QTest::newRow("over winter time")
        << QByteArray("Europe/Madrid") << QDate(2025, 10, 25) << 30 << "2025-11-23";
  }
  void daysFollowTheCalendar() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, from);
    QFETCH(int, count);
    QFETCH(QString, last);
    // The zone has to be pinned before startOfDay is called, because that call resolves midnight
    // in the local zone.
    const PinnedTimeZone pinned(zone);
    const QList<QDateTime> days = occupancyDays(from.startOfDay(), count);
    QCOMPARE(days.size(), count);
    for (int i = 0; i < count; ++i) {
      QCOMPARE(days.at(i).date(), from.addDays(i));
      QCOMPARE(days.at(i).time(), QTime(0, 0));
    }
    QCOMPARE(occupancyDayKey(days.last()), last);
  }
};

// A core application is enough, as nothing here paints or opens a window.
QTEST_GUILESS_MAIN(TestOccupancyMatrix)
#include "test_occupancy_matrix.moc"

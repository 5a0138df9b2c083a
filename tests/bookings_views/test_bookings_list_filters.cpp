// The list's own work: the search over names and courts, the status filter, the three sorts
// and their direction, the court colours by name, the grouping by day and the span of a week
// or a month.
#include "list_samples.h"
#include "screens/bookings/views/bookings_list_filters.h"
#include "support/test_waits.h"

namespace {

// The day the samples are laid around; the spans' expected dates are counted from it.
const QDate march10(2026, 3, 10);

QDateTime at(QDate day, int hour, int minute = 0) {
  return QDateTime(day, QTime(hour, minute));
}

// Reduces bookings to their ids, so one comparison covers which were kept and in what order.
QStringList idsOf(const QList<BookingOut> &bookings) {
  QStringList ids;
  for (const BookingOut &booking : bookings) {
    ids << booking.id;
  }
  return ids;
}

// The names are chosen for the tests: "Cancha Ana" lets a search for a player hit a court, and
// "bajo techo" starts in lower case to show how case affects the sort. No court has the id "gone".
CourtMap sampleCourts() {
  return CourtMap({court("k1", "Cancha 1"), court("ka", "Cancha Ana"), court("kb", "bajo techo")});
}

// One booking of each status, a court named like a customer and one whose court is gone.
QList<BookingOut> sampleDay() {
  // Deliberately not in order of time: this one is at 10:00 and the earliest, "low", at 8:00 comes
  // fourth, so a result in time order shows that the filter sorted it.
  return {namedBooking("ana", "Ana López", "k1", at(march10, 10)),
          namedBooking("court-ana", "Pedro Díaz", "ka", at(march10, 9)),
          namedBooking("zeta", "Zeta Ruiz", "kb", at(march10, 12), 90, "cancelled"),
          namedBooking("low", "ana maría", "gone", at(march10, 8), 90, "completed"),
          namedBooking("noshow", "Juan Pérez", "k1", at(march10, 20), 90, "no_show"),
          // Neither its name nor its (missing) court holds a blank.
          namedBooking("solo", "Marta", "gone", at(march10, 22))};
}

} // namespace

// Qt Test keeps the columns as QVariant, so these types have to be known to the meta-type system
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(BookingsListSortField)
Q_DECLARE_METATYPE(BookingsRange)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestBookingsListFilters : public QObject {
  Q_OBJECT

private slots:
  void theSearchMatchesNamesAndCourts_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("ids");
    // Case is ignored, and either the name or the court is enough: "court-ana" is booked by Pedro
    // Díaz and is found through Cancha Ana.
    QTest::newRow("capitals find both") << "ANA" << QStringList{"low", "court-ana", "ana"};
    QTest::newRow("accents are not folded") << "lopez" << QStringList{};
    QTest::newRow("with its accent") << "lópez" << QStringList{"ana"};
    QTest::newRow("a blank finds names with blanks")
        << " " << QStringList{"low", "court-ana", "ana", "zeta", "noshow"};
    // No name holds two blanks in a row. The search is taken as typed: trimmed, it would be empty
    // and find all six.
    QTest::newRow("two blanks") << "  " << QStringList{};
    QTest::newRow("a court's name") << "techo" << QStringList{"zeta"};
    // "low" and "solo" point to a court that isn't in the map, so they have only their names to
    // match.
    QTest::newRow("a court that is gone has no name")
        << "cancha" << QStringList{"court-ana", "ana", "noshow"};
    QTest::newRow("nothing typed")
        << "" << QStringList{"low", "court-ana", "ana", "zeta", "noshow", "solo"};
  }
  void theSearchMatchesNamesAndCourts() {
    QFETCH(QString, search);
    QFETCH(QStringList, ids);
    // Only the search is set, so the expected ids also pin down the defaults: any status, by time,
    // earliest first.
    BookingsListFilter filter;
    filter.search = search;
    QCOMPARE(idsOf(filterBookingsList(sampleDay(), sampleCourts(), filter)), ids);
  }

  void theStatusKeepsItsOwnOnly_data() {
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<QStringList>("ids");
    // No value means no filter, which is not the same as a status that is empty.
    QTest::newRow("all four statuses")
        << std::optional<QString>()
        << QStringList{"low", "court-ana", "ana", "zeta", "noshow", "solo"};
    QTest::newRow("confirmed") << std::optional<QString>("booked")
                               << QStringList{"court-ana", "ana", "solo"};
    QTest::newRow("cancelled") << std::optional<QString>("cancelled") << QStringList{"zeta"};
  }
  void theStatusKeepsItsOwnOnly() {
    QFETCH(std::optional<QString>, status);
    QFETCH(QStringList, ids);
    BookingsListFilter filter;
    filter.status = status;
    QCOMPARE(idsOf(filterBookingsList(sampleDay(), sampleCourts(), filter)), ids);
  }

  // The six names and the six times all differ, so each row has just one right order, and
  // descending is its exact reverse.
  void sortsCompareByCharacterCode_data() {
    QTest::addColumn<BookingsListSortField>("field");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("time up") << BookingsListSortField::time << true
                             << QStringList{"low", "court-ana", "ana", "zeta", "noshow", "solo"};
    QTest::newRow("time down") << BookingsListSortField::time << false
                               << QStringList{"solo", "noshow", "zeta", "ana", "court-ana", "low"};
    // A capital Z comes before a lower-case a.
    QTest::newRow("player up") << BookingsListSortField::player << true
                               << QStringList{"ana", "noshow", "solo", "court-ana", "zeta", "low"};
    QTest::newRow("player down") << BookingsListSortField::player << false
                                 << QStringList{"low",  "zeta",   "court-ana",
                                                "solo", "noshow", "ana"};
  }
  void sortsCompareByCharacterCode() {
    QFETCH(BookingsListSortField, field);
    QFETCH(bool, ascending);
    QFETCH(QStringList, ids);
    BookingsListFilter filter;
    filter.sortField = field;
    filter.ascending = ascending;
    // Kept so it can be looked at after the filter has run. By time "low" would come first, so a
    // sort done in place would show.
    const QList<BookingOut> input = sampleDay();
    QCOMPARE(idsOf(filterBookingsList(input, sampleCourts(), filter)), ids);
    // The hub's list is left as it was.
    QCOMPARE(idsOf(input).first(), QStringLiteral("ana"));
  }

  // Equal court names have no order of their own: the names are compared, not the bookings.
  void courtsSortByName_data() {
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("names");
    // A missing court is an empty name; lower case comes after every capital.
    QTest::newRow("up") << true
                        << QStringList{"", "", "Cancha 1", "Cancha 1", "Cancha Ana", "bajo techo"};
    QTest::newRow("down") << false << QStringList{"bajo techo", "Cancha Ana", "Cancha 1",
                                                  "Cancha 1",   "",           ""};
  }
  void courtsSortByName() {
    QFETCH(bool, ascending);
    QFETCH(QStringList, names);
    BookingsListFilter filter;
    filter.sortField = BookingsListSortField::court;
    filter.ascending = ascending;
    const CourtMap courts = sampleCourts();
    QStringList sorted;
    // Compares names, not ids: two bookings share Cancha 1 and two have no court, and the order
    // within such a pair is left open.
    for (const BookingOut &booking : filterBookingsList(sampleDay(), courts, filter)) {
      sorted << bookingCourtName(booking, courts);
    }
    QCOMPARE(sorted, names);
  }

  // A new filter starts on time, ascending, so choosing time again turns it round. Another heading
  // starts ascending whatever the last direction was: player follows court in descending order and
  // still begins ascending.
  void theSameHeadingFlipsTheDirection() {
    BookingsListFilter filter;
    sortBookingsListBy(filter, BookingsListSortField::time);
    QCOMPARE(filter.sortField, BookingsListSortField::time);
    QVERIFY(!filter.ascending);
    sortBookingsListBy(filter, BookingsListSortField::court);
    QCOMPARE(filter.sortField, BookingsListSortField::court);
    QVERIFY(filter.ascending);
    sortBookingsListBy(filter, BookingsListSortField::court);
    QVERIFY(!filter.ascending);
    sortBookingsListBy(filter, BookingsListSortField::player);
    QVERIFY(filter.ascending);
  }

  void courtsTakeTheirColourByName() {
    QList<CourtOut> courts;
    // Given out of order; the one that sorts ninth is "Cancha 9", inactive courts count too.
    for (const int n : {9, 3, 1, 7, 5, 2, 8, 4, 6}) {
      // Cancha 4 is the inactive one. If it were skipped, Cancha 5 would move up to fourth place
      // and its colour below would no longer match.
      courts << court(QStringLiteral("k%1").arg(n), QStringLiteral("Cancha %1").arg(n), n != 4);
    }
    const QHash<QString, QRgb> colors = bookingsListCourtColors(CourtMap(courts));
    QCOMPARE(colors.value("k1"), QRgb(0xff1b7a3d));
    QCOMPARE(colors.value("k2"), QRgb(0xff2563eb));
    QCOMPARE(colors.value("k5"), QRgb(0xfff5a300));
    QCOMPARE(colors.value("k8"), QRgb(0xffd97706));
    // Ninth by name, it has the colour of the first again.
    QCOMPARE(colors.value("k9"), QRgb(0xff1b7a3d));
    QCOMPARE(bookingsListCourtColor(colors, "k2"), QRgb(0xff2563eb));
    // An id without a colour gets the first court's colour.
    QCOMPARE(bookingsListCourtColor(colors, "gone"), QRgb(0xff1b7a3d));
  }

  // The filter sorts latest first, so March 15 comes in ahead of March 10. Grouping puts the days
  // back in calendar order but keeps the filter's order within a day: 18:00 before 10:00.
  void daysAreGroupedInOrderWhateverTheSort() {
    const QList<BookingOut> bookings{
        namedBooking("late", "Late", "k1", at(march10.addDays(2), 23, 30), 60),
        namedBooking("b", "B", "k1", at(march10, 18)),
        namedBooking("c", "C", "k1", at(march10.addDays(5), 9)),
        namedBooking("a", "A", "k1", at(march10, 10))};
    BookingsListFilter filter;
    filter.ascending = false;
    const QList<BookingsDayGroup> groups =
        groupBookingsByDay(filterBookingsList(bookings, CourtMap(), filter));
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups.at(0).day, march10);
    QCOMPARE(idsOf(groups.at(0).bookings), QStringList({"b", "a"}));
    // A booking past midnight stays on the day it starts.
    QCOMPARE(groups.at(1).day, march10.addDays(2));
    QCOMPARE(idsOf(groups.at(1).bookings), QStringList{"late"});
    QCOMPARE(groups.at(2).day, march10.addDays(5));
  }

  // The last day is part of the span: a week from March 10 is that day plus 6, so March 16, and a
  // month is plus 29, so April 8.
  void spansFollowTheCalendar_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<BookingsRange>("range");
    QTest::addColumn<QDate>("last");
    QTest::newRow("a week") << QByteArray("America/Argentina/Buenos_Aires") << at(march10, 0)
                            << BookingsRange::week << QDate(2026, 3, 16);
    QTest::newRow("a month") << QByteArray("America/Argentina/Buenos_Aires") << at(march10, 0)
                             << BookingsRange::month << QDate(2026, 4, 8);
    QTest::newRow("from the day's midnight")
        << QByteArray("America/Argentina/Buenos_Aires") << at(march10, 15) << BookingsRange::week
        << QDate(2026, 3, 16);
    // The clocks in Madrid go forward on March 30, 2025. Six times 24 hours from midnight on March
    // 28 would end at 01:00 on April 3, so the days have to be added by the calendar.
    QTest::newRow("over summer time") << QByteArray("Europe/Madrid") << at(QDate(2025, 3, 28), 0)
                                      << BookingsRange::week << QDate(2025, 4, 3);
  }
  void spansFollowTheCalendar() {
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, date);
    QFETCH(BookingsRange, range);
    QFETCH(QDate, last);
    // Holds the row's zone until the test function returns.
    const PinnedTimeZone pinned(zone);
    // The row's date was made before this zone was pinned, so the same day and clock time are
    // built again in it.
    const QDateTime local(date.date(), date.time());
    const BookingsDateRange span = bookingsListSpan(local, range);
    // The span starts at midnight even in the row that passes 15:00.
    QCOMPARE(span.from, QDateTime(local.date(), QTime(0, 0)));
    QCOMPARE(span.to.date(), last);
    QCOMPARE(span.to.time(), QTime(0, 0));
  }
};

// No widgets here, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestBookingsListFilters)
#include "test_bookings_list_filters.moc"

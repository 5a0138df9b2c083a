// The agenda's day arithmetic: hour range, taps, bookings under a tap, free gaps, the ghost of
// the pending booking and the court colours, with bookings and courts that reach midnight.
#include "hub_samples.h"
#include "screens/bookings/views/agenda_day_model.h"
#include "support/test_waits.h"

namespace {

// A fixed day, so no result depends on the date of the run. Where the model needs the current
// moment, the tests pass it in as an argument.
const QDate day(2026, 3, 5);

// A wall-clock moment `minutes` after the grid day's midnight (past 1440 on the next day).
QDateTime minutesAfterMidnight(int minutes) {
  // C++ keeps the sign of a remainder, so 1440 is added before the second modulo. For -60 this
  // gives 1380, and the day offset is (-60 - 1380) / 1440 = -1: 23:00 on the day before. For 1440
  // it gives 0 and an offset of 1: the next day's midnight.
  const int inDay = ((minutes % 1440) + 1440) % 1440;
  return QDateTime(day.addDays((minutes - inDay) / 1440), QTime(inDay / 60, inDay % 60));
}

// Turns minute spans into bookings b1, b2 and so on, all on court k1, in the order given. The
// order matters to the tests that pass overlapping spans.
QList<BookingOut> bookingsAt(const QList<AgendaInterval> &spans,
                             const QString &status = QStringLiteral("booked")) {
  QList<BookingOut> list;
  for (const AgendaInterval &span : spans) {
    list << booking(QStringLiteral("b%1").arg(list.size() + 1), "k1",
                    minutesAfterMidnight(span.start), minutesAfterMidnight(span.end), status);
  }
  return list;
}

// "08:30+900@52": start, length and top of each gap.
QStringList described(const QList<AgendaFreeGap> &gaps) {
  // Gaps become text so that a whole list can be compared at once and a failure prints readable
  // values. A fractional top is cut to six significant digits, which is why one row expects
  // 198.667.
  QStringList list;
  for (const AgendaFreeGap &gap : gaps) {
    list << QStringLiteral("%1+%2@%3")
                .arg(AgendaDayModel::formatTimeOfDay(gap.time))
                .arg(gap.minutes)
                .arg(gap.top);
  }
  return list;
}

// The desktop measures give 80 pixels an hour, the figure behind the expected positions below.
AgendaDayModel gridOf(const QList<CourtOut> &courts) {
  return AgendaDayModel(day, courts, desktopAgendaGrid);
}

} // namespace

// Test columns carry their values through Qt's meta-type system. The macro specialises a template
// of the global namespace, so it has to stand outside the anonymous one.
Q_DECLARE_METATYPE(QList<AgendaInterval>)
Q_DECLARE_METATYPE(std::optional<AgendaGhost>)

class TestAgendaDayModel : public QObject {
  Q_OBJECT

private slots:
  // Each part is read on its own, and a part that is not a number counts as 0: "10:xx" keeps its
  // 600 minutes and "xx:30" its 30.
  void minutesOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::newRow("hours and minutes") << "08:30" << 510;
    QTest::newRow("an hour alone") << "8" << 480;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("minutes not a number") << "10:xx" << 600;
    QTest::newRow("hour not a number") << "xx:30" << 30;
    QTest::newRow("seconds ignored") << "07:15:59" << 435;
  }
  void minutesOf() {
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QCOMPARE(AgendaDayModel::minutesOf(text), minutes);
  }

  // The range runs in whole hours from the earliest opening hour to one past the latest closing
  // hour, so a court closing at 18:00 gives 19.
  void hourRange_data() {
    QTest::addColumn<QList<CourtOut>>("courts");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("empty");
    QTest::newRow("minutes never count")
        << QList<CourtOut>{court("k1", "A", true, "08:30", "23:30")} << 8 << 24 << false;
    QTest::newRow("the widest of two") << QList<CourtOut>{court("k1", "A", true, "08:00", "23:00"),
                                                          court("k2", "B", true, "07:00", "22:00")}
                                       << 7 << 24 << false;
    QTest::newRow("a short day") << QList<CourtOut>{court("k1", "A", true, "10:00", "18:00")} << 10
                                 << 19 << false;
    // With neither hour readable the range is still usable, 8 to 24, unlike the 0 to 0 of having
    // no court.
    QTest::newRow("hours not numbers")
        << QList<CourtOut>{court("k1", "A", true, "xx", "yy")} << 8 << 24 << false;
    // A closing time of 00:00 means the end of the day, hour 24. Taken as hour 0 it would end the
    // range before it began.
    QTest::newRow("closing at midnight")
        << QList<CourtOut>{court("k1", "A", true, "08:00", "00:00")} << 8 << 24 << false;
    // The hours stay as computed, 20 and 7. An end below the start is what marks the range as
    // empty.
    QTest::newRow("closing before opening")
        << QList<CourtOut>{court("k1", "A", true, "20:00", "06:00")} << 20 << 7 << true;
    QTest::newRow("no court") << QList<CourtOut>{} << 0 << 0 << true;
  }
  void hourRange() {
    QFETCH(QList<CourtOut>, courts);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, empty);
    const AgendaHourRange range = AgendaDayModel::hourRange(courts);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(range, (AgendaHourRange{start, end}));
    QCOMPARE(range.isEmpty(), empty);
    const AgendaDayModel grid = gridOf(courts);
    QCOMPARE(grid.isEmpty(), empty);
    // The height must be 0 for an empty range, since the plain product for 20 to 7 would be
    // negative: -13 * 80 = -1040.
    QCOMPARE(grid.bodyHeight(), empty ? 0.0 : (end - start) * 80.0);
    // An empty grid draws no ghost, whatever is pending.
    const BookingPreview pending{.courtId = "k1", .start = QTime(10, 0), .durationMinutes = 60};
    QCOMPARE(grid.buildGhost(pending, "k1").has_value(), !empty);
  }

  // At 80 pixels an hour, y = 100 is 75 minutes past 08:00. That is 09:15, which goes to the
  // nearest ten minutes, halves up: 09:20.
  void timeAtY_data() {
    QTest::addColumn<double>("y");
    QTest::addColumn<QTime>("time");
    QTest::newRow("100") << 100.0 << QTime(9, 20);
    QTest::newRow("5") << 5.0 << QTime(8, 0);
    // Two roundings in turn: 6 pixels are 4.5 minutes, which round to 5 and then to 10. Rounding
    // 4.5 straight to tens would give 08:00.
    QTest::newRow("6, half a minute up") << 6.0 << QTime(8, 10);
    QTest::newRow("9:26") << 114.7 << QTime(9, 30);
    // The bottom line stands for 24:00, which QTime cannot hold, so the answer is held at 23:00.
    QTest::newRow("the bottom line") << 16 * 80.0 << QTime(23, 0);
  }
  void timeAtY() {
    QFETCH(double, y);
    QFETCH(QTime, time);
    const AgendaDayModel grid = gridOf({court("k1", "A")});
    QCOMPARE(grid.startHour(), 8);
    QCOMPARE(grid.timeAtY(y), time);
  }

  // Here y is measured from the first hour's line, without the 12 pixels that the tops of gaps and
  // ghosts include. Both edges of a booking belong to it.
  void occupied_data() {
    QTest::addColumn<QList<AgendaInterval>>("spans");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("inside");
    const QList<AgendaInterval> morning{{600, 690}}; // 10:00 to 11:30: 160 to 280
    QTest::newRow("on the start line") << morning << 160.0 << true;
    QTest::newRow("a pixel above") << morning << 159.0 << false;
    QTest::newRow("on the end line") << morning << 280.0 << true;
    QTest::newRow("a pixel below") << morning << 281.0 << false;
    QTest::newRow("no bookings") << QList<AgendaInterval>{} << 200.0 << false;
    // 22:30 to midnight ends on the bottom line, not at the top of the grid.
    const QList<AgendaInterval> late{{1350, 1440}};
    QTest::newRow("to midnight, at 23:30") << late << 1240.0 << true;
    QTest::newRow("to midnight, on the bottom line") << late << 1280.0 << true;
    QTest::newRow("to midnight, at 20:00") << late << 960.0 << false;
  }
  void occupied() {
    QFETCH(QList<AgendaInterval>, spans);
    QFETCH(double, y);
    QFETCH(bool, inside);
    const AgendaDayModel grid = gridOf({court("k1", "A")});
    QCOMPARE(grid.occupied(bookingsAt(spans), y), inside);
  }

  // A gap's top is its distance from the grid's first hour plus 12: 08:30 on a grid from 8 is 40 +
  // 12 = 52. Its length runs to the court's own closing minute, not to the grid's last line.
  void freeSlots_data() {
    QTest::addColumn<CourtOut>("court");
    QTest::addColumn<QList<AgendaInterval>>("spans");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("gaps");
    // This is the value of `now`, noon on the day before, seen from which the grid's day is
    // tomorrow. No gap is then cut short by the current time.
    const QDateTime tomorrow(day.addDays(-1), QTime(12, 0));
    const CourtOut usual = court("k1", "A", true, "08:00", "23:00", 90);
    QTest::newRow("open 08:30 to 23:30")
        << court("k1", "A", true, "08:30", "23:30") << QList<AgendaInterval>{} << tomorrow
        << QStringList{"08:30+900@52"};
    // The unreadable opening counts as 00:00 for the gap, while the grid itself starts at 8. The
    // top is therefore -8 * 80 + 12 = -628.
    QTest::newRow("first hour not a number")
        << court("k1", "A", true, "xx", "23:00", 60) << QList<AgendaInterval>{} << tomorrow
        << QStringList{"00:00+1380@-628"};
    QTest::newRow("last hour not a number") << court("k1", "A", true, "08:00", "yy")
                                            << QList<AgendaInterval>{} << tomorrow << QStringList{};
    // On the current day the first gap starts at the next ten minutes, so 10:23 becomes 10:30. A
    // time already on a ten, such as 10:20 in the next row, stays where it is.
    QTest::newRow("today at 10:23")
        << usual << QList<AgendaInterval>{} << QDateTime(day, QTime(10, 23))
        << QStringList{"10:30+750@212"};
    QTest::newRow("today at 10:20")
        << usual << QList<AgendaInterval>{} << QDateTime(day, QTime(10, 20))
        << QStringList{"10:20+760@198.667"};
    QTest::newRow("today at 22:00, 60 minutes left of a 90-minute slot")
        << usual << QList<AgendaInterval>{} << QDateTime(day, QTime(22, 0)) << QStringList{};
    QTest::newRow("today at 22:55")
        << usual << QList<AgendaInterval>{} << QDateTime(day, QTime(22, 55)) << QStringList{};
    // With a slot length of 0 the least gap is an hour, so the 60 minutes left after 22:00 are
    // just enough.
    QTest::newRow("no slot length: an hour")
        << court("k1", "A", true, "08:00", "23:00", 0) << QList<AgendaInterval>{{480, 1320}}
        << tomorrow << QStringList{"22:00+60@1132"};
    QTest::newRow("overlapping bookings merge")
        << usual << QList<AgendaInterval>{{600, 690}, {660, 720}} << tomorrow
        << QStringList{"08:00+120@12", "12:00+660@332"};
    // The later start ends first: the longer booking still holds the court until it ends.
    QTest::newRow("a booking inside a longer one")
        << usual << QList<AgendaInterval>{{600, 840}, {660, 720}} << tomorrow
        << QStringList{"08:00+120@12", "14:00+540@492"};
    QTest::newRow("a booking inside a longer one, then another")
        << usual << QList<AgendaInterval>{{600, 840}, {660, 720}, {960, 1050}} << tomorrow
        << QStringList{"08:00+120@12", "14:00+120@492", "17:30+330@772"};
    QTest::newRow("a shorter booking from the same start")
        << usual << QList<AgendaInterval>{{600, 840}, {600, 660}} << tomorrow
        << QStringList{"08:00+120@12", "14:00+540@492"};
    // The least length is inclusive: 08:00 to 09:30 is exactly the 90-minute slot and stays, while
    // the 89 minutes of the next row do not.
    QTest::newRow("exactly one slot is kept")
        << usual << QList<AgendaInterval>{{570, 1380}} << tomorrow << QStringList{"08:00+90@12"};
    QTest::newRow("a minute short of a slot is dropped")
        << usual << QList<AgendaInterval>{{569, 1380}} << tomorrow << QStringList{};
    // `now` is three days later at 09:00, and its time of day must not cut the earlier day's gaps.
    QTest::newRow("a past day starts at the first slot")
        << usual << QList<AgendaInterval>{{480, 1200}} << QDateTime(day.addDays(3), QTime(9, 0))
        << QStringList{"20:00+180@972"};
    // The booking outlasts the 23:00 closing, so nothing follows it. Only the 870 minutes from
    // 08:00 to 22:30 remain.
    QTest::newRow("a booking to midnight")
        << usual << QList<AgendaInterval>{{1350, 1440}} << tomorrow << QStringList{"08:00+870@12"};
    QTest::newRow("a court closing at midnight")
        << court("k1", "A", true, "08:00", "00:00", 60) << QList<AgendaInterval>{} << tomorrow
        << QStringList{"08:00+960@12"};
    QTest::newRow("a court closing at midnight, booked to midnight")
        << court("k1", "A", true, "08:00", "00:00", 60) << QList<AgendaInterval>{{1350, 1440}}
        << tomorrow << QStringList{"08:00+870@12"};
    // A start at 23:00 the evening before has to count as -60. Read as a time of day, it would
    // leave the morning free.
    QTest::newRow("a booking from the day before")
        << usual << QList<AgendaInterval>{{-60, 600}} << tomorrow << QStringList{"10:00+780@172"};
  }
  void freeSlots() {
    QFETCH(CourtOut, court);
    QFETCH(QList<AgendaInterval>, spans);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, gaps);
    const AgendaDayModel grid = gridOf({court});
    const QList<AgendaFreeGap> found = grid.freeSlots(court, bookingsAt(spans), now);
    QCOMPARE(described(found), gaps);
    for (const AgendaFreeGap &gap : found) {
      // Dividing by 60.0 keeps the fraction: 760 minutes make 1013.33 pixels, where whole-number
      // division would give 960.
      QCOMPARE(gap.height, gap.minutes / 60.0 * 80);
    }
  }

  // The same 10:00 to 11:30 span would split the day if it were booked. Cancelled, it leaves one
  // gap of 900 minutes.
  void cancelledBookingsLeaveTheirTimeFree() {
    const CourtOut usual = court("k1", "A");
    const AgendaDayModel grid = gridOf({usual});
    const QDateTime tomorrow(day.addDays(-1), QTime(12, 0));
    QCOMPARE(described(grid.freeSlots(usual, bookingsAt({{600, 690}}, "cancelled"), tomorrow)),
             QStringList{"08:00+900@12"});
  }

  // Expected values are top, height, conflict, start label and end label. The rectangle is fitted
  // into the grid, but the labels keep the real times.
  void buildGhost_data() {
    QTest::addColumn<QString>("courtId");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<std::optional<AgendaGhost>>("ghost");
    QTest::newRow("another court")
        << "k2" << QTime(10, 0) << 60 << false << std::optional<AgendaGhost>();
    QTest::newRow("inside the grid")
        << "k1" << QTime(10, 0) << 90 << true
        << std::optional<AgendaGhost>({172, 120, true, "10:00", "11:30"});
    QTest::newRow("before the first hour")
        << "k1" << QTime(7, 0) << 60 << false
        << std::optional<AgendaGhost>({12, 80, false, "07:00", "08:00"});
    // 23:30 lies at 15.5 * 80 + 12 = 1252 and the grid ends at 1292, so 40 of the 160 pixels
    // remain. The end label wraps past midnight to 01:30.
    QTest::newRow("past the last line")
        << "k1" << QTime(23, 30) << 120 << false
        << std::optional<AgendaGhost>({1252, 40, false, "23:30", "01:30"});
    // 23:55 would start at 1285.33, leaving under 7 pixels. The ghost keeps its least height of 20
    // and moves up to 1272 to fit.
    QTest::newRow("at the very bottom")
        << "k1" << QTime(23, 55) << 10 << false
        << std::optional<AgendaGhost>({1272, 20, false, "23:55", "00:05"});
    QTest::newRow("shorter than the smallest ghost")
        << "k1" << QTime(12, 0) << 5 << false
        << std::optional<AgendaGhost>({332, 20, false, "12:00", "12:05"});
  }
  void buildGhost() {
    QFETCH(QString, courtId);
    QFETCH(QTime, start);
    QFETCH(int, minutes);
    QFETCH(bool, conflict);
    QFETCH(std::optional<AgendaGhost>, ghost);
    const AgendaDayModel grid = gridOf({court("k1", "A")});
    const BookingPreview pending{
        .courtId = courtId, .start = start, .durationMinutes = minutes, .hasConflict = conflict};
    const std::optional<AgendaGhost> built = grid.buildGhost(pending, "k1");
    // Presence is compared first: a failed QCOMPARE leaves the function, so `built` is not
    // dereferenced below when it holds nothing.
    QCOMPARE(built.has_value(), ghost.has_value());
    if (ghost) {
      QCOMPARE(built->top, ghost->top);
      QCOMPARE(built->height, ghost->height);
      QCOMPARE(built->hasConflict, ghost->hasConflict);
      QCOMPARE(built->startLabel, ghost->startLabel);
      QCOMPARE(built->endLabel, ghost->endLabel);
    }
    QVERIFY(!grid.buildGhost(std::nullopt, "k1"));
  }

  // The palette has eight places and positions wrap around it, so 13 gives 5. A plain C++
  // remainder would leave -1 negative, an invalid index, where 7 is expected.
  void colorIndex_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last of the palette") << 7 << 7;
    QTest::newRow("wraps") << 8 << 0;
    QTest::newRow("wraps again") << 13 << 5;
    QTest::newRow("never negative") << -1 << 7;
  }
  void colorIndex() {
    QFETCH(int, position);
    QFETCH(int, index);
    QCOMPARE(AgendaDayModel::colorIndex(position), index);
  }

  // The booking ends at 00:00 of the next day. Counted from the grid day's midnight that is 1440,
  // the bottom line at 1280 pixels, and not minute 0.
  void bookingTimesCountFromTheGridsMidnight() {
    const AgendaDayModel grid = gridOf({court("k1", "A")});
    const BookingOut late = bookingsAt({{1350, 1440}}).first();
    QCOMPARE(grid.intervalOf(late), (AgendaInterval{1350, 1440}));
    QCOMPARE(grid.yForTime(late.endsAt), 16 * 80.0);
    QVERIFY(grid.isToday(QDateTime(day, QTime(23, 59))));
    QVERIFY(!grid.isToday(QDateTime(day.addDays(1), QTime(0, 0))));
  }
};

// The model is plain arithmetic without widgets, so a main with only a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAgendaDayModel)
#include "test_agenda_day_model.moc"

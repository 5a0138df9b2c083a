/*
 * Checks the conversion of ISO texts to QDateTime and QDate values and back. Qt Test runs a slot
 * once for each row that its _data partner adds, and the slot fetches the columns by name and
 * hands them to the parser or writer. Accepted and refused texts have separate tables, while days
 * keep both in one. Writing a time ends with reading the text back, so those rows depend on
 * parseIsoDateTime as well as on the writers.
 */
#include "core/json/iso_time.h"
#include "support/test_waits.h"

namespace {

// Builds an expected instant in UTC, so that it does not depend on the zone of the process. The
// parts are not checked: one out of range, such as month 13, would give an invalid QDateTime.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

// The test runs with TZ=America/Argentina/Buenos_Aires: local time is UTC-3 all year.
class TestIsoTime : public QObject {
  Q_OBJECT
private slots:
  // Qt Test finds this table by its name, the slot's name plus _data, so the two must be renamed
  // together.
  void reads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zoneLessAsUtc");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("zone-less as UTC") << "2025-03-01T12:00:00" << true << utc(2025, 3, 1, 12, 0);
    // The same text as the row above under the other rule: 12:00 at UTC-3 is 15:00 UTC.
    QTest::newRow("zone-less as local") << "2025-03-01T12:00:00" << false << utc(2025, 3, 1, 15, 0);
    QTest::newRow("Z") << "2025-03-01T12:00:00Z" << false << utc(2025, 3, 1, 12, 0);
    QTest::newRow("offset with colon")
        << "2025-03-01T12:00:00-03:00" << true << utc(2025, 3, 1, 15, 0);
    // The offset is subtracted to reach UTC: 12:00 minus 5:30 is 06:30. The Utc rule passed here
    // must not override it.
    QTest::newRow("offset without colon")
        << "2025-03-01T12:00:00+0530" << true << utc(2025, 3, 1, 6, 30);
    QTest::newRow("offset hours only")
        << "2025-03-01T12:00:00+03" << false << utc(2025, 3, 1, 9, 0);
    QTest::newRow("zero offset") << "2025-03-01T12:00:00+00:00" << false << utc(2025, 3, 1, 12, 0);
    QTest::newRow("no seconds") << "2025-03-01T12:34" << true << utc(2025, 3, 1, 12, 34);
    QTest::newRow("no seconds with zone")
        << "2025-03-01T12:34Z" << false << utc(2025, 3, 1, 12, 34);
    QTest::newRow("one fraction digit")
        << "2025-03-01T12:00:00.5Z" << false << utc(2025, 3, 1, 12, 0, 0, 500);
    QTest::newRow("three fraction digits")
        << "2025-03-01T12:00:00.123Z" << false << utc(2025, 3, 1, 12, 0, 0, 123);
    // Digits past the third are dropped, not rounded: .123999 gives 123 ms, where rounding would
    // give 124.
    QTest::newRow("microseconds cut to milliseconds")
        << "2025-03-01T12:00:00.123999" << true << utc(2025, 3, 1, 12, 0, 0, 123);
    // Cutting keeps 999 ms, where rounding would carry into the next second. The offset then moves
    // 23:59:59 on by three hours, to 02:59:59 of the next day.
    QTest::newRow("nine fraction digits with offset")
        << "2025-03-01T23:59:59.999999999-03:00" << true << utc(2025, 3, 2, 2, 59, 59, 999);
    QTest::newRow("space separator") << "2025-03-01 12:00:00" << true << utc(2025, 3, 1, 12, 0);
    QTest::newRow("space separator, local")
        << "2025-03-01 12:00:00.250" << false << utc(2025, 3, 1, 15, 0, 0, 250);
    QTest::newRow("date only as UTC") << "2025-03-01" << true << utc(2025, 3, 1, 0, 0);
    // A day alone stands for its midnight in the zone of the rule, so local midnight is 03:00 UTC.
    QTest::newRow("date only as local") << "2025-03-01" << false << utc(2025, 3, 1, 3, 0);
    QTest::newRow("leap day") << "2024-02-29T00:00Z" << false << utc(2024, 2, 29, 0, 0);
  }

  void reads() {
    QFETCH(QString, text);
    QFETCH(bool, zoneLessAsUtc);
    QFETCH(QDateTime, expected);
    const auto read =
        parseIsoDateTime(text, zoneLessAsUtc ? TimeZoneRule::Utc : TimeZoneRule::Local);
    // QVERIFY leaves the slot when it fails, so the optional is not dereferenced below when
    // nothing was read.
    QVERIFY(read);
    QVERIFY(read->isValid());
    // Compares instants only. The offset or zone that the result carries is not pinned here.
    QCOMPARE(read->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
  }

  void refuses_data() {
    QTest::addColumn<QString>("text");
    // Each text breaks the accepted form in one spot, such as a missing digit, a field out of
    // range, a stray space or a zone after a bare day. The last one has full-width digits, which
    // count as digits in Unicode but must not be read as a year.
    const char *texts[] = {"",
                           "ayer",
                           "2025-3-1",
                           "2025-02-30",
                           "2025-13-01",
                           "2025-03-01T",
                           "2025-03-01T12",
                           "2025-03-01T24:00",
                           "2025-03-01T12:60",
                           "2025-03-01T12:00:61",
                           "2025-03-01T12:00:00.",
                           "2025-03-01T12:00:00.5.5",
                           "2025-03-01X12:00",
                           "2025-03-01T12:00:00Z ",
                           " 2025-03-01",
                           "2025-03-01T12:00:00+3",
                           "2025-03-01T12:00:00+03:",
                           "2025-03-01T12:00:00+03:0",
                           "2025-03-01T12:00:00+24:00",
                           "2025-03-01T12:00:00+03:60",
                           "2025-03-01T12:00:00+030000",
                           "2025-03-01T12:00:00ZZ",
                           "2025-03-01Z",
                           "2025-03-01+03:00",
                           "2025-03-01T12:00:00 Z",
                           "0000-01-01",
                           "２０２５-03-01"};
    // The text doubles as the row name, so a failure shows which input was accepted. It is decoded
    // as UTF-8 because of the full-width digits.
    for (const char *text : texts) {
      QTest::newRow(text) << QString::fromUtf8(text);
    }
  }

  void refuses() {
    // Both rules are tried, since the rule only says how to place a text without a zone and must
    // not make a malformed one readable.
    QFETCH(QString, text);
    QVERIFY(!parseIsoDateTime(text, TimeZoneRule::Utc));
    QVERIFY(!parseIsoDateTime(text, TimeZoneRule::Local));
  }

  void readsDays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("day") << "2025-03-01" << QDate(2025, 3, 1);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    // An invalid QDate in the expected column means that the text must be refused.
    QTest::newRow("not a leap year") << "2025-02-29" << QDate();
    QTest::newRow("with a time") << "2025-03-01T00:00" << QDate();
    QTest::newRow("short month") << "2025-3-01" << QDate();
    QTest::newRow("empty") << "" << QDate();
  }

  void readsDays() {
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const auto day = parseIsoDate(text);
    QCOMPARE(day.has_value(), expected.isValid());
    if (day) {
      QCOMPARE(*day, expected);
    }
  }

  void writes_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("utcText");
    QTest::addColumn<QString>("localText");

    QTest::newRow("UTC time") << utc(2025, 3, 1, 15, 4, 5, 6) << "2025-03-01T15:04:05.006Z"
                              << "2025-03-01T12:04:05.006";
    // 22:30 at UTC-3 is 01:30 UTC on the next day, so the UTC text must change its date as well as
    // its hour.
    QTest::newRow("local time") << QDateTime(QDate(2025, 3, 1), QTime(22, 30), Qt::LocalTime)
                                << "2025-03-02T01:30:00.000Z"
                                << "2025-03-01T22:30:00.000";
    // The offset is in seconds, so 3600 is UTC+1: 23:59:59.999 becomes 22:59:59.999 in UTC and
    // 19:59:59.999 at UTC-3.
    QTest::newRow("offset time") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999),
                                              Qt::OffsetFromUTC, 3600)
                                 << "2025-12-31T22:59:59.999Z"
                                 << "2025-12-31T19:59:59.999";
    // Local time that far back has an odd offset in the zone database: only UTC is pinned.
    QTest::newRow("early year") << utc(812, 1, 2, 3, 4) << "0812-01-02T03:04:00.000Z"
                                << "";
  }

  void writes() {
    QFETCH(QDateTime, time);
    QFETCH(QString, utcText);
    QFETCH(QString, localText);
    QCOMPARE(toUtcIsoString(time), utcText);
    // What is written reads back as the same instant.
    const auto utcBack = parseIsoDateTime(utcText, TimeZoneRule::Local);
    // The text was read under the Local rule on purpose: if its Z were ignored, 15:04:05.006 would
    // come back three hours later.
    QVERIFY(utcBack);
    QCOMPARE(*utcBack, time);
    // An empty local text marks a row without a local expectation and skips this half.
    if (!localText.isEmpty()) {
      QCOMPARE(toLocalIsoString(time), localText);
      // The local text carries no zone, so it must be read under the Local rule to give the same
      // instant.
      const auto localBack = parseIsoDateTime(localText, TimeZoneRule::Local);
      QVERIFY(localBack);
      QCOMPARE(*localBack, time);
    }
  }

  void writesDays() {
    QCOMPARE(toIsoDateString(QDate(2025, 3, 1)), QStringLiteral("2025-03-01"));
    QCOMPARE(toIsoDateString(QDate(2024, 12, 31)), QStringLiteral("2024-12-31"));
  }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after
// it.
QTEST_GUILESS_MAIN(TestIsoTime)
#include "test_iso_time.moc"

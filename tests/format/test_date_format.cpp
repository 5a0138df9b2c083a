/*
 * Pins the exact text that the date, time and number formatters give for fixed inputs. Qt Test
 * runs each formatsDays and showsInstantsInLocalTime slot once per row of its _data function, and
 * QFETCH picks the columns by name. Days are formatted with an explicit locale. Instants are built
 * in UTC but expected three hours earlier and with Spanish names, so those rows depend on the
 * local zone and the default locale in force.
 */
#include "core/format/date_format.h"
#include "support/test_waits.h"

class TestDateFormat : public QObject {
  Q_OBJECT

private slots:
  void formatsDays_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // 2 December 2024 is a Monday, which the "lun" and "lunes" rows rely on.
    const QDate monday(2024, 12, 2);
    QTest::newRow("short day and month") << monday << "EEE d MMM"
                                         << "es"
                                         << "lun 2 dic";
    // Single quotes mark literal text; unquoted, the letters of "de" would be read as pattern
    // fields.
    QTest::newRow("long day and month") << monday << "EEEE d 'de' MMMM"
                                        << "es_AR"
                                        << "lunes 2 de diciembre";
    QTest::newRow("day month year") << monday << "d MMM yyyy"
                                    << "es_AR"
                                    << "2 dic 2024";
    QTest::newRow("wednesday keeps its accent") << QDate(2024, 12, 4) << "EEE"
                                                << "es"
                                                << "mié";
    QTest::newRow("saturday") << QDate(2024, 12, 7) << "EEEE"
                              << "es_AR"
                              << "sábado";
    // Spanish shortens September to four letters, so cutting month names to three would fail here.
    QTest::newRow("september abbreviation") << QDate(2024, 9, 3) << "d MMM"
                                            << "es_AR"
                                            << "3 sept";
    QTest::newRow("numeric") << QDate(2025, 1, 5) << "dd/MM/yyyy"
                             << "es_AR"
                             << "05/01/2025";
    // A single "d" or "M" is not padded, while "dd" and "MM" in the row above give 05 and 01.
    QTest::newRow("two-digit year") << QDate(2025, 1, 5) << "d/M/yy"
                                    << "es_AR"
                                    << "5/1/25";
    QTest::newRow("standalone month") << QDate(2025, 3, 1) << "LLLL yyyy"
                                      << "es_AR"
                                      << "marzo 2025";
    // Two quotes in a row produce one apostrophe, so ''yy gives '25, while 'de' is still a quoted
    // literal.
    QTest::newRow("escaped quote") << QDate(2025, 3, 1) << "d 'de' MMM ''yy"
                                   << "es"
                                   << "1 de mar '25";
  }
  void formatsDays() {
    QFETCH(QDate, day);
    QFETCH(QString, pattern);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(formatDate(day, pattern, locale), expected);
  }

  void showsInstantsInLocalTime_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    const QDateTime utc(QDate(2024, 12, 2), QTime(15, 30, 5, 250), Qt::UTC);
    QTest::newRow("day and time") << utc << "dd/MM HH:mm"
                                  << "02/12 12:30";
    QTest::newRow("seconds and fraction") << utc << "HH:mm:ss.SSS"
                                          << "12:30:05.250";
    // 01:00 UTC on Tuesday the 3rd is 22:00 on Monday the 2nd, so the weekday and the day number
    // must both be taken after the conversion to local time.
    QTest::newRow("crosses midnight")
        << QDateTime(QDate(2024, 12, 3), QTime(1, 0), Qt::UTC) << "EEE d HH:mm"
        << "lun 2 22:00";
    // The hour after noon reads 12 on a twelve-hour clock, not 0.
    QTest::newRow("twelve-hour clock") << utc << "h:mm"
                                       << "12:30";
  }
  void showsInstantsInLocalTime() {
    QFETCH(QDateTime, when);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatDate(when, pattern), expected);
  }

  // Default-constructed dates and times are invalid in Qt; they must give an empty string rather
  // than a placeholder or a partly filled pattern.
  void invalidValuesGiveEmptyText() {
    QVERIFY(formatDate(QDate(), QStringLiteral("d MMM")).isEmpty());
    QVERIFY(formatDate(QDateTime(), QStringLiteral("d MMM")).isEmpty());
    QVERIFY(formatTime(QTime()).isEmpty());
  }

  void formatsTimesAndNumbers() {
    QCOMPARE(formatTime(QTime(8, 5)), QStringLiteral("08:05"));
    // A point separates thousands and a comma the decimals; 12.5 with two decimals is padded to
    // 12,50.
    QCOMPARE(formatInteger(1234), QStringLiteral("1.234"));
    QCOMPARE(formatDecimal(12.5, 2), QStringLiteral("12,50"));
    QCOMPARE(capitalizeFirst(QStringLiteral("lunes 2")), QStringLiteral("Lunes 2"));
  }
};

QTEST_GUILESS_MAIN(TestDateFormat)
#include "test_date_format.moc"

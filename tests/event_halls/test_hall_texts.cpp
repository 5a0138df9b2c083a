// What the halls list and the hall form read out of a hall: the list's count and price lines,
// the drop-downs' values, the stored week and the week's checks.
#include "screens/event_halls/hall_texts.h"
#include "screens/event_halls/hall_week.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Builds one stored row for the tests below. Days count from 0 for Monday to 6 for Sunday, as the
// names in the week checks show. The times stay plain text, so a row can also carry text that is
// no time at all.
EventHallScheduleOut row(int day, const QString &open, const QString &close, bool isOpen = true) {
  return {.dayOfWeek = day, .openTime = open, .closeTime = close, .isOpen = isOpen};
}

} // namespace

// Qt Test runs a slot once for each row that its `_data` partner adds. QFETCH finds a column by
// name and needs the exact type given to addColumn, so a renamed or retyped column has to change
// in both places.
class TestHallTexts : public QObject {
  Q_OBJECT

private slots:
  void countLine_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // Zero has no number in it: the line becomes an invitation to rent out a hall. One takes the
    // singular, and larger counts the plural.
    QTest::newRow("none") << 0 << "Alquilá tu salón o quincho para eventos por la app";
    QTest::newRow("one") << 1 << "1 salón cargado";
    QTest::newRow("two") << 2 << "2 salones cargados";
    QTest::newRow("three") << 3 << "3 salones cargados";
  }
  void countLine() {
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(hallsCountText(count), text);
  }

  // Prices are in cents and shown in whole pesos with a dot between thousands. The details line
  // joins capacity and amenities, leaving out whichever is missing.
  void priceAndDetails_data() {
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("deposit");
    QTest::addColumn<QJsonValue>("capacity");
    QTest::addColumn<QJsonValue>("amenities");
    QTest::addColumn<QString>("priceLine");
    QTest::addColumn<QString>("details");
    // 2000000 cents are 20000 pesos, shown as $20.000. The spaces around the amenities are
    // trimmed.
    QTest::newRow("deposit") << qint64(2000000) << qint64(500000) << QJsonValue(40)
                             << QJsonValue("  Parrilla ") << "$20.000 por hora · Seña $5.000"
                             << "Hasta 40 personas · Parrilla";
    // Cents are cut off, not rounded: 1234599 is 12345.99 pesos and reads $12.345. The deposit
    // part depends on the cents being above zero, not on the rounded pesos, so a single cent still
    // shows as $0.
    QTest::newRow("one cent of deposit") << qint64(1234599) << qint64(1) << QJsonValue()
                                         << QJsonValue("Vajilla") << "$12.345 por hora · Seña $0"
                                         << "Vajilla";
    // Amenities made only of spaces count as none, so no separator trails the capacity. A deposit
    // of 0 drops its whole part of the price line.
    QTest::newRow("no deposit, blank amenities")
        << qint64(4000000) << qint64(0) << QJsonValue(12) << QJsonValue("   ") << "$40.000 por hora"
        << "Hasta 12 personas";
    QTest::newRow("neither") << qint64(99) << qint64(0) << QJsonValue() << QJsonValue()
                             << "$0 por hora" << QString();
  }
  void priceAndDetails() {
    QFETCH(qint64, price);
    QFETCH(qint64, deposit);
    QFETCH(QJsonValue, capacity);
    QFETCH(QJsonValue, amenities);
    QFETCH(QString, priceLine);
    QFETCH(QString, details);
    QJsonObject json{{"id", "h1"},
                     {"club_id", "c1"},
                     {"name", "Quincho"},
                     {"price_per_hour_cents", price},
                     {"deposit_cents", deposit},
                     {"created_at", "2025-03-01T10:00:00Z"}};
    // A default QJsonValue is null, not undefined, so the rows without a capacity or amenities
    // send the key with a null value.
    if (!capacity.isUndefined())
      json.insert("capacity", capacity);
    if (!amenities.isUndefined())
      json.insert("amenities", amenities);
    const EventHallOut hall = EventHallOut::fromJson(json);
    QCOMPARE(hallPriceLine(hall), priceLine);
    QCOMPARE(hallDetailsLine(hall).value_or(QString()), details);
    // value_or above makes a missing line and an empty one look alike. This check tells them
    // apart: with nothing to say, the function must return no value instead of an empty string.
    QCOMPARE(hallDetailsLine(hall).has_value(), !details.isEmpty());
  }

  void durationLabel_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("label");
    QTest::newRow("one hour") << 60 << "1 hora";
    QTest::newRow("two hours") << 120 << "2 horas";
    // Only whole hours are written as hours. 90 minutes stay "90 min" instead of becoming an hour
    // and a half.
    QTest::newRow("ninety") << 90 << "90 min";
    QTest::newRow("six hours") << 360 << "6 horas";
    QTest::newRow("forty-five") << 45 << "45 min";
  }
  void durationLabel() {
    QFETCH(int, minutes);
    QFETCH(QString, label);
    QCOMPARE(hallDurationLabel(minutes), label);
  }

  // A stored value outside the fixed set is offered in its place among them, once.
  void dropDownValues_data() {
    QTest::addColumn<QList<int>>("fixed");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("offered");
    // 90 lands between 60 and 120, so the list stays in ascending order and the form can show the
    // stored value.
    QTest::newRow("length of 90") << hallMinimumLengths() << 90
                                  << QList<int>{60, 90, 120, 180, 240, 300, 360};
    QTest::newRow("cut-off of 36") << hallCutoffHours() << 36 << QList<int>{12, 24, 36, 48, 72};
    QTest::newRow("a fixed one") << hallCutoffHours() << 24 << QList<int>{12, 24, 48, 72};
    // A value smaller than the fixed ones goes in front: 15 comes before 30 and 60.
    QTest::newRow("below them") << hallIncrements() << 15 << QList<int>{15, 30, 60};
  }
  void dropDownValues() {
    QFETCH(QList<int>, fixed);
    QFETCH(int, current);
    QFETCH(QList<int>, offered);
    QCOMPARE(hallChoiceValues(fixed, current), offered);
  }

  void storedWeek_data() {
    QTest::addColumn<QList<EventHallScheduleOut>>("stored");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("closes");
    // Day 6 has no row and day 4 has two. The rows for days 2, 3 and 5 hold text that can't be
    // read as a time, which must fall back to 09:00 for opening and 23:00 for closing.
    const QList<EventHallScheduleOut> noSunday{
        row(0, "10:00", "22:30"), row(1, "08:15", "20:00", false), row(2, "9", "x:30"),
        row(3, "aa:00", "23:bb"), row(4, "07:00", "12:00"),        row(4, "18:00", "23:00"),
        row(5, "25:00", "23:00")};
    QTest::newRow("a stored day") << noSunday << 0 << true << "10:00"
                                  << "22:30";
    QTest::newRow("closed keeps its times") << noSunday << 1 << false << "08:15"
                                            << "20:00";
    // Opening "9" lacks the colon and closing "x:30" lacks a numeric hour, so each takes its own
    // fallback. The day itself stays open.
    QTest::newRow("no colon, no number") << noSunday << 2 << true << "09:00"
                                         << "23:00";
    QTest::newRow("parts not numbers") << noSunday << 3 << true << "09:00"
                                       << "23:00";
    QTest::newRow("the first row counts") << noSunday << 4 << true << "07:00"
                                          << "12:00";
    QTest::newRow("no such hour") << noSunday << 5 << true << "09:00"
                                  << "23:00";
    // Once some rows are stored, a day without one is closed. With no rows at all, the next case,
    // the same day is open from 09:00 to 23:00.
    QTest::newRow("a day without rows") << noSunday << 6 << false << "09:00"
                                        << "23:00";
    QTest::newRow("no rows at all") << QList<EventHallScheduleOut>{} << 6 << true << "09:00"
                                    << "23:00";
  }
  void storedWeek() {
    QFETCH(QList<EventHallScheduleOut>, stored);
    QFETCH(int, day);
    QFETCH(bool, open);
    QFETCH(QString, opens);
    QFETCH(QString, closes);
    const QList<DaySchedule> week = hallWeekFromSchedules(stored);
    // QCOMPARE leaves the test when it fails, so the at(day) calls below are reached only with
    // seven days in the list.
    QCOMPARE(week.size(), 7);
    QCOMPARE(week.at(day).day, day);
    QCOMPARE(week.at(day).isOpen, open);
    QCOMPARE(week.at(day).openTime.toString("HH:mm"), opens);
    QCOMPARE(week.at(day).closeTime.toString("HH:mm"), closes);
  }

  void weekChecks_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("closes");
    QTest::addColumn<QString>("problem");
    QTest::newRow("equal on Wednesday")
        << 2 << true << "10:00"
        << "10:00"
        << "El cierre del miércoles debe ser posterior a la apertura.";
    QTest::newRow("before on Saturday") << 5 << true << "22:00"
                                        << "21:59"
                                        << "El cierre del sábado debe ser posterior a la apertura.";
    // 00:00 is compared as the start of the same day, so it comes before 09:00 and can't stand for
    // closing at the end of the day.
    QTest::newRow("midnight is no end") << 0 << true << "09:00"
                                        << "00:00"
                                        << "El cierre del lunes debe ser posterior a la apertura.";
    QTest::newRow("closed day skipped") << 2 << false << "10:00"
                                        << "10:00" << QString();
    QTest::newRow("one minute") << 6 << true << "10:00"
                                << "10:01" << QString();
  }
  void weekChecks() {
    QFETCH(int, day);
    QFETCH(bool, open);
    QFETCH(QString, opens);
    QFETCH(QString, closes);
    QFETCH(QString, problem);
    // The other six days keep their default times, so a problem can only come from the day changed
    // here.
    QList<DaySchedule> week = defaultHallWeek();
    week[day].isOpen = open;
    week[day].openTime = QTime::fromString(opens, "HH:mm");
    week[day].closeTime = QTime::fromString(closes, "HH:mm");
    QCOMPARE(hallWeekProblem(week).value_or(QString()), problem);
  }

  // Day 4 is spoiled first in the code, yet day 1 must be named: the check goes by weekday, not by
  // the order of edits. Closing day 1 at 09:00 fails because the default opening is no earlier
  // than that.
  void theFirstBadDayIsNamed() {
    QList<DaySchedule> week = defaultHallWeek();
    week[4].closeTime = QTime(8, 0);
    week[1].closeTime = QTime(9, 0);
    QCOMPARE(hallWeekProblem(week).value_or(QString()),
             QStringLiteral("El cierre del martes debe ser posterior a la apertura."));
  }

  // A closed day is still sent, with its times, so that opening it again later can bring them
  // back. The hour is padded to two digits: 7:05 goes out as "07:05".
  void sentWeek() {
    QList<DaySchedule> week = defaultHallWeek();
    week[6].isOpen = false;
    week[6].openTime = QTime(7, 5);
    const QList<EventHallScheduleOut> rows = hallSchedulesFromWeek(week);
    QCOMPARE(rows.size(), 7);
    for (int day = 0; day < 7; ++day)
      QCOMPARE(rows.at(day).dayOfWeek, day);
    QCOMPARE(rows.at(6).toJson(), (QJsonObject{{"day_of_week", 6},
                                               {"open_time", "07:05"},
                                               {"close_time", "23:00"},
                                               {"is_open", false}}));
  }
};

// The functions under test need no widgets, so this main starts without a GUI application.
QTEST_GUILESS_MAIN(TestHallTexts)
#include "test_hall_texts.moc"

/*
 * Checks how court, slot, schedule and closure records are read from JSON. The cases feed small
 * objects to fromJson and look at three things: which missing keys get a default, which ones throw
 * FormatError, and how a time without a zone is understood. The schedule case also goes back
 * through toJson. The closure times rely on a run whose local zone is three hours behind UTC.
 */
#include "core/json/format_error.h"
#include "models/court_records.h"
#include "support/test_waits.h"

#include <QJsonArray>

class TestCourtRecords : public QObject {
  Q_OBJECT

private slots:
  void bareCourtTakesItsDefaults() {
    const CourtOut court = CourtOut::fromJson({{"id", "k1"},
                                               {"club_id", "c1"},
                                               {"name", "Cancha 1"},
                                               {"created_at", "2025-01-01T10:00:00"}});
    QVERIFY(!court.isCovered);
    QVERIFY(court.isActive);
    QVERIFY(court.hasSyntheticGrass);
    QVERIFY(court.hasBlindex);
    QCOMPARE(court.surfaceType, QStringLiteral("synthetic_grass"));
    // The price has no default: it stays absent, which is different from a price of zero.
    QVERIFY(!court.pricePerSlotCents);
    QCOMPARE(court.slotDurationMinutes, 90);
    QCOMPARE(court.firstSlotTime, QStringLiteral("08:00"));
    QCOMPARE(court.lastSlotEndTime, QStringLiteral("23:00"));
    // The same court without club_id. That key is required, so reading throws instead of leaving
    // it blank.
    QVERIFY_THROWS_EXCEPTION(
        FormatError,
        CourtOut::fromJson(
            {{"id", "k1"}, {"name", "Cancha 1"}, {"created_at", "2025-01-01T10:00:00"}}));
  }

  void availableSlots() {
    // A missing "slots" key means an empty list and not an error.
    const CourtAvailableSlotsOut none =
        CourtAvailableSlotsOut::fromJson({{"court_id", "k1"}, {"date", "2025-03-01"}});
    QVERIFY(none.freeSlots.isEmpty());
    // The date has to parse; free text throws.
    QVERIFY_THROWS_EXCEPTION(FormatError, CourtAvailableSlotsOut::fromJson(
                                              {{"court_id", "k1"}, {"date", "1 de marzo"}}));
    const CourtAvailableSlotsOut some = CourtAvailableSlotsOut::fromJson(
        {{"court_id", "k1"},
         {"date", "2025-03-01"},
         {"slots", QJsonArray{QJsonObject{{"starts_at", "2025-03-01T18:00:00"},
                                          {"ends_at", "2025-03-01T19:30:00"}}}}});
    QCOMPARE(some.freeSlots.size(), 1);
    QCOMPARE(some.freeSlots.at(0).startsAt.time(), QTime(18, 0));
  }

  // The id never goes back; a closed day says so.
  void scheduleDayIsSentWithoutItsId() {
    const ClubScheduleOut day = ClubScheduleOut::fromJson({{"id", "s1"},
                                                           {"club_id", "c1"},
                                                           {"day_of_week", 6},
                                                           {"open_time", "09:00"},
                                                           {"close_time", "13:00"},
                                                           {"is_open", false}});
    // The whole object is compared, so an extra key would fail this too. Besides the id, club_id
    // is left out.
    QCOMPARE(day.toJson(), (QJsonObject{{"day_of_week", 6},
                                        {"open_time", "09:00"},
                                        {"close_time", "13:00"},
                                        {"is_open", false}}));
  }

  void closureTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("utc");
    QTest::newRow("with Z") << "2025-03-01T18:00:00Z"
                            << QDateTime(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC);
    // 18:00 local is 21:00 UTC only where the local zone is at UTC-3, so this row fails in a run
    // with another zone.
    QTest::newRow("local without a zone")
        << "2025-03-01T18:00:00" << QDateTime(QDate(2025, 3, 1), QTime(21, 0), Qt::UTC);
  }
  void closureTimes() {
    QFETCH(QString, text);
    QFETCH(QDateTime, utc);
    // A null court_id is accepted. One text serves all three times, so each of them must parse in
    // both forms, though only the start is compared.
    const CourtClosureOut closure = CourtClosureOut::fromJson({{"id", "x1"},
                                                               {"club_id", "c1"},
                                                               {"court_id", QJsonValue::Null},
                                                               {"starts_at", text},
                                                               {"ends_at", text},
                                                               {"created_at", text}});
    QCOMPARE(closure.startsAt.toUTC(), utc);
    // An absent reason is an empty optional, not an empty text.
    QVERIFY(!closure.reason);
  }
};

QTEST_GUILESS_MAIN(TestCourtRecords)
#include "test_court_records.moc"

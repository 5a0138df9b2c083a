/*
 * Checks how JSON from the service becomes class records, at the places where a default, a null or
 * a broken value decides the result. Literals go through parse() into a record's fromJson, and the
 * tests then look at the fields or expect a FormatError. Readers for different records share one
 * failure table because reads() hides the record type behind a common function type. The last pair
 * of functions leaves JSON aside and compares student queries as hash keys, where equality and
 * qHash have to agree.
 */
#include "core/json/format_error.h"
#include "models/class_records.h"
#include "repositories/classes_repository.h"
#include "support/test_waits.h"

#include <QJsonDocument>

#include <functional>

// What the field tables cannot say: the zone of class times, nested lines and checked keys.

namespace {

// Text that is not valid JSON gives an empty object here and no error, so a typo in a literal
// shows up later as missing keys.
QJsonObject parse(const QByteArray &json) {
  return QJsonDocument::fromJson(json).object();
}

// Holds no counts and no revenue, so classTimesWithoutZoneAreLocal can also see what absent
// figures become. The failure table builds its broken session from a copy of it.
const QByteArray session =
    R"({"id":"s1","club_id":"c","coach_user_id":"u","status":"scheduled","capacity":4,"price_cents":1200000,
        "starts_at":"2025-03-01T19:00:00","ends_at":"2025-03-01T20:00:00"})";

// The record itself is dropped: the failure table cares about whether reading throws, and a void
// result lets readers of different records fit one column.
template <class T> std::function<void(const QJsonObject &)> reads() {
  return [](const QJsonObject &json) { (void)T::fromJson(json); };
}

} // namespace

using Reader = std::function<void(const QJsonObject &)>;
// QTest columns need a registered metatype, and the macro has to stand at global scope, outside
// the unnamed namespace above.
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestClassRecords : public QObject {
  Q_OBJECT

private slots:
  // 19:00 without a zone is 19:00 on this computer (Buenos Aires, UTC-3), not 19:00 UTC.
  void classTimesWithoutZoneAreLocal() {
    const auto s = ClassSessionWithStatsOut::fromJson(parse(session));
    QCOMPARE(s.startsAt.toUTC(), QDateTime(QDate(2025, 3, 1), QTime(22, 0), Qt::UTC));
    QCOMPARE(s.startsAt.toLocalTime().time(), QTime(19, 0));
    // The JSON has none of these four keys; each reads as zero and does not fail the record.
    QCOMPARE(s.bookedCount, 0);
    QCOMPARE(s.revenueCents, qint64(0));
    QCOMPARE(s.maxRevenueCents, qint64(0));
    QCOMPARE(s.waitlistCount, 0);
  }

  void slotTemplateDefaults() {
    // Leaves out sale_mode, active and coaches: a slot without them is sold both ways, is active
    // and has no coach lines.
    const auto slot = ClassSlotTemplateOut::fromJson(parse(
        R"({"id":"t","club_id":"c","class_type_id":"k","day_of_week":0,"start_time":"19:00","duration_minutes":60,
            "price_per_person_cents":1000000,"created_at":"2025-03-01T10:00:00"})"));
    QCOMPARE(slot.saleMode, QStringLiteral("both"));
    QVERIFY(slot.active);
    QVERIFY(slot.coaches.isEmpty());
  }

  void coachRatings() {
    // The rating is written as the whole number 4 and must still be read as the double 4.0.
    const auto rated =
        ClubCoachOut::fromJson(parse(R"({"user_id":"u","rating_avg":4,"rating_count":12})"));
    QCOMPARE(rated.ratingAvg, std::optional<double>(4.0));
    // Without a rating the average stays empty, so it cannot be mistaken for a real average of 0,
    // while the count falls back to 0.
    const auto unrated = ClubCoachOut::fromJson(parse(R"({"user_id":"u"})"));
    QVERIFY(!unrated.ratingAvg);
    QCOMPARE(unrated.ratingCount, 0);
  }

  void studentLists() {
    // One date is null and the other is absent; neither stops the record from being read.
    const auto summary =
        ClassStudentSummaryOut::fromJson(parse(R"({"user_id":"u","last_class_at":null})"));
    QVERIFY(!summary.nextClassAt);
    const auto detail = ClassStudentDetailOut::fromJson(parse(R"({"user_id":"u"})"));
    QVERIFY(detail.upcomingBookings.isEmpty() && detail.pastBookings.isEmpty() &&
            detail.subscriptions.isEmpty());
    const auto plan = ClassMembershipPlanOut::fromJson(parse(
        R"({"id":"p","club_id":"c","name":"2 por semana","billing_period":"monthly","price_cents":4000000,
            "kind":"weekly","created_at":"2025-03-01T10:00:00"})"));
    QVERIFY(!plan.sessionsPerWeek);
  }

  void failsAsAWhole_data() {
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QByteArray>("json");
    // Changing the copy leaves the shared session as it was. The replaced text must match the
    // literal to the letter, or the row would hold a good session and nothing would throw.
    QByteArray badEnd = session;
    badEnd.replace(R"("ends_at":"2025-03-01T20:00:00")", R"("ends_at":"a las ocho")");
    QTest::newRow("session with an unreadable end") << reads<ClassSessionWithStatsOut>() << badEnd;
    QTest::newRow("plan without kind")
        << reads<ClassMembershipPlanOut>()
        << QByteArray(
               R"({"id":"p","club_id":"c","name":"x","billing_period":"monthly","price_cents":1,"created_at":"2025-03-01T10:00:00"})");
    QTest::newRow("booking with an unreadable cancellation")
        << reads<ClassBookingOut>()
        << QByteArray(
               R"({"id":"b","club_id":"c","class_session_id":"s","user_id":"u","status":"booked","booked_at":"2025-03-01T10:00:00","cancelled_at":"ayer"})");
    // The slot's own keys are complete; the fault sits one level down, in a coach line, and must
    // still fail the slot.
    QTest::newRow("slot with a coach line without its coach")
        << reads<ClassSlotTemplateOut>()
        << QByteArray(
               R"({"id":"t","club_id":"c","class_type_id":"k","day_of_week":0,"start_time":"19:00","duration_minutes":60,
                   "price_per_person_cents":1,"created_at":"2025-03-01T10:00:00","coaches":[{"id":"l","court_id":"k1"}]})");
    QTest::newRow("student detail with a past class that is not an object")
        << reads<ClassStudentDetailOut>() << QByteArray(R"({"user_id":"u","past_bookings":[1]})");
    // Cents are whole numbers: 10.5 is refused, not cut to 10.
    QTest::newRow("price with a fraction")
        << reads<ClassTypeOut>()
        << QByteArray(
               R"({"id":"k","club_id":"c","name":"x","duration_minutes":60,"price_cents":10.5,"capacity":4,"created_at":"2025-03-01T10:00:00"})");
  }
  void failsAsAWhole() {
    QFETCH(Reader, read);
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(FormatError, read(parse(json)));
  }

  void acceptedWithNullOrAbsentChecks() {
    // Null is a valid cancelled_at, unlike the word "ayer" in the failure table, and the absent
    // subscription reads as none.
    const auto booking = ClassBookingOut::fromJson(parse(
        R"({"id":"b","club_id":"c","class_session_id":"s","user_id":"u","status":"booked","booked_at":"2025-03-01T10:00:00","cancelled_at":null})"));
    QVERIFY(!booking.subscriptionId);
  }

  // A rebuilt screen asks with a new key of the same text: it must be the same key.
  void studentsQueriesWithTheSameTextAreOneKey_data() {
    QTest::addColumn<std::optional<QString>>("a");
    QTest::addColumn<std::optional<QString>>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("both without text")
        << std::optional<QString>() << std::optional<QString>() << true;
    QTest::newRow("same text") << std::optional<QString>("ana") << std::optional<QString>("ana")
                               << true;
    QTest::newRow("other text") << std::optional<QString>("ana") << std::optional<QString>("Ana")
                                << false;
    // An empty text is still a text, so it makes another key than no text at all.
    QTest::newRow("text and none")
        << std::optional<QString>("") << std::optional<QString>() << false;
  }
  void studentsQueriesWithTheSameTextAreOneKey() {
    QFETCH(std::optional<QString>, a);
    QFETCH(std::optional<QString>, b);
    QFETCH(bool, same);
    const ClassStudentsQuery one{a};
    const ClassStudentsQuery other{b};
    QCOMPARE(one == other, same);
    // Equal keys must hash alike under the same seed. Unequal keys may collide, so their hashes
    // are not compared.
    if (same) {
      QCOMPARE(qHash(one, 7), qHash(other, 7));
    }
  }
};

QTEST_GUILESS_MAIN(TestClassRecords)
#include "test_class_records.moc"

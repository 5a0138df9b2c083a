/*
 * Checks how a club is read from JSON: its required keys, its defaults, the forms that brand
 * colours may take and the errors for wrong types. Tests start from minimalClub, change or remove
 * keys, and read the result with ClubOut::fromJson. Optional keys fall back to a default when
 * absent or null, but a wrong type raises a FormatError naming the key. Brand colours are the
 * exception: unusable values there give an empty list.
 */
#include "core/json/format_error.h"
#include "models/club_records.h"
#include "support/service_json.h"
#include "support/test_waits.h"

#include <QJsonArray>

namespace {

// The smallest answer that reads: only the keys without a default.
QJsonObject minimalClub() {
  // No city is passed, yet it is required and readsEveryField expects Rosario, so clubJson has to
  // supply it.
  return clubJson({{"id", "c1"},
                   {"name", "Padel Norte"},
                   {"timezone", "America/Argentina/Cordoba"},
                   {"created_at", "2025-03-01T12:00:00"}});
}

// The object is taken by value, so the caller's copy is untouched; a key already present is
// replaced.
QJsonObject with(QJsonObject json, const QString &key, const QJsonValue &value) {
  json.insert(key, value);
  return json;
}

QDateTime utc(int y, int mo, int d, int h, int mi) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

} // namespace

class TestClubRecords : public QObject {
  Q_OBJECT
private slots:
  void readsEveryField() {
    QJsonObject json = minimalClub();
    // Holds a value different from the default wherever defaults() checks one, such as 6 hours
    // against 24, so a field that was never read cannot pass. The unknown key must be ignored, not
    // refused.
    const QJsonObject extra{{"instagram", "@norte"},
                            {"facebook", "padelnorte"},
                            {"whatsapp", "+54 341 555"},
                            {"logo_url", "https://cdn.club.ar/l.png"},
                            {"icon_url", "https://cdn.club.ar/i.png"},
                            {"brand_colors", QJsonArray{"#112233", "#445566"}},
                            {"onboarding_completed", true},
                            {"verification_status", "pending"},
                            {"is_visible", false},
                            {"class_cancellation_hours", 6},
                            {"created_at", "2025-03-01T12:00:00Z"},
                            {"unknown_key", QJsonObject{{"ignored", true}}}};
    // Insertion replaces, so the created_at ending in Z takes the place of the one without a zone
    // from minimalClub. That is why 12:00 UTC is expected below, not 15:00.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
      json.insert(it.key(), it.value());
    }
    const ClubOut club = ClubOut::fromJson(json);
    QCOMPARE(club.id, QStringLiteral("c1"));
    QCOMPARE(club.name, QStringLiteral("Padel Norte"));
    QCOMPARE(club.city, QStringLiteral("Rosario"));
    QCOMPARE(club.timezone, QStringLiteral("America/Argentina/Cordoba"));
    QCOMPARE(club.instagram, std::optional<QString>(QStringLiteral("@norte")));
    QCOMPARE(club.facebook, std::optional<QString>(QStringLiteral("padelnorte")));
    QCOMPARE(club.whatsapp, std::optional<QString>(QStringLiteral("+54 341 555")));
    QCOMPARE(club.logoUrl, std::optional<QString>(QStringLiteral("https://cdn.club.ar/l.png")));
    QCOMPARE(club.iconUrl, std::optional<QString>(QStringLiteral("https://cdn.club.ar/i.png")));
    QCOMPARE(club.brandColors, (QStringList{"#112233", "#445566"}));
    QVERIFY(club.onboardingCompleted);
    QCOMPARE(club.verificationStatus, QStringLiteral("pending"));
    QVERIFY(!club.isVerified());
    QVERIFY(!club.isVisible);
    QCOMPARE(club.classCancellationHours, 6);
    QCOMPARE(club.createdAt, utc(2025, 3, 1, 12, 0));
  }

  // An absent verification status counts as verified and an absent is_visible as true, so a club
  // is hidden or unverified only when the service says so.
  void defaults() {
    const ClubOut club = ClubOut::fromJson(minimalClub());
    QVERIFY(!club.instagram && !club.facebook && !club.whatsapp && !club.logoUrl && !club.iconUrl);
    QVERIFY(club.brandColors.isEmpty());
    QVERIFY(!club.onboardingCompleted);
    QCOMPARE(club.verificationStatus, QStringLiteral("verified"));
    QVERIFY(club.isVerified());
    QVERIFY(club.isVisible);
    QCOMPARE(club.classCancellationHours, 24);
  }

  void nullTakesTheDefault() {
    QJsonObject json = minimalClub();
    // These keys behave the same when null as when absent. The required keys do not: null is
    // refused for them in refusesBadShapes.
    for (const char *key : {"instagram", "brand_colors", "onboarding_completed",
                            "verification_status", "is_visible", "class_cancellation_hours"}) {
      json.insert(QLatin1StringView(key), QJsonValue::Null);
    }
    const ClubOut club = ClubOut::fromJson(json);
    QVERIFY(!club.instagram);
    QVERIFY(club.isVerified());
    QVERIFY(club.isVisible);
    QCOMPARE(club.classCancellationHours, 24);
  }

  void verification_data() {
    QTest::addColumn<QJsonValue>("status");
    QTest::addColumn<bool>("verified");
    // Undefined stands for leaving the key out, since JSON itself has no such value; the test body
    // then inserts nothing.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << true;
    QTest::newRow("verified") << QJsonValue("verified") << true;
    QTest::newRow("pending") << QJsonValue("pending") << false;
    QTest::newRow("rejected") << QJsonValue("rejected") << false;
    // The comparison is case-sensitive, so Verified with a capital does not count.
    QTest::newRow("other case") << QJsonValue("Verified") << false;
  }

  void verification() {
    QFETCH(QJsonValue, status);
    QFETCH(bool, verified);
    QJsonObject json = minimalClub();
    if (!status.isUndefined()) {
      json.insert("verification_status", status);
    }
    QCOMPARE(ClubOut::fromJson(json).isVerified(), verified);
  }

  void brandColors_data() {
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QStringList>("expected");
    const QStringList two{"#112233", "#AABBCC"};
    // Both the empty text and the number 7 are dropped without failing the list, which leaves two
    // colours out of four items.
    QTest::newRow("list skips empty texts and non-texts")
        << QJsonValue(QJsonArray{"#112233", "", 7, "#AABBCC"}) << two;
    // Items of a list are kept as they came, leading space included, whereas the comma-separated
    // form is trimmed.
    QTest::newRow("list keeps blanks inside texts")
        << QJsonValue(QJsonArray{" #112233"}) << QStringList{" #112233"};
    // Splitting at the commas gives three pieces; after trimming, the middle one is empty and is
    // dropped, leaving the same two colours as the list.
    QTest::newRow("comma-separated text") << QJsonValue(" #112233 , ,#AABBCC ") << two;
    QTest::newRow("one colour text") << QJsonValue("#112233") << QStringList{"#112233"};
    QTest::newRow("empty text") << QJsonValue("") << QStringList();
    // A number or an object here means no colours, not an error, unlike the wrong types in
    // refusesBadShapes.
    QTest::newRow("number") << QJsonValue(5) << QStringList();
    QTest::newRow("object") << QJsonValue(QJsonObject{{"a", "#112233"}}) << QStringList();
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QStringList();
  }

  void brandColors() {
    QFETCH(QJsonValue, value);
    QFETCH(QStringList, expected);
    QCOMPARE(ClubOut::fromJson(with(minimalClub(), "brand_colors", value)).brandColors, expected);
  }

  void createdAtZoneRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // Noon local time is 15:00 UTC only with a local zone of UTC-3.
    QTest::newRow("no zone: local") << "2025-03-01T12:00:00" << utc(2025, 3, 1, 15, 0);
    QTest::newRow("Z: UTC") << "2025-03-01T12:00:00Z" << utc(2025, 3, 1, 12, 0);
  }

  void createdAtZoneRule() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QCOMPARE(ClubOut::fromJson(with(minimalClub(), "created_at", text)).createdAt, expected);
  }

  void refusesBadShapes_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    const QJsonValue missing(QJsonValue::Undefined);
    // The five required keys, each tried absent and null, which makes ten rows.
    for (const char *key : {"id", "name", "city", "timezone", "created_at"}) {
      // The key is part of the row name because the name is built in a loop; addRow formats it,
      // while newRow takes fixed text.
      QTest::addRow("%s missing", key) << QString::fromLatin1(key) << missing;
      QTest::addRow("%s null", key) << QString::fromLatin1(key) << QJsonValue(QJsonValue::Null);
    }
    QTest::newRow("id as a number") << "id" << QJsonValue(12);
    QTest::newRow("unparsable created_at") << "created_at" << QJsonValue("marzo");
    QTest::newRow("instagram as a number") << "instagram" << QJsonValue(1);
    // Booleans are not converted from other types: neither the text true here nor the number 1 in
    // the next row is accepted.
    QTest::newRow("is_visible as text") << "is_visible" << QJsonValue("true");
    QTest::newRow("onboarding_completed as a number") << "onboarding_completed" << QJsonValue(1);
    QTest::newRow("verification_status as a boolean") << "verification_status" << QJsonValue(true);
    // The field holds whole hours, so 1.5 is refused instead of being rounded to 1 or 2.
    QTest::newRow("class_cancellation_hours as a fraction")
        << "class_cancellation_hours" << QJsonValue(1.5);
    QTest::newRow("class_cancellation_hours as text")
        << "class_cancellation_hours" << QJsonValue("24");
  }

  void refusesBadShapes() {
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject json = minimalClub();
    // The required keys are already in minimalClub, so a missing one has to be taken out, not just
    // left uninserted.
    if (value.isUndefined()) {
      json.remove(key);
    } else {
      json.insert(key, value);
    }
    try {
      ClubOut::fromJson(json);
      // Reading a bad club without an exception ends the test here as a failure.
      QFAIL("the club was read");
    } catch (const FormatError &error) {
      QCOMPARE(error.record(), QStringLiteral("ClubOut"));
      // The error carries the key as spelt in the JSON, such as is_visible, not the member name
      // isVisible.
      QCOMPARE(error.key(), key);
    }
  }
};

QTEST_GUILESS_MAIN(TestClubRecords)
#include "test_club_records.moc"

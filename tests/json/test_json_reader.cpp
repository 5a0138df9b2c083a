/*
 * Checks JsonReader, which takes typed values out of a JSON object by key and throws a FormatError
 * naming the record and the key when a value does not fit. The tables hold a JSON text and the
 * name of a reader call, and readKey turns that name into the real call and its result into a
 * QVariant, so one slot can check results of many types. Successful reads and failures have
 * separate tables that share readKey. Nested records and lists use a small Item type and call the
 * reader directly.
 */
#include "core/json/json_reader.h"
#include "support/test_waits.h"

#include <QJsonDocument>
#include <QTimeZone>

namespace {

// A text that is not valid JSON, or not an object, gives an empty object here without an error. A
// typing slip in a row would therefore look like a missing key.
QJsonObject parse(const QByteArray &text) {
  return QJsonDocument::fromJson(text).object();
}

// Maps an empty optional to an invalid QVariant, which stays distinct from a present but empty
// value such as "".
template <typename T> QVariant orInvalid(const std::optional<T> &value) {
  return value ? QVariant::fromValue(*value) : QVariant();
}

// Runs one reader call on the key "k" of a record named "Rec"; an absent optional is an
// invalid QVariant.
QVariant readKey(const QJsonObject &json, const QString &call) {
  // Every call uses this record name, and failsNamingRecordAndKey expects it in the error.
  const JsonReader r(json, "Rec");
  const char *k = "k";
  if (call == u"requiredString")
    return r.requiredString(k);
  if (call == u"optionalString")
    return orInvalid(r.optionalString(k));
  // The defaults passed here and below are fixed, and the rows for missing or null keys expect
  // exactly these: "fallback", true and 7.
  if (call == u"string")
    return r.string(k, QStringLiteral("fallback"));
  if (call == u"requiredBool")
    return r.requiredBool(k);
  // The default is true so that a stored false can be told from a default that was wrongly
  // applied.
  if (call == u"boolean")
    return r.boolean(k, true);
  if (call == u"requiredInt")
    return r.requiredInt(k);
  if (call == u"integer")
    return r.integer(k, 7);
  if (call == u"optionalInt64")
    return orInvalid(r.optionalInt64(k));
  if (call == u"number")
    return r.number(k, 1.5);
  if (call == u"requiredTimeUtc")
    return r.requiredTime(k, TimeZoneRule::Utc);
  if (call == u"requiredTimeLocal")
    return r.requiredTime(k, TimeZoneRule::Local);
  if (call == u"optionalTime")
    return orInvalid(r.optionalTime(k, TimeZoneRule::Utc));
  if (call == u"requiredDate")
    return r.requiredDate(k);
  if (call == u"optionalDate")
    return orInvalid(r.optionalDate(k));
  if (call == u"stringList")
    return r.stringList(k);
  if (call == u"object")
    return r.object(k);
  // This check hands back no value to compare, so a fixed text stands for having returned without
  // an exception.
  if (call == u"checkOptionalString") {
    r.checkOptionalString(k);
    return QStringLiteral("checked");
  }
  // Ends the whole run, so a misspelled call name in a row cannot pass for a result or for a read
  // failure.
  qFatal("unknown reader call");
}

// Gives the expected instants in UTC, independent of the zone of the process.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// The smallest record that can be nested: one required text, so an item can fail by its own type
// or by its "name".
struct Item {
  QString name;
  static Item fromJson(const QJsonObject &json) {
    const JsonReader r(json, "Item");
    return {r.requiredString("name")};
  }
};

} // namespace

class TestJsonReader : public QObject {
  Q_OBJECT
private slots:
  void readsEachKind_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("expected");

    // An invalid QVariant, the same value that orInvalid gives for an absent optional.
    const QVariant none;
    QTest::newRow("required text")
        << QByteArray(R"({"k":"abc"})") << "requiredString" << QVariant(QStringLiteral("abc"));
    QTest::newRow("optional text absent") << QByteArray("{}") << "optionalString" << none;
    QTest::newRow("optional text null") << QByteArray(R"({"k":null})") << "optionalString" << none;
    // The key is present, so the result must be a valid QVariant holding "", not the absent value
    // of the two rows above.
    QTest::newRow("optional empty text is kept")
        << QByteArray(R"({"k":""})") << "optionalString" << QVariant(QString(""));
    QTest::newRow("text default when absent")
        << QByteArray("{}") << "string" << QVariant(QStringLiteral("fallback"));
    QTest::newRow("text default when null")
        << QByteArray(R"({"k":null})") << "string" << QVariant(QStringLiteral("fallback"));
    QTest::newRow("boolean false over default true")
        << QByteArray(R"({"k":false})") << "boolean" << QVariant(false);
    QTest::newRow("boolean default when null")
        << QByteArray(R"({"k":null})") << "boolean" << QVariant(true);
    QTest::newRow("integer") << QByteArray(R"({"k":-42})") << "requiredInt" << QVariant(-42);
    QTest::newRow("integer default") << QByteArray("{}") << "integer" << QVariant(7);
    // Qt's parser keeps a whole value written with a point as an integer.
    QTest::newRow("integer written with a point")
        << QByteArray(R"({"k":3.0})") << "integer" << QVariant(3);
    // 2^53 + 1 is the first whole number that a double cannot hold. Read through one, it would
    // come back as 9007199254740992.
    QTest::newRow("64-bit cents") << QByteArray(R"({"k":9007199254740993})") << "optionalInt64"
                                  << QVariant(qint64(9007199254740993LL));
    // The expected value is the double 3.0, because number must give a double even where the JSON
    // holds an integer.
    QTest::newRow("number from integer") << QByteArray(R"({"k":3})") << "number" << QVariant(3.0);
    QTest::newRow("number from fraction")
        << QByteArray(R"({"k":2.25})") << "number" << QVariant(2.25);
    QTest::newRow("zone-less time as UTC") << QByteArray(R"({"k":"2025-03-01T12:00:00"})")
                                           << "requiredTimeUtc" << QVariant(utc(2025, 3, 1, 12, 0));
    // Holds only when the process runs in a zone at UTC-3, where 12:00 local is 15:00 UTC.
    QTest::newRow("zone-less time as local (UTC-3)")
        << QByteArray(R"({"k":"2025-03-01T12:00:00"})") << "requiredTimeLocal"
        << QVariant(utc(2025, 3, 1, 15, 0));
    // The Z fixes the instant at 12:00 UTC. Applying the Local rule would give 15:00.
    QTest::newRow("zoned time ignores the rule")
        << QByteArray(R"({"k":"2025-03-01T12:00:00Z"})") << "requiredTimeLocal"
        << QVariant(utc(2025, 3, 1, 12, 0));
    QTest::newRow("optional time null") << QByteArray(R"({"k":null})") << "optionalTime" << none;
    QTest::newRow("day") << QByteArray(R"({"k":"2024-02-29"})") << "requiredDate"
                         << QVariant(QDate(2024, 2, 29));
    QTest::newRow("optional day absent") << QByteArray("{}") << "optionalDate" << none;
    // The empty text in the middle must be kept, and with it the positions of the others.
    QTest::newRow("text list") << QByteArray(R"({"k":["a","","b"]})") << "stringList"
                               << QVariant(QStringList{"a", "", "b"});
    QTest::newRow("text list null")
        << QByteArray(R"({"k":null})") << "stringList" << QVariant(QStringList());
    // A missing object is not a failure: it reads as an empty object.
    QTest::newRow("object absent") << QByteArray("{}") << "object" << QVariant(QJsonObject());
    QTest::newRow("checked text absent")
        << QByteArray("{}") << "checkOptionalString" << QVariant(QStringLiteral("checked"));
  }

  void readsEachKind() {
    QFETCH(QByteArray, json);
    QFETCH(QString, call);
    QFETCH(QVariant, expected);
    const QVariant actual = readKey(parse(json), call);
    // Validity is compared first, so an absent value and a present one cannot be mixed up. When
    // both are invalid there is nothing more to compare.
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid()) {
      // Comparing QVariants may convert between number types, so an int 3 could equal a double
      // 3.0. The type check makes sure that each call returns its own type.
      QCOMPARE(actual.metaType(), expected.metaType());
      QCOMPARE(actual, expected);
    }
  }

  void failsNamingRecordAndKey_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("call");
    // Only a part of the message, since the record and the key are checked apart from it.
    QTest::addColumn<QString>("problem");

    QTest::newRow("required missing") << QByteArray("{}") << "requiredString"
                                      << "is missing";
    QTest::newRow("required null") << QByteArray(R"({"k":null})") << "requiredString"
                                   << "is null";
    QTest::newRow("number where text") << QByteArray(R"({"k":5})") << "requiredString"
                                       << "must be a text, not an integer";
    // A default covers a missing or null key only. A value of the wrong type must still fail, or
    // bad data would be hidden behind the default.
    QTest::newRow("wrong type beats default") << QByteArray(R"({"k":true})") << "string"
                                              << "must be a text, not a boolean";
    QTest::newRow("optional of wrong type") << QByteArray(R"({"k":{}})") << "optionalString"
                                            << "must be a text, not an object";
    QTest::newRow("checked but not kept, wrong type")
        << QByteArray(R"({"k":1})") << "checkOptionalString"
        << "must be a text";
    QTest::newRow("text where boolean") << QByteArray(R"({"k":"true"})") << "boolean"
                                        << "must be a boolean, not a text";
    QTest::newRow("integer holding a fraction") << QByteArray(R"({"k":3.5})") << "requiredInt"
                                                << "must be an integer, not a fraction";
    // 2^32 is a whole number, so the complaint is about its range and not its type.
    QTest::newRow("integer beyond 32 bits") << QByteArray(R"({"k":4294967296})") << "requiredInt"
                                            << "is out of range";
    // 2^64 does not fit a 64-bit integer at all, and here the expected complaint is about the
    // type, unlike the 32-bit row above.
    QTest::newRow("integer beyond 64 bits")
        << QByteArray(R"({"k":18446744073709551616})") << "optionalInt64"
        << "must be an integer";
    QTest::newRow("text where number") << QByteArray(R"({"k":"1"})") << "number"
                                       << "must be a number, not a text";
    QTest::newRow("unparsable time") << QByteArray(R"({"k":"ayer"})") << "requiredTimeUtc"
                                     << "is not an ISO-8601 date-time";
    // A number is not taken as a count of seconds or the like: a time must be a text, even for an
    // optional key.
    QTest::newRow("time of another type") << QByteArray(R"({"k":1700000000})") << "optionalTime"
                                          << "must be a text";
    QTest::newRow("day that does not exist")
        << QByteArray(R"({"k":"2025-02-29"})") << "requiredDate"
        << "is not a yyyy-MM-dd day";
    // A day followed by a time is refused rather than cut to its day.
    QTest::newRow("day with a time") << QByteArray(R"({"k":"2025-02-01T10:00"})") << "optionalDate"
                                     << "is not a yyyy-MM-dd";
    QTest::newRow("text list item not text") << QByteArray(R"({"k":["a",2]})") << "stringList"
                                             << "must be a text, not an integer";
    QTest::newRow("text list as text") << QByteArray(R"({"k":"a,b"})") << "stringList"
                                       << "must be a list, not a text";
    QTest::newRow("object as list") << QByteArray(R"({"k":[]})") << "object"
                                    << "must be an object, not a list";
  }

  void failsNamingRecordAndKey() {
    QFETCH(QByteArray, json);
    QFETCH(QString, call);
    QFETCH(QString, problem);
    try {
      readKey(parse(json), call);
      // Reached only when readKey returned, so a row whose read succeeds fails the test.
      QFAIL("the read did not fail");
    } catch (const FormatError &error) {
      QCOMPARE(error.record(), QStringLiteral("Rec"));
      // Only the start is compared, which leaves room for a key that goes on after the k, as a
      // list item's may. The message check below leaves out the closing quote for the same reason.
      QVERIFY2(error.key().startsWith(u'k'), qPrintable(error.key()));
      QVERIFY2(error.message().startsWith(QStringLiteral("Rec: \"k")), error.what());
      QVERIFY2(error.message().contains(problem), error.what());
    }
  }

  void nestedRecords_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("failure");

    // The order of the names is compared too, so the records must come out in the order of the
    // JSON list.
    QTest::newRow("list in order") << QByteArray(R"({"items":[{"name":"a"},{"name":"b"}]})")
                                   << QStringList{"a", "b"} << QString();
    QTest::newRow("list absent") << QByteArray("{}") << QStringList() << QString();
    QTest::newRow("list null") << QByteArray(R"({"items":null})") << QStringList() << QString();
    QTest::newRow("item not an object")
        << QByteArray(R"({"items":[{"name":"a"},"b"]})") << QStringList()
        << R"(Rec: "items[1]" must be an object, not a text)";
    // The message gives the path from the outside in: the outer record, the key with the position
    // from 0, then the inner record and its own key.
    QTest::newRow("item fails inside")
        << QByteArray(R"({"items":[{"name":1}]})") << QStringList()
        << R"(Rec: "items[0]" > Item: "name" must be a text, not an integer)";
    QTest::newRow("list is an object") << QByteArray(R"({"items":{}})") << QStringList()
                                       << R"(Rec: "items" must be a list, not an object)";
  }

  void nestedRecords() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, names);
    QFETCH(QString, failure);
    const JsonReader r(parse(json), "Rec");
    try {
      QStringList read;
      // The list is read as a whole before the loop starts, so a bad second item throws before the
      // first name is appended.
      for (const Item &item : r.list<Item>("items")) {
        read.append(item.name);
      }
      // Without this check, a row that expects a failure but reads an empty list would match its
      // empty names and pass.
      QVERIFY2(failure.isEmpty(), "the read did not fail");
      QCOMPARE(read, names);
    } catch (const FormatError &error) {
      // The whole message is compared here, not a prefix, so a change in the wording or the path
      // of nested errors shows up in these rows.
      QCOMPARE(error.message(), failure);
    }
  }

  void singleNestedRecord() {
    const JsonReader r(parse(R"({"owner":{"name":"Ana"},"gone":null})"), "Rec");
    QCOMPARE(r.record<Item>("owner").name, QStringLiteral("Ana"));
    // The same null key is read in two ways: as an optional record it is absent, and as a required
    // one it must throw.
    QVERIFY(!r.optionalRecord<Item>("gone"));
    QVERIFY_THROWS_EXCEPTION(FormatError, r.record<Item>("gone"));
  }

  void zonedTimeKeepsItsOffset() {
    const JsonReader r(parse(R"({"k":"2025-03-01T12:00:00+05:30"})"), "Rec");
    const QDateTime time = r.requiredTime("k", TimeZoneRule::Local);
    // 5 h 30 min is 19800 seconds. The offset needs a check of its own, because QDateTime equality
    // compares instants and the next line would pass for a time converted to UTC.
    QCOMPARE(time.offsetFromUtc(), 5 * 3600 + 30 * 60);
    QCOMPARE(time, utc(2025, 3, 1, 6, 30));
  }
};

// Provides a main with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestJsonReader)
#include "test_json_reader.moc"

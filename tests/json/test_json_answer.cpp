/*
 * Checks how the body of an answer becomes records, or a FormatError whose message starts with
 * "answer". Small tables cover lists and single objects read from parsed JSON. The larger part
 * runs one HttpResponse through two routes, decodeSuccessBody with readList and the direct
 * readListAnswer, and demands equal records or an equal failure text. A separate column pins
 * whether the record's field table could read the raw bytes, because equal results alone would not
 * show which route did the work.
 */
#include "core/json/json_answer.h"
#include "core/json/json_reader.h"
#include "core/json/record_fields.h"
#include "repositories/list_answer.h"
#include "support/test_waits.h"

#include <functional>

namespace {

struct Item {
  QString name;
  static Item fromJson(const QJsonObject &json) {
    const JsonReader r(json, "Item");
    return {r.requiredString("name")};
  }
};

// A record of every value type that a table reads from bytes, under every rule.
struct BytesSample {
  QString id{};
  bool flag = false;
  // The byDefault entries below name only a key and a member, not a value. Starting values such as
  // 7 and 0.5 differ from those of a zeroed record, so a default lost on one route would show in
  // the comparison.
  int count = 7;
  std::optional<qint64> cents{};
  double share = 0.5;
  QDateTime at{};
  std::optional<QDateTime> localAt{};
  std::optional<QDate> day{};
  QStringList tags{};

  static const RecordFields<BytesSample> &fields() {
    using R = BytesSample;
    // Built on the first call and then shared by reference. The last entry, "is_old", has no
    // member: its type is checked but its value is not kept, so equality of records cannot reveal
    // it, only a failure can.
    static const RecordFields<R> table(
        "BytesSample", {
                           field::required("id", &R::id),
                           field::byDefault("flag", &R::flag),
                           field::byDefault("count", &R::count),
                           field::optional("cents", &R::cents),
                           field::byDefault("share", &R::share),
                           field::required("at", &R::at, TimeZoneRule::Utc),
                           field::optional("local_at", &R::localAt, TimeZoneRule::Local),
                           field::optional("day", &R::day),
                           field::byDefault("tags", &R::tags),
                           field::checkOptional<bool>("is_old"),
                       });
    return table;
  }
  // Uses the same table as the reading from bytes, so both routes follow one set of keys and
  // rules.
  static BytesSample fromJson(const QJsonObject &json) { return fields().read(json); }
  // Defaulted, so a field added to the record joins the comparison without further work. QDateTime
  // members compare as instants, so a difference in offset alone would not be seen.
  friend bool operator==(const BytesSample &, const BytesSample &) = default;
};

// A table with a nested record, which only Qt's JSON reads.
struct BytesHolder {
  QString id{};
  std::optional<BytesSample> inner{};

  static const RecordFields<BytesHolder> &fields() {
    using R = BytesHolder;
    // The optional "inner" entry holds a whole record, and it is what makes this table refuse raw
    // bytes.
    static const RecordFields<R> table(
        "BytesHolder", {field::required("id", &R::id), field::optional("inner", &R::inner)});
    return table;
  }
  static BytesHolder fromJson(const QJsonObject &json) { return fields().read(json); }
  friend bool operator==(const BytesHolder &, const BytesHolder &) = default;
};

// Holds the result of one read as a plain value, so that two reads can be compared even when both
// fail. After a failure the records are empty, and after a success the failure text is.
template <class T> struct ListOutcome {
  QList<T> records;
  QString failure;
  friend bool operator==(const ListOutcome &, const ListOutcome &) = default;
};

// Turns a FormatError into data. Another kind of exception is not caught and would end the test
// slot. Callers name T themselves, because it cannot be deduced from a lambda passed as a
// std::function.
template <class T> ListOutcome<T> listOutcomeOf(const std::function<QList<T>()> &read) {
  try {
    return {read(), QString()};
  } catch (const FormatError &error) {
    return {{}, error.message()};
  }
}

// Builds a successful answer by hand, without a network. The content type is a parameter because
// it takes part in deciding how the body is read.
HttpResponse jsonAnswerOf(const QByteArray &body, const QString &contentType) {
  HttpResponse response;
  response.statusCode = 200;
  response.headers.set(QStringLiteral("Content-Type"), contentType);
  response.raw = body;
  return response;
}

// A long list answer gives what the client's decoding and the record's own reading give: the
// same records, or the same failure.
template <class T> void compareWithQtJson(const QByteArray &body, const QString &contentType) {
  const HttpResponse response = jsonAnswerOf(body, contentType);
  const ListOutcome<T> viaQt = listOutcomeOf<T>(
      [&] { return readList<T>(decodeSuccessBody(response, ResponseType::json)); });
  const ListOutcome<T> viaBytes = listOutcomeOf<T>([&] { return readListAnswer<T>(response); });
  // The failure text and the count come first because QCOMPARE prints both values. The last check
  // covers the whole records but can only report that they differ.
  QCOMPARE(viaBytes.failure, viaQt.failure);
  QCOMPARE(viaBytes.records.size(), viaQt.records.size());
  QVERIFY(viaBytes == viaQt);
}

// Holds a value for each key of BytesSample. The cents are 2^53 + 1, which a double would round to
// 9007199254740992, so a detour through a double would show. "other" is not in the table and holds
// nested values, which a reader of bytes has to skip correctly.
const QByteArray fullBytesSample =
    "{\"id\":\"a\",\"flag\":true,\"count\":-3,\"cents\":9007199254740993,"
    "\"share\":1.25,\"at\":\"2025-03-01T12:00:00Z\","
    "\"local_at\":\"2025-03-01 09:30:05.123456\",\"day\":\"2025-03-02\","
    "\"tags\":[\"x\",\"ñandú\"],\"is_old\":false,\"other\":{\"k\":[1,2]}}";

} // namespace

class TestJsonAnswer : public QObject {
  Q_OBJECT
private slots:
  void listAnswer_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("failure");

    QTest::newRow("items in the service's order")
        << QByteArray(R"([{"name":"b"},{"name":"a"}])") << QStringList{"b", "a"} << QString();
    QTest::newRow("empty list") << QByteArray("[]") << QStringList() << QString();
    QTest::newRow("empty body") << QByteArray("") << QStringList() << "answer: is empty";
    QTest::newRow("blank body") << QByteArray(" \n") << QStringList() << "answer: is empty";
    QTest::newRow("object where a list is expected")
        << QByteArray(R"({"items":[]})") << QStringList()
        << "answer: must be a list, not an object";
    // Positions count from 0, so the 3 after the first item is reported as "[1]".
    QTest::newRow("item not an object") << QByteArray(R"([{"name":"a"},3])") << QStringList()
                                        << R"(answer: "[1]" must be an object)";
    QTest::newRow("item missing a key") << QByteArray(R"([{"name":"a"},{}])") << QStringList()
                                        << R"(answer: "[1]" > Item: "name" is missing)";
    QTest::newRow("not JSON") << QByteArray("<html>") << QStringList() << "answer: is not JSON";
  }

  void listAnswer() {
    QFETCH(QByteArray, body);
    QFETCH(QStringList, names);
    QFETCH(QString, failure);
    try {
      QStringList read;
      // Parsing and reading both happen inside the try, so a body that is not JSON and an item
      // that does not fit are caught alike.
      for (const Item &item : readList<Item>(parseJsonBody(body))) {
        read.append(item.name);
      }
      // Reached only when nothing was thrown, so a row that expects a failure must stop here.
      QVERIFY2(failure.isEmpty(), "the read did not fail");
      QCOMPARE(read, names);
    } catch (const FormatError &error) {
      // Needed before the prefix check, since any message starts with an empty text. Without it, a
      // failure in a row that expects success would pass.
      QVERIFY2(!failure.isEmpty(), error.what());
      QVERIFY2(error.message().startsWith(failure), error.what());
    }
  }

  void longListsReadFromBytesAsQtJsonReadsThem_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("contentType");
    // Tells whether the table can read the body from raw bytes. False does not mean that the
    // answer is bad: it may still read well through Qt's JSON.
    QTest::addColumn<bool>("readFromBytes");

    const QString json = QStringLiteral("application/json");
    const auto list = [](const QByteArray &item) { return '[' + item + ']'; };
    // Supplies the two required keys, so that only the added part decides the outcome. The added
    // part has to bring its own leading comma.
    const auto withAt = [](const QByteArray &rest) {
      return R"({"id":"a","at":"2025-03-01T12:00:00-03:00")" + rest + '}';
    };
    QTest::newRow("every value type")
        << list(fullBytesSample + ',' + fullBytesSample) << json << true;
    QTest::newRow("defaults and nulls")
        << list(R"({"id":"b","at":"2025-03-01T12:00","cents":null,"tags":null,"day":null})") << json
        << true;
    QTest::newRow("escaped texts")
        << list("{\"id\":\"\\u00e9\\n\\\"\\u0000x\",\"at\":\"2025-03-01T12:00:00+0300\"}") << json
        << true;
    QTest::newRow("empty list") << QByteArray(" [ ] ") << json << true;
    // A valid record that the byte reader still declines: Qt's parser takes 3.0 as the integer 3,
    // and the answer must give that same 3.
    QTest::newRow("integral fraction as integer")
        << list(withAt(R"(,"count":3.0)")) << json << false;
    QTest::newRow("fraction as integer") << list(withAt(R"(,"count":3.5)")) << json << false;
    // This is 2^32, one past the largest unsigned 32-bit value and too large for the int member.
    QTest::newRow("integer out of range")
        << list(withAt(R"(,"count":4294967296)")) << json << false;
    // This is 2^64 - 1, while a qint64 ends at 2^63 - 1.
    QTest::newRow("integer past 64 bits")
        << list(withAt(R"(,"cents":18446744073709551615)")) << json << false;
    // A double ends near 1.8e308, so 1e400 has no finite value.
    QTest::newRow("number past a double") << list(withAt(R"(,"share":1e400)")) << json << false;
    QTest::newRow("key twice") << list(withAt(R"(,"count":1,"count":2)")) << json << false;
    QTest::newRow("required key missing") << list(R"({"id":"a"})") << json << false;
    QTest::newRow("required key null") << list(R"({"id":null,"at":"2025-03-01"})") << json << false;
    QTest::newRow("text where a flag goes") << list(withAt(R"(,"flag":"yes")")) << json << false;
    QTest::newRow("checked key of another type") << list(withAt(R"(,"is_old":1)")) << json << false;
    QTest::newRow("time that does not parse")
        << list(withAt(R"(,"local_at":"ayer")")) << json << false;
    QTest::newRow("day that does not exist")
        << list(withAt(R"(,"day":"2025-02-30")")) << json << false;
    QTest::newRow("list of texts with a number")
        << list(withAt(R"(,"tags":["a",1])")) << json << false;
    // The byte 0xFF cannot occur in valid UTF-8.
    QTest::newRow("broken UTF-8") << list(withAt(",\"tags\":[\"\xff\"]")) << json << false;
    QTest::newRow("item not an object") << list(fullBytesSample + ",3") << json << false;
    QTest::newRow("object answer") << fullBytesSample << json << false;
    QTest::newRow("blank body") << QByteArray(" \n") << json << false;
    QTest::newRow("not JSON") << QByteArray("<html>") << json << false;
    // Drops the closing bracket of the list and the closing brace of the record.
    QTest::newRow("cut short") << list(fullBytesSample).chopped(2) << json << false;
    // The bytes would read; what the answer says it is decides.
    QTest::newRow("not said to be JSON")
        << list(fullBytesSample) << QStringLiteral("text/plain") << true;
  }

  void longListsReadFromBytesAsQtJsonReadsThem() {
    QFETCH(QByteArray, body);
    QFETCH(QString, contentType);
    QFETCH(bool, readFromBytes);
    // This call sees only the body, not the content type, which is why the text/plain row expects
    // true here although its answer is judged by the type.
    QCOMPARE(BytesSample::fields().readList(body).has_value(), readFromBytes);
    compareWithQtJson<BytesSample>(body, contentType);
  }

  // A table that reads a nested record leaves the whole answer to Qt's JSON.
  void nestedRecordsAreReadThroughQtJson() {
    const QByteArray body = R"([{"id":"h","inner":)" + fullBytesSample + R"(},{"id":"i"}])";
    // The body is valid JSON and fits the table, so an empty result here can only mean that the
    // table declines it.
    QVERIFY(!BytesHolder::fields().readList(body));
    compareWithQtJson<BytesHolder>(body, QStringLiteral("application/json"));
    // Two equal failures would satisfy the comparison above, so the count shows that the records
    // were really read.
    QCOMPARE(
        readListAnswer<BytesHolder>(jsonAnswerOf(body, QStringLiteral("application/json"))).size(),
        2);
  }

  void objectAnswer_data() {
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("failure");

    QTest::newRow("object") << QJsonValue(QJsonObject{{"name", "a"}}) << QString();
    // Undefined stands for no value at all and Null for a JSON null. Both must be reported as an
    // empty answer.
    QTest::newRow("no body") << QJsonValue(QJsonValue::Undefined) << "answer: is empty";
    QTest::newRow("empty JSON body") << QJsonValue(QJsonValue::Null) << "answer: is empty";
    QTest::newRow("list") << QJsonValue(QJsonArray{}) << "answer: must be an object, not a list";
    QTest::newRow("text answer") << QJsonValue(QStringLiteral("ok"))
                                 << "answer: must be an object, not a text";
  }

  void objectAnswer() {
    QFETCH(QJsonValue, body);
    QFETCH(QString, failure);
    try {
      // An exception from readObject leaves the macro and lands in the catch below, so rows with a
      // failure do not get as far as the comparison.
      QCOMPARE(readObject<Item>(body).name, QStringLiteral("a"));
      QVERIFY2(failure.isEmpty(), "the read did not fail");
    } catch (const FormatError &error) {
      QVERIFY2(!failure.isEmpty(), error.what());
      QVERIFY2(error.message().startsWith(failure), error.what());
    }
  }
};

QTEST_GUILESS_MAIN(TestJsonAnswer)
#include "test_json_answer.moc"

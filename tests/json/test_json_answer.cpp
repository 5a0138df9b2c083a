#include "core/json/json_answer.h"
#include "core/json/json_reader.h"
#include "support/test_waits.h"

namespace {

struct Item {
  QString name;
  static Item fromJson(const QJsonObject &json) {
    const JsonReader r(json, "Item");
    return {r.requiredString("name")};
  }
};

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
      for (const Item &item : readList<Item>(parseJsonBody(body))) {
        read.append(item.name);
      }
      QVERIFY2(failure.isEmpty(), "the read did not fail");
      QCOMPARE(read, names);
    } catch (const FormatError &error) {
      QVERIFY2(!failure.isEmpty(), error.what());
      QVERIFY2(error.message().startsWith(failure), error.what());
    }
  }

  void objectAnswer_data() {
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("failure");

    QTest::newRow("object") << QJsonValue(QJsonObject{{"name", "a"}}) << QString();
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

// One record of a loaded list as an async value of its own, in every state of the list.
#include "core/state/record_of.h"
#include "support/test_waits.h"

#include <stdexcept>

namespace {

struct Named {
  QString id;
  QString name;
};

using Names = QList<Named>;

// The two records every list-bearing case is built on: id "a" is Ana and id "b" is Beto, so "z" is
// an id that is in no list.
AsyncValue<Names> loadedNames() {
  return AsyncValue<Names>::data({{QStringLiteral("a"), QStringLiteral("Ana")},
                                  {QStringLiteral("b"), QStringLiteral("Beto")}});
}

// Makes the exception pointer directly, with no throw and catch, because a failed value is built
// from a pointer and not from an exception object.
std::exception_ptr refusal() {
  return std::make_exception_ptr(std::runtime_error("sin conexión"));
}

// What the record's value reads: its state, then the name found, "none" or "-" without data.
QString reading(const AsyncValue<std::optional<Named>> &record) {
  // The error is asked about first, so a value that has failed reads "error" whatever isLoading()
  // says.
  const QString state = record.hasError()    ? QStringLiteral("error")
                        : record.isLoading() ? QStringLiteral("loading")
                                             : QStringLiteral("data");
  // There are two levels of absence. A null pointer means the list has brought no data yet and
  // reads "-". A pointer to an empty optional means the list is there but holds no such id, and
  // reads "none".
  const std::optional<Named> *found = record.valueOrNull();
  return state + QLatin1Char(' ') +
         (!found   ? QStringLiteral("-")
          : *found ? (*found)->name
                   : QStringLiteral("none"));
}

} // namespace

class RecordOfTest : public QObject {
  Q_OBJECT

private slots:
  void followsTheList_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first load") << "loading"
                                << "a"
                                << "loading -";
    QTest::newRow("first load failed") << "failed"
                                       << "a"
                                       << "error -";
    QTest::newRow("found") << "loaded"
                           << "b"
                           << "data Beto";
    QTest::newRow("not in the list") << "loaded"
                                     << "z"
                                     << "data none";
    // The last two rows are the ones where state and data differ: the record found in the earlier
    // list stays readable beside the new state.
    QTest::newRow("reloading keeps it") << "reloading"
                                        << "a"
                                        << "loading Ana";
    QTest::newRow("a failed reload keeps it") << "reload failed"
                                              << "a"
                                              << "error Ana";
  }
  void followsTheList() {
    QFETCH(QString, state);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    // The "loading" row matches no branch below and keeps this starting value, as would a misspelt
    // state name.
    AsyncValue<Names> list = AsyncValue<Names>::loading();
    if (state == u"failed") {
      list = AsyncValue<Names>::failure(refusal());
    } else if (state == u"loaded") {
      list = loadedNames();
    } else if (state == u"reloading") {
      // withPrevious() lays the old list under the new state, so id "a" reads "loading Ana" and
      // not "loading -".
      list = AsyncValue<Names>::loading().withPrevious(loadedNames());
    } else if (state == u"reload failed") {
      list = AsyncValue<Names>::failure(refusal()).withPrevious(loadedNames());
    }
    QCOMPARE(reading(recordOf(list, id)), expected);
  }

  void findsInAPlainList() {
    // The list is copied into a local because the temporary async value is gone at the end of this
    // statement, while the lookups below still need the records.
    const Names names = *loadedNames().valueOrNull();
    const Named *found = recordIn(names, QStringLiteral("b"));
    QVERIFY(found);
    QCOMPARE(found->name, QStringLiteral("Beto"));
    // For a plain list there is no state to report, so an unknown id is just a null pointer.
    QVERIFY(!recordIn(names, QStringLiteral("z")));
  }
};

QTEST_MAIN(RecordOfTest)
#include "record_of_test.moc"

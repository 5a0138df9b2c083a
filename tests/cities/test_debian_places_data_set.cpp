/*
 * Runs DebianPlacesDataSet against its default data for Argentina, then against a broken province
 * file. The data set answers through coroutine tasks, which runTask drives to a value or an
 * exception, so the tests read as plain sequential code. Province codes tie the parts together:
 * cities are checked against them, and provinceCodeForStateName has to turn free-form state names
 * into them. The platform registry and the loaded city list outlive a single test, which is why
 * both are cleared after each one.
 */
#include "core/platform/platform_registry.h"
#include "data/city_list.h"
#include "plugins/debian_places_data_set.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QSet>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// The first-level divisions of Argentina: 23 provinces and the autonomous city.
constexpr int argentineProvinceCount = 24;

// Pairs the task's value with whether the awaiting coroutine resumed on the application's thread.
// The tests start it from that thread, so false means the data set left its caller on another one.
// The task is taken by value so that it lives in the coroutine frame until it completes.
template <class T> QCoro::Task<std::pair<T, bool>> onCallingThread(QCoro::Task<T> task) {
  T value = co_await std::move(task);
  // The thread has to be read after the co_await: before it, the check would only tell where the
  // coroutine was started.
  co_return std::pair{std::move(value),
                      QThread::currentThread() == QCoreApplication::instance()->thread()};
}

} // namespace

class TestDebianPlacesDataSet : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this after each test function and each data row, also after a failed one, so a
  // registered data set or a loaded list does not leak into the next test.
  void cleanup() {
    platform::registry().reset<PlacesDataSet>();
    forgetLoadedCitiesArgentina();
  }

  void yieldsTheProvincesOfArgentina() {
    DebianPlacesDataSet dataSet;
    const auto [provinces, onUiThread] = runTask(onCallingThread(dataSet.provinces(u"AR"_qs)));
    QVERIFY(onUiThread);
    QCOMPARE(provinces.size(), argentineProvinceCount);

    // The size check alone would accept a repeated province: 24 entries of which two share a code
    // leave only 23 in this set.
    QSet<QString> codes;
    for (const PlaceProvince &province : provinces) {
      QVERIFY2(!province.name.isEmpty(), qPrintable(province.code));
      codes.insert(province.code);
    }
    QCOMPARE(codes.size(), argentineProvinceCount);
    QVERIFY(std::any_of(provinces.begin(), provinces.end(), [](const PlaceProvince &province) {
      return province.code == u"C"_qs && province.name == u"Ciudad Autónoma de Buenos Aires"_qs;
    }));
  }

  void mapsEveryCityToAnIsoProvince() {
    DebianPlacesDataSet dataSet;
    const QList<PlaceProvince> provinces = runTask(dataSet.provinces(u"AR"_qs));
    const auto [cities, onUiThread] = runTask(onCallingThread(dataSet.cities(u"AR"_qs)));
    QVERIFY(onUiThread);

    QSet<QString> codes;
    for (const PlaceProvince &province : provinces) {
      codes.insert(province.code);
    }
    // Strays are gathered instead of failing at the first one, so the failure message names them
    // all, each with the code that did not match.
    QStringList unmatched;
    QSet<QString> provincesWithCities;
    for (const PlaceCity &city : cities) {
      if (!codes.contains(city.provinceCode)) {
        unmatched.append(QStringLiteral("%1 (%2)").arg(city.name, city.provinceCode));
      }
      provincesWithCities.insert(city.provinceCode);
    }
    // Logged ahead of the checks, so the figures are there to read when one of them fails.
    qInfo().noquote() << "[Places]" << cities.size() << "Argentine cities," << unmatched.size()
                      << "without an ISO province;" << provincesWithCities.size()
                      << "provinces have cities";
    QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched.join(u", ")));
    // Debian's geonames table holds the cities of some size; a country's worth is at least
    // well over a hundred of them, spread over most provinces.
    QVERIFY2(cities.size() > 150, qPrintable(QString::number(cities.size())));
    // Leaves room for up to four of the 24 provinces to have no city in the table. The set holds
    // only known codes here, since a stray one has already failed the test.
    QVERIFY(provincesWithCities.size() >= 20);
  }

  void buildsTheOfferedListFromTheRealData() {
    // loadCitiesArgentina takes no argument, so the data set has to be in the registry before the
    // call.
    platform::registry().set<PlacesDataSet>(std::make_shared<DebianPlacesDataSet>());
    const CityList list = runTask(loadCitiesArgentina());
    DebianPlacesDataSet dataSet;
    // List entries carry the province's name and not its code, hence a set of names to compare
    // with.
    QSet<QString> provinceNames;
    for (const PlaceProvince &province : runTask(dataSet.provinces(u"AR"_qs))) {
      provinceNames.insert(province.name);
    }
    for (const CityEntry &entry : *list) {
      QVERIFY2(provinceNames.contains(entry.province), qPrintable(entry.name));
    }
    // Counts instead of asking for presence, so a city listed twice under its province fails as
    // well.
    QCOMPARE(list->count(CityEntry{u"Neuquén"_qs, u"Neuquén"_qs}), 1);
    QVERIFY(list->contains(CityEntry{u"Buenos Aires"_qs, u"Ciudad Autónoma de Buenos Aires"_qs}));
    QVERIFY(list->contains(CityEntry{u"Córdoba"_qs, u"Córdoba"_qs}));
  }

  void matchesGeonamesProvinceNames_data() {
    QTest::addColumn<QString>("stateName");
    QTest::addColumn<QString>("code");
    QTest::newRow("federal district") << u"Buenos Aires F.D."_qs << u"C"_qs;
    QTest::newRow("capital federal") << u"Capital Federal"_qs << u"C"_qs;
    // The bare name means the province, B, while the same words followed by "F.D." mean the city,
    // C. A match that drops suffixes too eagerly would mix up the two.
    QTest::newRow("province of the same name as the city") << u"Buenos Aires"_qs << u"B"_qs;
    QTest::newRow("suffix, no accent") << u"Cordoba Province"_qs << u"X"_qs;
    QTest::newRow("suffix, accent") << u"Neuquén Province"_qs << u"Q"_qs;
    QTest::newRow("spanish prefix") << u"Provincia de Río Negro"_qs << u"R"_qs;
    QTest::newRow("long name of tierra del fuego")
        << u"Tierra del Fuego, Antártida e Islas del Atlántico Sur"_qs << u"V"_qs;
    QTest::newRow("tierra del fuego") << u"Tierra del Fuego Province"_qs << u"V"_qs;
    QTest::newRow("santiago del estero") << u"Santiago del Estero Province"_qs << u"G"_qs;
    QTest::newRow("upper case") << u"SANTA FE"_qs << u"S"_qs;
    // No match is an empty code, not an error. QString compares null and empty as equal, so either
    // form passes.
    QTest::newRow("no such province") << u"Montevideo"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
  }

  void matchesGeonamesProvinceNames() {
    QFETCH(QString, stateName);
    QFETCH(QString, code);
    // Read once, on the first row, and shared by the rest. The data set is a local of the lambda,
    // which is fine because runTask returns only after the task has finished with it.
    static const QList<PlaceProvince> provinces = [] {
      DebianPlacesDataSet dataSet;
      return runTask(dataSet.provinces(u"AR"_qs));
    }();
    QCOMPARE(provinceCodeForStateName(stateName, provinces), code);
  }

  void unreadableProvinceListFails_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << QByteArray() << false;
    // JSON cut off inside the array, so parsing itself fails; the next row parses well but lacks
    // the "3166-2" key.
    QTest::newRow("not json") << QByteArray("{\"3166-2\": [") << true;
    QTest::newRow("no list") << QByteArray("{\"3166-1\": []}") << true;
  }

  void unreadableProvinceListFails() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(contents);
    // Closing flushes the contents, which the data set then reads by path. The file stays on disk
    // until the QTemporaryFile goes out of scope.
    file.close();
    const QString path = exists ? file.fileName() : file.fileName() + u".missing"_qs;

    DebianPlacesDataSet dataSet(path);
    // The data set is built outside the macro, so the exception has to come from running the task
    // and not from the constructor. Cities are expected to fail too, as a broken province list
    // leaves nothing to map them to.
    QVERIFY_THROWS_EXCEPTION(PlacesDataSetError, runTask(dataSet.provinces(u"AR"_qs)));
    QVERIFY_THROWS_EXCEPTION(PlacesDataSetError, runTask(dataSet.cities(u"AR"_qs)));
  }
};

QTEST_GUILESS_MAIN(TestDebianPlacesDataSet)
#include "test_debian_places_data_set.moc"

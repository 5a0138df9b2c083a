/*
 * Checks GeonamesPlacesDataSet in two ways: with its default data, where the provinces and cities
 * of Argentina must agree with each other and feed the offered city list, and with small JSON
 * files written on the spot, where the provinces and the cities must fail independently. Tasks are
 * run to completion by runTask, which also lets their exceptions reach the test. One test
 * registers a data set in the platform registry, and the cleanup after each test removes it
 * together with the loaded list.
 */
#include "core/platform/platform_registry.h"
#include "data/city_list.h"
#include "plugins/geonames_places_data_set.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// The first-level divisions of Argentina: 23 provinces and the autonomous city.
constexpr int argentineProvinceCount = 24;

// Awaits the task and notes which thread the coroutine continues on. True means the value came
// back on the application's thread, even if the work was done elsewhere.
template <class T> QCoro::Task<std::pair<T, bool>> onCallingThread(QCoro::Task<T> task) {
  T value = co_await std::move(task);
  co_return std::pair{std::move(value),
                      QThread::currentThread() == QCoreApplication::instance()->thread()};
}

} // namespace

class TestGeonamesPlacesDataSet : public QObject {
  Q_OBJECT

private slots:
  // Undoes what buildsTheOfferedListFromTheShippedData leaves in process-wide state, whether or
  // not that test passed.
  void cleanup() {
    platform::registry().reset<PlacesDataSet>();
    forgetLoadedCitiesArgentina();
  }

  void yieldsTheProvincesOfArgentina() {
    GeonamesPlacesDataSet dataSet;
    const auto [provinces, onUiThread] = runTask(onCallingThread(dataSet.provinces(u"AR"_qs)));
    QVERIFY(onUiThread);
    QCOMPARE(provinces.size(), argentineProvinceCount);

    QSet<QString> codes;
    for (const PlaceProvince &province : provinces) {
      QVERIFY2(!province.name.isEmpty(), qPrintable(province.code));
      codes.insert(province.code);
    }
    // Compares distinct codes, so 24 entries with a duplicate among them do not pass.
    QCOMPARE(codes.size(), argentineProvinceCount);
    QVERIFY(std::any_of(provinces.begin(), provinces.end(), [](const PlaceProvince &province) {
      return province.code == u"C"_qs && province.name == u"Ciudad Autónoma de Buenos Aires"_qs;
    }));
  }

  void putsEveryPlaceUnderAnIsoProvince() {
    GeonamesPlacesDataSet dataSet;
    const QList<PlaceProvince> provinces = runTask(dataSet.provinces(u"AR"_qs));
    const auto [cities, onUiThread] = runTask(onCallingThread(dataSet.cities(u"AR"_qs)));
    QVERIFY(onUiThread);

    QSet<QString> codes;
    for (const PlaceProvince &province : provinces) {
      codes.insert(province.code);
    }
    // Collected in full before the check, so a failure shows the whole list of misplaced cities as
    // "name (code)".
    QStringList unmatched;
    QSet<QString> provincesWithCities;
    for (const PlaceCity &city : cities) {
      if (!codes.contains(city.provinceCode)) {
        unmatched.append(QStringLiteral("%1 (%2)").arg(city.name, city.provinceCode));
      }
      provincesWithCities.insert(city.provinceCode);
    }
    QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched.join(u", ")));
    // Every place of 1,000 or more inhabitants, in every province.
    QVERIFY2(cities.size() > 1000, qPrintable(QString::number(cities.size())));
    // With no unmatched city left, the codes gathered are a subset of the 24 known ones, so an
    // equal count means that no province is without a city.
    QCOMPARE(provincesWithCities.size(), argentineProvinceCount);
  }

  void buildsTheOfferedListFromTheShippedData() {
    // Registration comes first because loadCitiesArgentina is given no data set. The instance
    // created below is a separate one, used only to learn the valid province names.
    platform::registry().set<PlacesDataSet>(std::make_shared<GeonamesPlacesDataSet>());
    const CityList list = runTask(loadCitiesArgentina());
    GeonamesPlacesDataSet dataSet;
    QSet<QString> provinceNames;
    for (const PlaceProvince &province : runTask(dataSet.provinces(u"AR"_qs))) {
      provinceNames.insert(province.name);
    }
    for (const CityEntry &entry : *list) {
      QVERIFY2(provinceNames.contains(entry.province), qPrintable(entry.name));
    }
    // Exactly one entry: a duplicate of the same city and province would give 2 and fail.
    QCOMPARE(list->count(CityEntry{u"Neuquén"_qs, u"Neuquén"_qs}), 1);
    QVERIFY(list->contains(CityEntry{u"Buenos Aires"_qs, u"Ciudad Autónoma de Buenos Aires"_qs}));
    QVERIFY(list->contains(CityEntry{u"Córdoba"_qs, u"Córdoba"_qs}));
  }

  // A country absent from the data is an ordinary empty answer for both lists, unlike an
  // unreadable file, which throws.
  void countryWithoutDataHasNoPlaces() {
    GeonamesPlacesDataSet dataSet;
    QVERIFY(runTask(dataSet.provinces(u"UY"_qs)).isEmpty());
    QVERIFY(runTask(dataSet.cities(u"UY"_qs)).isEmpty());
  }

  // Each list fails on its own faults only.
  void unreadableFileFails_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("provincesFail");
    QTest::addColumn<bool>("citiesFail");
    QTest::newRow("missing file") << QByteArray() << false << true << true;
    QTest::newRow("not json") << QByteArray(R"({"AR": {"provinces": [)") << true << true << true;
    // Valid JSON with the wrong shape: "provinces" is an object where a list is expected and
    // "cities" is absent, so each list has a fault of its own.
    QTest::newRow("no lists") << QByteArray(R"({"AR": {"provinces": {}}})") << true << true << true;
    // The only province lacks its name, yet the city still loads: reading cities does not depend
    // on the province list being sound.
    QTest::newRow("province without a name")
        << QByteArray(R"({"AR": {"provinces": [{"code": "B"}], "cities": [["Pinamar", "B"]]}})")
        << true << true << false;
    // The reverse case: the city's array stops after the name, with no province code, while the
    // provinces stay readable.
    QTest::newRow("city without a province")
        << QByteArray(R"({"AR": {"provinces": [{"code": "B", "name": "Buenos Aires"}],)"
                      R"( "cities": [["Pinamar"]]}})")
        << true << false << true;
  }

  void unreadableFileFails() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    QFETCH(bool, provincesFail);
    QFETCH(bool, citiesFail);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(contents);
    file.close();
    // Appending to the name of the file just created gives a path where nothing was written.
    const QString path = exists ? file.fileName() : file.fileName() + u".missing"_qs;

    GeonamesPlacesDataSet dataSet(path);
    // Both lists are asked of the same object, provinces first, so a failure there must not spill
    // over into the cities.
    if (provincesFail) {
      QVERIFY_THROWS_EXCEPTION(PlacesDataSetError, runTask(dataSet.provinces(u"AR"_qs)));
    } else {
      // One is the number of provinces written in the row where only the cities fail.
      QCOMPARE(runTask(dataSet.provinces(u"AR"_qs)).size(), 1);
    }
    if (citiesFail) {
      QVERIFY_THROWS_EXCEPTION(PlacesDataSetError, runTask(dataSet.cities(u"AR"_qs)));
    } else {
      QCOMPARE(runTask(dataSet.cities(u"AR"_qs)).size(), 1);
    }
  }
};

// No widgets are needed, but a QCoreApplication is: onCallingThread asks its instance for the
// thread.
QTEST_GUILESS_MAIN(TestGeonamesPlacesDataSet)
#include "test_geonames_places_data_set.moc"

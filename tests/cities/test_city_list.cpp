/*
 * Checks how the list of Argentine cities is normalised, built, loaded, kept and filtered.
 * Normalising and building are plain functions fed from tables of rows. Loading takes its data set
 * from the platform registry, where init() puts a fake that can be told to hold or fail and that
 * counts its calls. The loaded list is kept outside the test object, so it is forgotten before and
 * after each test; otherwise one test would see the list of another. The model tests load that
 * list, hand it to the model and set a query that is already normalised.
 */
#include "core/platform/platform_registry.h"
#include "data/city_list.h"
#include "data/city_list_model.h"
#include "data/city_search.h"
#include "support/fake_places_data_set.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QAbstractItemModelTester>
#include <QCoroTask>

#include <memory>

// Lets these types travel through the columns of test data, which Qt Test stores and fetches by
// meta type.
Q_DECLARE_METATYPE(PlaceCity)
Q_DECLARE_METATYPE(CityEntry)

namespace {

using Entries = QList<CityEntry>;

// Reads the rows through the model's roles, as a view would, so the result is what passes the
// filter and not the whole list behind it.
Entries modelEntries(const CityListModel &model) {
  Entries entries;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row);
    entries.append({index.data(Qt::DisplayRole).toString(),
                    index.data(CityListModel::ProvinceRole).toString()});
  }
  return entries;
}

QStringList names(const Entries &entries) {
  QStringList result;
  for (const CityEntry &entry : entries) {
    result.append(entry.name);
  }
  return result;
}

} // namespace

class TestCityList : public QObject {
  Q_OBJECT

private slots:
  void init() {
    dataSet_ = std::make_shared<FakePlacesDataSet>();
    makeSmallArgentina(dataSet_.get());
    // The registry and the test share the fake, so a test can still switch its flags and read its
    // counts after it is registered.
    platform::registry().set<PlacesDataSet>(dataSet_);
    forgetLoadedCitiesArgentina();
  }

  void cleanup() {
    platform::registry().reset<PlacesDataSet>();
    forgetLoadedCitiesArgentina();
  }

  void normalizesForSearch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("capitals and accent") << u"NEUQUÉN"_qs << u"neuquen"_qs;
    QTest::newRow("spaces around") << u"  Neuquén "_qs << u"neuquen"_qs;
    // Only the spaces at the ends are cut. Two spaces between words stay two, so they do not match
    // a name written with one.
    QTest::newRow("spaces inside are kept") << u"Villa  Gesell"_qs << u"villa  gesell"_qs;
    QTest::newRow("only spaces") << u"   "_qs << QString();
    QTest::newRow("every listed lower-case letter")
        << u"àáâãäåèéêëìíîïòóôõöùúûüñç"_qs << u"aaaaaaeeeeiiiiooooouuuunc"_qs;
    QTest::newRow("every listed capital")
        << u"ÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÑÇ"_qs << u"aaaaaaeeeeiiiiooooouuuunc"_qs;
    // "Ø" is lower-cased but not turned into "o", and "ý" keeps its accent: letters outside the
    // listed ones lose only their capitals.
    QTest::newRow("letters outside the list stay") << u"Øresund ý"_qs << u"øresund ý"_qs;
  }

  void normalizesForSearch() {
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    QCOMPARE(normalizeForSearch(text), normalized);
  }

  void buildsTheList_data() {
    QTest::addColumn<QList<PlaceCity>>("cities");
    QTest::addColumn<Entries>("expected");
    // The entry built into the program. It stands in each expected list below, also where the
    // given cities lack it.
    const CityEntry neuquen{u"Neuquén"_qs, u"Neuquén"_qs};

    QTest::newRow("province names from codes, built-in entry added, sorted")
        << QList<PlaceCity>{{u"Zárate"_qs, u"B"_qs}, {u"Bahía Blanca"_qs, u"B"_qs}}
        << Entries{{u"Bahía Blanca"_qs, u"Buenos Aires"_qs},
                   neuquen,
                   {u"Zárate"_qs, u"Buenos Aires"_qs}};
    QTest::newRow("built-in entry already there is not repeated")
        << QList<PlaceCity>{{u"Neuquén"_qs, u"Q"_qs}, {u"Zapala"_qs, u"Q"_qs}}
        << Entries{neuquen, {u"Zapala"_qs, u"Neuquén"_qs}};
    // The comparison with the built-in entry is exact, so "Neuquén " does not replace it. The
    // shorter name sorts first, being the beginning of the longer one.
    QTest::newRow("a name that differs in its spaces is another city")
        << QList<PlaceCity>{{u"Neuquén "_qs, u"Q"_qs}}
        << Entries{neuquen, {u"Neuquén "_qs, u"Neuquén"_qs}};
    QTest::newRow("unknown province code stands as the province")
        << QList<PlaceCity>{{u"Ushuaia"_qs, u"V"_qs}} << Entries{neuquen, {u"Ushuaia"_qs, u"V"_qs}};
    // Only the built-in entry is checked against what is there; equal cities from the data set
    // both stay.
    QTest::newRow("repeats are kept")
        << QList<PlaceCity>{{u"Colón"_qs, u"B"_qs}, {u"Colón"_qs, u"B"_qs}}
        << Entries{{u"Colón"_qs, u"Buenos Aires"_qs}, {u"Colón"_qs, u"Buenos Aires"_qs}, neuquen};
    // Lower-cased code units: "á" (U+00E1) comes after every plain letter.
    QTest::newRow("sorted by lower-cased code units")
        << QList<PlaceCity>{{u"Ávila"_qs, u"B"_qs}, {u"zapala"_qs, u"Q"_qs}, {u"Azul"_qs, u"B"_qs}}
        << Entries{{u"Azul"_qs, u"Buenos Aires"_qs},
                   neuquen,
                   {u"zapala"_qs, u"Neuquén"_qs},
                   {u"Ávila"_qs, u"Buenos Aires"_qs}};
  }

  void buildsTheList() {
    QFETCH(QList<PlaceCity>, cities);
    QFETCH(Entries, expected);
    const QList<PlaceProvince> provinces{{u"Buenos Aires"_qs, u"B"_qs}, {u"Neuquén"_qs, u"Q"_qs}};
    QCOMPARE(buildCityList(provinces, cities), expected);
  }

  // Name and province must both match for the built-in entry to count as present. A Neuquén in
  // Buenos Aires does not, so the list ends up with two.
  void builtInEntryNeedsTheSameProvince() {
    const QList<PlaceProvince> provinces{{u"Buenos Aires"_qs, u"B"_qs}, {u"Neuquén"_qs, u"Q"_qs}};
    const Entries list = buildCityList(provinces, {{u"Neuquén"_qs, u"B"_qs}});
    QCOMPARE(list.size(), 2);
    QVERIFY(list.contains(CityEntry{u"Neuquén"_qs, u"Buenos Aires"_qs}));
    QVERIFY(list.contains(CityEntry{u"Neuquén"_qs, u"Neuquén"_qs}));
  }

  void asksTheDataSetForArgentina() {
    const CityList list = runTask(loadCitiesArgentina());
    QVERIFY(list);
    // One question is for the provinces and one for the cities, both with the same country code.
    QCOMPARE(dataSet_->askedCountries, (QStringList{u"AR"_qs, u"AR"_qs}));
    // Equal sizes also show that the built-in entry was not added a second time: the fake's cities
    // already contain it.
    QCOMPARE(list->size(), dataSet_->cityList.size());
  }

  void keepsTheFirstListForLaterCalls() {
    const CityList first = runTask(loadCitiesArgentina());
    const CityList second = runTask(loadCitiesArgentina());
    // Compares the pointers: the second call returns the same list object, not an equal copy.
    QCOMPARE(second.get(), first.get());
    QCOMPARE(dataSet_->provinceCalls, 1);
    QCOMPARE(dataSet_->cityCalls, 1);
  }

  void failureKeepsNothingAndTheNextCallRetries() {
    dataSet_->failing = true;
    QVERIFY_THROWS_EXCEPTION(PlacesDataSetError, runTask(loadCitiesArgentina()));

    dataSet_->failing = false;
    const CityList list = runTask(loadCitiesArgentina());
    QVERIFY(list);
    QVERIFY(!list->isEmpty());
    // The failed load counts as one call and the retry as the other, so the failure was not
    // remembered as a result.
    QCOMPARE(dataSet_->provinceCalls, 2);
  }

  // Two loads started while the data set holds its answers do not join: each asks for itself and
  // ends with a list of its own, equal in content. The later one to finish replaces the kept list,
  // and a third call gets that very object without asking again.
  void overlappingBuildsEachBuildAndTheLastOneIsKept() {
    dataSet_->holding = true;
    QList<CityList> finished;
    const auto record = [&finished](const CityList &list) { finished.append(list); };
    QCoro::connect(loadCitiesArgentina(), dataSet_.get(), record);
    QCoro::connect(loadCitiesArgentina(), dataSet_.get(), record);
    QCOMPARE(dataSet_->provinceCalls, 2);

    dataSet_->release();
    QTRY_COMPARE(finished.size(), 2);
    QVERIFY(finished.at(0) != finished.at(1));
    QCOMPARE(*finished.at(0), *finished.at(1));

    const CityList kept = runTask(loadCitiesArgentina());
    QCOMPARE(kept.get(), finished.last().get());
    QCOMPARE(dataSet_->provinceCalls, 2);
  }

  void missingDataSetFailsTheCall() {
    // Undoes what init() registered. The error is a std::logic_error, as for a mistake in the
    // program's setup, and not the PlacesDataSetError of a failed load.
    platform::registry().reset<PlacesDataSet>();
    QVERIFY_THROWS_EXCEPTION(std::logic_error, runTask(loadCitiesArgentina()));
  }

  void modelFilters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // Zapala has no "neuquen" in its name; it is found through its province. In the same way Villa
    // Gesell and Zárate answer to "buenos aires" below.
    const QStringList inNeuquen{u"Neuquén"_qs, u"Zapala"_qs};
    QTest::newRow("plain") << u"neuquen"_qs << inNeuquen;
    QTest::newRow("capitals and accent") << u"NEUQUÉN"_qs << inNeuquen;
    QTest::newRow("spaces around") << u" Neuquén "_qs << inNeuquen;
    QTest::newRow("province words inside another province")
        << u"buenos aires"_qs << QStringList{u"Buenos Aires"_qs, u"Villa Gesell"_qs, u"Zárate"_qs};
    QTest::newRow("part of a name") << u"rio c"_qs << QStringList{u"Río Cuarto"_qs};
    QTest::newRow("only spaces shows all")
        << u"   "_qs
        << QStringList{u"Buenos Aires"_qs, u"Córdoba"_qs, u"Neuquén"_qs, u"Río Cuarto"_qs,
                       u"Villa Gesell"_qs, u"Zapala"_qs,  u"Zárate"_qs};
    QTest::newRow("nothing matches") << u"xyz"_qs << QStringList{};
  }

  void modelFilters() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    CityListModel model;
    // Checks the model's signals and indexes on each change and reports a breach as a failure of
    // the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setList(runTask(loadCitiesArgentina()));
    model.setQuery(normalizeForSearch(typed));
    QCOMPARE(names(modelEntries(model)), expected);
  }

  void modelChangesOnlyForANewQuery() {
    CityListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setList(runTask(loadCitiesArgentina()));
    // Counted from after setList(), so that only the queries add to it.
    int resets = 0;
    connect(&model, &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });

    QVERIFY(model.setQuery(normalizeForSearch(u"neuquen"_qs)));
    // "NEUQUÉN " normalises to the "neuquen" already set, so setQuery() returns false and the
    // model is not reset; a view keeps its place.
    QVERIFY(!model.setQuery(normalizeForSearch(u"NEUQUÉN "_qs)));
    QCOMPARE(resets, 1);
    QVERIFY(model.setQuery(QString()));
    QCOMPARE(model.rowCount(), 7);
  }

private:
  std::shared_ptr<FakePlacesDataSet> dataSet_;
};

// The list and its model need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCityList)
#include "test_city_list.moc"

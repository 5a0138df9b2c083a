/*
 * Drives the city picker as a user would: the sheet over a window, its search, and the read-only
 * field that opens it. open() starts the picker and records its answer in a PickerRun, openSheet()
 * finds the sheet in the window, and waitUntilSheetIsGone() lets a test reopen with none left
 * over. The cities come from the data set in the platform registry, a fake unless a test replaces
 * it, so a test that wants it to hold or fail says so before opening. The loaded list outlives a
 * sheet and is therefore forgotten around each test.
 */
#include "core/platform/platform_registry.h"
#include "data/city_list.h"
#include "plugins/geonames_places_data_set.h"
#include "support/fake_places_data_set.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "support/typing.h"
#include "widgets/bottom_sheet.h"
#include "widgets/city_picker_field.h"
#include "widgets/city_picker_sheet.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

// Needed for the column of optional cities, where a missing city and an empty one are separate
// cases.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// What one call of showCityPicker came back with, once it did.
struct PickerRun {
  // Tells an answer without a city from no answer yet; chosen is empty in both.
  bool done = false;
  std::optional<CityEntry> chosen;
};

// The page the sheet shows; empty when it has no stack of pages.
QString shownPage(const CityPickerSheet *sheet) {
  auto *pages = sheet->findChild<QStackedWidget *>(QStringLiteral("resultsStackedWidget"));
  return pages && pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
}

// The cities the list shows, in order; none when it has no list.
QStringList shownCities(const CityPickerSheet *sheet) {
  auto *view = sheet->findChild<QListView *>(QStringLiteral("cityListView"));
  QStringList names;
  // Without a view the model is null and the loop ends before its first row. The rows come from
  // the view's own model, so a search narrows them.
  const QAbstractItemModel *model = view ? view->model() : nullptr;
  for (int row = 0; model && row < model->rowCount(); ++row) {
    names.append(model->index(row, 0).data().toString());
  }
  return names;
}

// Clicks the first row whose name is exactly the given one, accents and capitals included. A
// failed check in here returns only from this function and the calling test goes on, so the checks
// after the call matter.
void clickCity(const CityPickerSheet *sheet, const QString &name) {
  FIND_CHILD(QListView, view, sheet, "cityListView");
  const QModelIndexList found =
      view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(name));
  // A row further down lies outside the viewport, and a click at its place would miss it;
  // scrolling comes before its rectangle is read.
  view->scrollTo(found.first());
  // The viewport is what takes an item view's mouse events, and visualRect() is in its
  // coordinates.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(found.first()).center());
}

} // namespace

class TestCityPicker : public QObject {
  Q_OBJECT

private slots:
  void init() {
    dataSet_ = std::make_shared<FakePlacesDataSet>();
    makeSmallArgentina(dataSet_.get());
    platform::registry().set<PlacesDataSet>(dataSet_);
    forgetLoadedCitiesArgentina();
    window_ = std::make_unique<QWidget>();
    // The tests of the sheet's height count on these 600 pixels.
    window_->resize(800, 600);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    // The window takes a sheet still open with it, so the sheet is gone before its data set leaves
    // the registry.
    window_.reset();
    platform::registry().reset<PlacesDataSet>();
    forgetLoadedCitiesArgentina();
  }

  void sheetIsLaidOutAlongTheBottomOfTheWindow() {
    const auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    auto *shell = window_->findChild<BottomSheet *>();
    QVERIFY(shell);
    QVERIFY(shell->isAncestorOf(sheet));
    QVERIFY(shell->isAncestorOf(shell->dragHandle()));
    QTRY_COMPARE(shell->panel()->geometry().bottom(), shell->rect().bottom());
    // 85 percent of the window: 510 of 600 pixels here, and 765 of 900 after the resize below.
    QCOMPARE(shell->panel()->height(), qRound(600 * 0.85));
    QCOMPARE(shell->panel()->accessibleName(), u"Elegí la ciudad"_qs);

    FIND_CHILD(QLabel, titleLabel, sheet, "titleLabel");
    QCOMPARE(titleLabel->text(), u"Elegí la ciudad"_qs);
    FIND_CHILD(QToolButton, closeButton, sheet, "closeButton");
    QCOMPARE(closeButton->accessibleName(), u"Cerrar"_qs);
    FIND_CHILD(QLineEdit, search, sheet, "searchLineEdit");
    QCOMPARE(search->placeholderText(), u"Buscar ciudad..."_qs);
    // The search field gets the focus without a click, so typing can start as soon as the sheet is
    // open.
    QTRY_COMPARE(QApplication::focusWidget(), search);

    // The sheet keeps its share of the window as the window changes.
    window_->resize(800, 900);
    QTRY_COMPARE(shell->panel()->height(), qRound(900 * 0.85));
  }

  void showsProgressUntilTheListIsThere() {
    // Set before opening, because the sheet starts to load as it opens and the answer could
    // otherwise be there already.
    dataSet_->holding = true;
    const auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QCOMPARE(shownPage(sheet), u"loadingPage"_qs);
    FIND_CHILD(QWidget, loadingProgress, sheet, "loadingProgress");
    QVERIFY(loadingProgress->isVisible());

    dataSet_->release();
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    QCOMPARE(shownCities(sheet).size(), 7);
  }

  void listsTheBuiltInCityOnceWhenTheDataSetHasIt() {
    const auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    // The fake's Neuquén and the entry built into the program are the same city and must give one
    // row.
    QCOMPARE(shownCities(sheet).count(u"Neuquén"_qs), 1);
  }

  void searches_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    const QStringList inNeuquen{u"Neuquén"_qs, u"Zapala"_qs};
    QTest::newRow("plain letters") << u"neuquen"_qs << inNeuquen;
    QTest::newRow("capitals and accent") << u"NEUQUÉN"_qs << inNeuquen;
    QTest::newRow("spaces around") << u" Neuquén "_qs << inNeuquen;
    QTest::newRow("words of a province")
        << u"buenos aires"_qs << QStringList{u"Buenos Aires"_qs, u"Villa Gesell"_qs, u"Zárate"_qs};
    QTest::newRow("only spaces") << u"   "_qs << QStringList{u"Buenos Aires"_qs, u"Córdoba"_qs,
                                                             u"Neuquén"_qs,      u"Río Cuarto"_qs,
                                                             u"Villa Gesell"_qs, u"Zapala"_qs,
                                                             u"Zárate"_qs};
  }

  void searches() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    const auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    FIND_CHILD(QListView, cityListView, sheet, "cityListView");
    // Stays attached while the text is typed, so the change from the full list to the filtered one
    // is checked too, not only its result.
    QAbstractItemModelTester tester(cityListView->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);

    FIND_CHILD(QLineEdit, searchLineEdit, sheet, "searchLineEdit");
    type(searchLineEdit, typed);
    // This check and the next do not wait: the list has to be filtered by the time type() returns.
    QCOMPARE(shownPage(sheet), u"cityListView"_qs);
    QCOMPARE(shownCities(sheet), expected);
  }

  void searchWithoutMatchesSaysWhatWasTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("trimmed") << u"  xyz "_qs << u"Sin resultados para \"xyz\""_qs;
    // The search runs on normalised text, but the message repeats what was typed, with its
    // capitals and accents and without the spaces at the ends.
    QTest::newRow("as typed, not normalised") << u"ÑANDÚ"_qs << u"Sin resultados para \"ÑANDÚ\""_qs;
    QTest::newRow("markup stays text") << u"<b>x</b>"_qs << u"Sin resultados para \"<b>x</b>\""_qs;
  }

  void searchWithoutMatchesSaysWhatWasTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);

    FIND_CHILD(QLineEdit, searchLineEdit, sheet, "searchLineEdit");
    type(searchLineEdit, typed);
    QCOMPARE(shownPage(sheet), u"noResultsLabel"_qs);
    FIND_CHILD(QLabel, label, sheet, "noResultsLabel");
    QCOMPARE(label->text(), message);
    // Left to detect the format by itself, a QLabel would take "<b>x</b>" for rich text and show a
    // bold x without the tags.
    QCOMPARE(label->textFormat(), Qt::PlainText);
  }

  void failedLoadSaysSoAndReopeningRetries() {
    dataSet_->failing = true;
    auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"loadFailureLabel"_qs);
    FIND_CHILD(QLabel, loadFailureLabel, sheet, "loadFailureLabel");
    QCOMPARE(loadFailureLabel->text(), u"No se pudieron cargar las ciudades."_qs);
    FIND_CHILD(QToolButton, closeButton, sheet, "closeButton");
    QTest::mouseClick(closeButton, Qt::LeftButton);
    QTRY_VERIFY(run->done);
    QVERIFY(!run->chosen);
    // openSheet() returns null when it finds two sheets, so the first has to be destroyed before
    // another is opened.
    waitUntilSheetIsGone();

    dataSet_->failing = false;
    run = open();
    sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    QCOMPARE(shownCities(sheet).size(), 7);
    // The failed load and the retry. A remembered failure would leave this at 1 and the second
    // sheet without its cities.
    QCOMPARE(dataSet_->provinceCalls, 2);
  }

  void reopenedSheetShowsTheListAtOnce() {
    auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    FIND_CHILD(QLineEdit, searchLineEdit, sheet, "searchLineEdit");
    QTest::keyClick(searchLineEdit, Qt::Key_Escape);
    QTRY_VERIFY(run->done);
    waitUntilSheetIsGone();

    run = open();
    sheet = openSheet();
    QVERIFY(sheet);
    // Checked without waiting: the list is already kept, so the second sheet must not start on the
    // loading page. The counts below confirm that nothing was asked again.
    QCOMPARE(shownPage(sheet), u"cityListView"_qs);
    QCOMPARE(dataSet_->provinceCalls, 1);
    QCOMPARE(dataSet_->cityCalls, 1);
  }

  void choosingACityAnswersWithIt() {
    const auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    FIND_CHILD(QLineEdit, searchLineEdit, sheet, "searchLineEdit");
    type(searchLineEdit, u"zap"_qs);
    clickCity(sheet, u"Zapala"_qs);

    QTRY_VERIFY(run->done);
    // The answer carries the province too, which tells cities of the same name apart.
    QCOMPARE(run->chosen, (CityEntry{u"Zapala"_qs, u"Neuquén"_qs}));
    waitUntilSheetIsGone();
  }

  // Towns of a few thousand people, in the list that the program ships.
  void findsTownsOfTheShippedData_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("province");
    QTest::newRow("Pinamar") << u"pinamar"_qs << u"Pinamar"_qs << u"Buenos Aires"_qs;
    QTest::newRow("Godoy Cruz") << u"godoy cruz"_qs << u"Godoy Cruz"_qs << u"Mendoza"_qs;
    QTest::newRow("Villa La Angostura")
        << u"angostura"_qs << u"Villa La Angostura"_qs << u"Neuquén"_qs;
  }

  void findsTownsOfTheShippedData() {
    QFETCH(QString, typed);
    QFETCH(QString, city);
    QFETCH(QString, province);
    // Takes the place of the fake from init(), and has to do so before the sheet opens and loads.
    platform::registry().set<PlacesDataSet>(std::make_shared<GeonamesPlacesDataSet>());
    const auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    FIND_CHILD(QLineEdit, searchLineEdit, sheet, "searchLineEdit");
    type(searchLineEdit, typed);
    // The typed text must match this one town only. Another town of the shipped data with the same
    // words in its name or province would make the row fail.
    QCOMPARE(shownCities(sheet), QStringList{city});
    clickCity(sheet, city);

    QTRY_VERIFY(run->done);
    QCOMPARE(run->chosen, (CityEntry{city, province}));
    waitUntilSheetIsGone();
  }

  void closingWithoutAChoiceAnswersNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << u"close"_qs;
    QTest::newRow("escape key") << u"escape"_qs;
    QTest::newRow("window closed under it") << u"window"_qs;
  }

  void closingWithoutAChoiceAnswersNothing() {
    QFETCH(QString, how);
    const auto run = open();
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    if (how == u"close") {
      FIND_CHILD(QToolButton, closeButton, sheet, "closeButton");
      QTest::mouseClick(closeButton, Qt::LeftButton);
    } else if (how == u"escape") {
      FIND_CHILD(QLineEdit, searchLineEdit, sheet, "searchLineEdit");
      QTest::keyClick(searchLineEdit, Qt::Key_Escape);
    } else {
      // Destroys the sheet together with its window, without it having been closed. The caller
      // must still get an empty answer, or it would wait forever.
      window_.reset();
    }
    // Only the answer is waited for. waitUntilSheetIsGone() cannot be used here, since it looks
    // into the window and one of the rows has destroyed it.
    QTRY_VERIFY(run->done);
    QVERIFY(!run->chosen);
  }

  void fieldShowsTheCityOrTheHint_data() {
    QTest::addColumn<std::optional<QString>>("city");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("empty");
    QTest::newRow("missing") << std::optional<QString>() << u"Seleccionar ciudad"_qs << true;
    QTest::newRow("empty") << std::optional<QString>(u""_qs) << u"Seleccionar ciudad"_qs << true;
    // Spaces alone count as no city and give the hint, while " Villa Gesell" below keeps its
    // leading space: the text is judged trimmed but shown as given.
    QTest::newRow("spaces") << std::optional<QString>(u"   "_qs) << u"Seleccionar ciudad"_qs
                            << true;
    QTest::newRow("a city") << std::optional<QString>(u"Neuquén"_qs) << u"Neuquén"_qs << false;
    QTest::newRow("as given") << std::optional<QString>(u" Villa Gesell"_qs) << u" Villa Gesell"_qs
                              << false;
  }

  void fieldShowsTheCityOrTheHint() {
    QFETCH(std::optional<QString>, city);
    QFETCH(QString, shown);
    QFETCH(bool, empty);
    // On the stack with the window as parent: it is destroyed when the test function ends, before
    // cleanup() destroys the window, and so is not deleted twice.
    CityPickerField field(city, {}, window_.get());
    FIND_CHILD(QLabel, cityLabel, (&field), "cityLabel");
    QCOMPARE(cityLabel->text(), u"Ciudad"_qs);
    FIND_CHILD(QLineEdit, input, (&field), "cityLineEdit");
    // What a person sees in the field: its text, or the hint when there is none.
    QCOMPARE(input->displayText().isEmpty() ? input->placeholderText() : input->displayText(),
             shown);
    QCOMPARE(field.isEmpty(), empty);
    QCOMPARE(input->accessibleName(), u"Ciudad"_qs);
    // Nothing can be typed, so a city gets in only through the picker or the constructor.
    QVERIFY(input->isReadOnly());
  }

  void fieldPassesOnTheChosenCityName() {
    QStringList changes;
    auto *field = new CityPickerField(
        std::nullopt, [&changes](const QString &name) { changes.append(name); }, window_.get());
    field->show();
    FIND_CHILD(QLineEdit, cityLineEdit, field, "cityLineEdit");
    QTest::mouseClick(cityLineEdit, Qt::LeftButton);
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);
    clickCity(sheet, u"Zárate"_qs);

    QTRY_COMPARE(changes, QStringList{u"Zárate"_qs});
    // The field shows the new city by itself; the callback here only records the name and sets
    // nothing.
    QCOMPARE(cityLineEdit->text(), u"Zárate"_qs);
  }

  void fieldClosedBeforeTheChoiceCallsNothing() {
    int changes = 0;
    // The field gets a page of its own, so that it can be deleted while the window and the sheet
    // in it stay.
    auto *page = new QWidget(window_.get());
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new CityPickerField(
        std::nullopt, [&changes](const QString &) { ++changes; }, page));
    page->show();
    // Opens the picker from the keyboard; the test before this one does it with a click.
    QTest::keyClick(page->findChild<QLineEdit *>(u"cityLineEdit"_qs), Qt::Key_Space);
    CityPickerSheet *sheet = openSheet();
    QVERIFY(sheet);
    QTRY_COMPARE(shownPage(sheet), u"cityListView"_qs);

    delete page;
    // The sheet outlives the field and still takes a choice. Its answer then has nowhere to go and
    // must not reach the callback of the deleted field.
    clickCity(sheet, u"Zapala"_qs);
    waitUntilSheetIsGone();
    QCOMPARE(changes, 0);
  }

private:
  // The callback holds its own reference to the run, so an answer that comes after the test has
  // returned or moved on to another run still writes to a live object. It is tied to the test
  // object and not to the window, so it arrives even when the window is destroyed.
  std::shared_ptr<PickerRun> open() {
    auto run = std::make_shared<PickerRun>();
    QCoro::connect(showCityPicker(window_.get()), this,
                   [run](const std::optional<CityEntry> &chosen) {
                     run->chosen = chosen;
                     run->done = true;
                   });
    return run;
  }

  // The sheet exists as soon as it is asked for: nothing to wait for.
  CityPickerSheet *openSheet() const {
    const QList<CityPickerSheet *> sheets = window_->findChildren<CityPickerSheet *>();
    // Null for none and also for more than one, so a test cannot go on with a leftover sheet by
    // mistake.
    return sheets.size() == 1 ? sheets.first() : nullptr;
  }

  // Runs the event loop until the window has no sheet left. On a timeout the check returns only
  // from this function, with the failure recorded.
  void waitUntilSheetIsGone() const {
    QTRY_VERIFY(window_->findChildren<CityPickerSheet *>().isEmpty());
  }

  std::shared_ptr<FakePlacesDataSet> dataSet_;
  std::unique_ptr<QWidget> window_;
};

// Real widgets, focus and clicks need a full QApplication, which this macro creates.
QTEST_MAIN(TestCityPicker)
#include "test_city_picker.moc"

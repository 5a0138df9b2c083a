/*
 * Drives AsyncContent through loading, data, empty and failure, and checks which face is visible,
 * what it says and whether retry works. Most tests hand it AsyncValue objects directly; the last
 * one lets a provider produce them, with courtNames holding each answer back until the test gives
 * it. Shown is a screen with the default faces, and Sized is one with its own words, object names
 * and size. Faces are found by object name under the content, so those names are part of what is
 * tested. The shared courtNames is reset after each test.
 */
#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "state/pending_answers.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/circular_progress.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

namespace {

using Names = QStringList;

AsyncValue<Names> data(Names names) {
  return AsyncValue<Names>::data(std::move(names));
}
// The message matters: the tests look for it in errorText(), in the labels and in the tooltips.
AsyncValue<Names> failed() {
  return AsyncValue<Names>::failure(
      std::make_exception_ptr(std::runtime_error("Sin conexión con el servicio")));
}

// A list of names shown through AsyncContent, as a screen would.
struct Shown {
  // Declared first because members are initialised in order and content takes its address as
  // parent. The window also owns the content and the label inside it, so they are deleted with it.
  QWidget window;
  QLabel *names = new QLabel();
  AsyncContent *content = new AsyncContent(
      names,
      AsyncContentEmpty{QStringLiteral("sports_tennis"), QStringLiteral("Sin canchas"),
                        QStringLiteral("Cargá la primera cancha.")},
      &window);
  int retries = 0;

  Shown() {
    names->setObjectName(QStringLiteral("namesLabel"));
    // The callback keeps this, so a Shown has to stay where it was built; its QWidget member
    // already forbids copying.
    content->setOnRetry([this] { ++retries; });
    window.resize(480, 400);
    content->resize(480, 400);
    window.show();
  }
  // Passes the two things AsyncContent cannot know about a list of names: how to write it into the
  // label, and when an answer counts as empty and gets the empty face.
  void render(const AsyncValue<Names> &value) {
    content->render(
        value, [this](const Names &list) { names->setText(list.join(QLatin1Char(','))); },
        [](const Names &list) { return list.isEmpty(); });
  }
  // A child that does not exist counts as not visible, so an expected false passes both for a
  // hidden widget and for one not made yet. isVisible() also needs every ancestor shown, which is
  // why the constructor shows the window.
  bool visible(const char *name) const {
    auto *child = content->findChild<QWidget *>(QLatin1String(name));
    return child && child->isVisible();
  }
};

// One queue for the whole program: the provider below waits on it and the tests answer it, which
// is why cleanup() has to reset it.
inline PendingAnswers<Names> courtNames;

// Each run of the provider takes one answer from courtNames, so it stays loading until the test
// calls answer() or fail().
inline const auto courtNamesProvider = FutureProvider<Names>(
    [](Ref &) -> QCoro::Task<Names> { co_return co_await courtNames.next(); });

} // namespace

Q_DECLARE_METATYPE(AsyncValue<Names>)
Q_DECLARE_METATYPE(AsyncContent::Phase)
Q_DECLARE_METATYPE(AsyncContent::Size)

namespace {

// The words of the labels shown under `face`.
QStringList shownTexts(QWidget *face) {
  QStringList texts;
  // Labels that are hidden or empty are left out, so the result is what a person could read on the
  // face.
  for (QLabel *label : face->findChildren<QLabel *>()) {
    if (label->isVisible() && !label->text().isEmpty()) {
      texts << label->text();
    }
  }
  // findChildren() does not return the widget it is called on, so a face that is itself a label is
  // added here.
  if (auto *label = qobject_cast<QLabel *>(face)) {
    texts << label->text();
  }
  return texts;
}

// A part of a page whose data stands taller than any of its faces.
struct Sized {
  QWidget window;
  QWidget *data = new QWidget();
  QLabel *names = new QLabel(QStringLiteral("Cancha 1"), data);
  AsyncContent *content;

  // The 300 pixel spacer makes the data taller than 300, and the tests use that figure to tell
  // whether a face took the data's height or its own. The faces get object names here because the
  // default ones are not used.
  explicit Sized(AsyncContent::Size size) {
    names->setObjectName(QStringLiteral("namesLabel"));
    auto *tall = new QVBoxLayout(data);
    tall->addWidget(names);
    tall->addSpacing(300);
    AsyncContentFaces faces;
    faces.loading = {QString(), QStringLiteral("Cargando canchas"), QString(),
                     QStringLiteral("courtsLoading")};
    faces.empty = {QStringLiteral("sports_tennis"), QStringLiteral("Sin canchas"),
                   QStringLiteral("Cargá la primera cancha."), QStringLiteral("courtsEmpty")};
    faces.failure = {QStringLiteral("wifi_off"), QStringLiteral("No se pudieron cargar."),
                     QString(), QStringLiteral("courtsFailed")};
    faces.retryObjectName = QStringLiteral("courtsRetry");
    content = new AsyncContent(data, size, faces, &window);
    auto *column = new QVBoxLayout(&window);
    column->addWidget(content);
    // Takes up the rest of the 800 pixel window, so the content keeps the height it asks for;
    // without it the content would be stretched and its height would tell nothing.
    column->addStretch(1);
    window.resize(480, 800);
    window.show();
  }
};

} // namespace

class TestAsyncContent : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }
  // Runs after each test function and each data row, also after a failed one, so a question left
  // waiting does not count in the next test's waiting().
  void cleanup() { courtNames.reset(); }

  // The phase and the two flags are separate columns because a reload or a failure with an earlier
  // answer does not change the phase: the old face stays, and a bar or a panel is added to it.
  void showsEachState_data() {
    QTest::addColumn<AsyncValue<Names>>("value");
    QTest::addColumn<AsyncContent::Phase>("phase");
    QTest::addColumn<QString>("namesShown");
    QTest::addColumn<bool>("refreshBar");
    QTest::addColumn<bool>("staleError");
    const Names earlier{QStringLiteral("Cancha 1"), QStringLiteral("Cancha 2")};
    QTest::newRow("first load") << AsyncValue<Names>::loading() << AsyncContent::Phase::loading
                                << QString() << false << false;
    QTest::newRow("data") << data(earlier) << AsyncContent::Phase::data
                          << QStringLiteral("Cancha 1,Cancha 2") << false << false;
    QTest::newRow("empty") << data({}) << AsyncContent::Phase::empty << QString() << false << false;
    QTest::newRow("failure without data")
        << failed() << AsyncContent::Phase::error << QString() << false << false;
    QTest::newRow("refreshing keeps the data")
        << AsyncValue<Names>::loading().withPrevious(data(earlier)) << AsyncContent::Phase::data
        << QStringLiteral("Cancha 1,Cancha 2") << true << false;
    QTest::newRow("failure after data keeps it")
        << failed().withPrevious(data(earlier)) << AsyncContent::Phase::data
        << QStringLiteral("Cancha 1,Cancha 2") << false << true;
    // The earlier answer was an empty list, so the empty face is what stays during the reload, not
    // the loading ring.
    QTest::newRow("refreshing an empty answer")
        << AsyncValue<Names>::loading().withPrevious(data({})) << AsyncContent::Phase::empty
        << QString() << true << false;
  }
  void showsEachState() {
    QFETCH(AsyncValue<Names>, value);
    QFETCH(AsyncContent::Phase, phase);
    QFETCH(QString, namesShown);
    QFETCH(bool, refreshBar);
    QFETCH(bool, staleError);
    Shown shown;
    shown.render(value);
    QCOMPARE(shown.content->phase(), phase);
    // The four faces are each compared with the phase, so a row also fails when the right face is
    // shown together with another one.
    QCOMPARE(shown.visible("loadingProgress"), phase == AsyncContent::Phase::loading);
    QCOMPARE(shown.visible("namesLabel"), phase == AsyncContent::Phase::data);
    QCOMPARE(shown.visible("emptyStateCard"), phase == AsyncContent::Phase::empty);
    QCOMPARE(shown.visible("loadErrorCard"), phase == AsyncContent::Phase::error);
    QCOMPARE(shown.visible("refreshProgressBar"), refreshBar);
    QCOMPARE(shown.visible("staleErrorPanel"), staleError);
    QCOMPARE(shown.content->isRefreshing(), refreshBar);
    // Rows without data expect no text, and the label is hidden there, so its content is not
    // compared.
    if (!namesShown.isEmpty()) {
      QCOMPARE(shown.names->text(), namesShown);
    }
    // One loading ring in the whole tree, whatever is shown: the buttons make theirs only
    // when they are busy.
    QCOMPARE(shown.window.findChildren<CircularProgress *>().size(), 1);
  }

  void aFailureOffersRetry_data() {
    QTest::addColumn<AsyncValue<Names>>("value");
    QTest::addColumn<QString>("button");
    QTest::newRow("failure card") << failed() << QStringLiteral("retryButton");
    // With an earlier answer the failure is reported in a panel over the data, which has a retry
    // button of its own; both buttons have to reach the same callback.
    QTest::newRow("failure over kept data")
        << failed().withPrevious(data({QStringLiteral("Cancha 1")}))
        << QStringLiteral("staleRetryButton");
  }
  void aFailureOffersRetry() {
    QFETCH(AsyncValue<Names>, value);
    QFETCH(QString, button);
    Shown shown;
    shown.render(value);
    QVERIFY(shown.content->errorText().contains(QStringLiteral("Sin conexión con el servicio")));
    auto *retry = shown.content->findChild<MaterialButton *>(button);
    QVERIFY(retry && retry->isVisible());
    QCOMPARE(retry->text(), QStringLiteral("Reintentar"));
    QCOMPARE(retry->accessibleName(), QStringLiteral("Reintentar"));
    QTest::mouseClick(retry, Qt::LeftButton);
    QCOMPARE(shown.retries, 1);
  }

  // The columns hold what differs by size: whether the retry button shows before a callback is
  // set, whether the reason can be read in the face, and whether the faces keep the height of the
  // data.
  void eachSizeShowsItsOwnFaces_data() {
    QTest::addColumn<AsyncContent::Size>("size");
    QTest::addColumn<bool>("retryWithoutCallback");
    QTest::addColumn<bool>("reasonInText");
    QTest::addColumn<bool>("facesAsTallAsData");
    QTest::newRow("page") << AsyncContent::Size::page << true << true << true;
    QTest::newRow("section") << AsyncContent::Size::section << false << true << false;
    QTest::newRow("sheet") << AsyncContent::Size::sheet << false << true << false;
  }
  // Takes one content through loading, empty, failure and data in turn, so it also checks that
  // each new face replaces the one before it. The order matters, since later steps look at the
  // ring and the empty face found earlier.
  void eachSizeShowsItsOwnFaces() {
    QFETCH(AsyncContent::Size, size);
    QFETCH(bool, retryWithoutCallback);
    QFETCH(bool, reasonInText);
    QFETCH(bool, facesAsTallAsData);
    Sized shown(size);
    AsyncContent *content = shown.content;
    QCOMPARE(content->size(), size);
    content->render(AsyncValue<Names>::loading(), [](const Names &) {});
    auto *ring = content->findChild<CircularProgress *>(QStringLiteral("courtsLoading"));
    QVERIFY(ring && ring->isVisible());
    QCOMPARE(ring->accessibleName(), QStringLiteral("Cargando canchas"));
    QCOMPARE(content->ring(), ring);
    QCOMPARE(shown.window.findChildren<CircularProgress *>().size(), 1);
    // The data has not been shown yet, so a height of 300 or more can only come from the page size
    // reserving room for it.
    QCOMPARE(content->height() >= 300, facesAsTallAsData);

    content->render(
        data({}), [](const Names &) {}, [](const Names &list) { return list.isEmpty(); });
    QWidget *empty = content->findChild<QWidget *>(QStringLiteral("courtsEmpty"));
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(content->face(AsyncContent::Phase::empty), empty);
    QVERIFY(!ring->isVisible());
    const QString emptyWords = shownTexts(empty).join(QLatin1Char(' '));
    QVERIFY2(emptyWords.contains(QStringLiteral("Sin canchas")), qPrintable(emptyWords));
    QVERIFY2(emptyWords.contains(QStringLiteral("Cargá la primera cancha.")),
             qPrintable(emptyWords));

    content->render(failed(), [](const Names &) {});
    QWidget *failure = content->findChild<QWidget *>(QStringLiteral("courtsFailed"));
    QVERIFY(failure && failure->isVisible());
    QVERIFY(!empty->isVisible());
    QVERIFY(shownTexts(failure).contains(QStringLiteral("No se pudieron cargar.")));
    QCOMPARE(shownTexts(failure)
                 .join(QLatin1Char(' '))
                 .contains(QStringLiteral("Sin conexión con el servicio")),
             reasonInText);
    // On a section or a sheet the title label is named after the face, with "Label" added, and
    // carries the reason as its tooltip too.
    if (size != AsyncContent::Size::page) {
      auto *title = content->findChild<QLabel *>(QStringLiteral("courtsFailedLabel"));
      QVERIFY(title && title->isVisible());
      QVERIFY(title->toolTip().contains(QStringLiteral("Sin conexión con el servicio")));
    }
    auto *retry = content->findChild<MaterialButton *>(QStringLiteral("courtsRetry"));
    QVERIFY(retry);
    // No callback has been set up to here: a page shows the button anyway, the other sizes keep it
    // hidden.
    QCOMPARE(retry->isVisible(), retryWithoutCallback);
    int retries = 0;
    content->setOnRetry([&retries] { ++retries; });
    // Setting the callback has to show the button on the failure already on screen, without
    // another render().
    QVERIFY(retry->isVisible());
    QCOMPARE(retry->text(), QStringLiteral("Reintentar"));
    QTest::mouseClick(retry, Qt::LeftButton);
    QCOMPARE(retries, 1);
    // The failure face asks for its own height on a section or a sheet, not the data's.
    QTRY_COMPARE(content->height() >= 300, facesAsTallAsData);

    content->render(data({QStringLiteral("Cancha 1")}), [](const Names &) {});
    QVERIFY(shown.names->isVisible());
    // Back on the data, the content has to grow again to hold the spacer; the layout may do it in
    // a later event.
    QTRY_VERIFY(content->height() >= 300);
  }

  void failureWordsChosenByTheFailureHideItsOwnText_data() {
    QTest::addColumn<AsyncContent::Size>("size");
    QTest::newRow("page") << AsyncContent::Size::page;
    QTest::newRow("section") << AsyncContent::Size::section;
    QTest::newRow("sheet") << AsyncContent::Size::sheet;
  }
  // Sets a function that picks the words from the exception, and checks that they replace both the
  // configured title and the exception's own message, in the face and over kept data.
  void failureWordsChosenByTheFailureHideItsOwnText() {
    QFETCH(AsyncContent::Size, size);
    Sized shown(size);
    AsyncContent *content = shown.content;
    QList<QString> asked;
    content->setFailureWords([&asked](std::exception_ptr error) {
      try {
        // An exception_ptr can be read only by rethrowing it. The handler takes std::exception,
        // which covers the runtime_error made by failed().
        std::rethrow_exception(error);
      } catch (const std::exception &failure) {
        asked << QString::fromUtf8(failure.what());
      }
      return AsyncContentFace{QStringLiteral("error_outline"), QStringLiteral("Algo falló"),
                              QStringLiteral("Probá en unos segundos."), QString()};
    });
    content->render(failed(), [](const Names &) {});
    // One entry, so the function was asked once for this one failure and received the original
    // exception.
    QCOMPARE(asked, QList<QString>{QStringLiteral("Sin conexión con el servicio")});
    QWidget *failure = content->findChild<QWidget *>(QStringLiteral("courtsFailed"));
    QVERIFY(failure && failure->isVisible());
    const QString words = shownTexts(failure).join(QLatin1Char(' '));
    QVERIFY2(words.contains(QStringLiteral("Algo falló")), qPrintable(words));
    QVERIFY2(!words.contains(QStringLiteral("Sin conexión")), qPrintable(words));
    QVERIFY2(!words.contains(QStringLiteral("No se pudieron cargar.")), qPrintable(words));
    QVERIFY(words.contains(QStringLiteral("Probá en unos segundos.")));
    QCOMPARE(content->failureMessageLabel()->toolTip(), QStringLiteral("Probá en unos segundos."));
    if (size == AsyncContent::Size::page) {
      // The words are the failure's; the look stays the kit's.
      QCOMPARE(qobject_cast<EmptyStateCard *>(failure)->iconName(), QStringLiteral("cloud_off"));
    }
    // Over kept data the line names the chosen words too.
    content->render(data({QStringLiteral("Cancha 1")}), [](const Names &) {});
    // Kept data has no failure face to carry the words, so they are read through errorText() here.
    content->render(failed().withPrevious(data({QStringLiteral("Cancha 1")})),
                    [](const Names &) {});
    QCOMPARE(content->errorText(), QStringLiteral("Algo falló"));
  }

  // Two screens that name different icons for their failure show one look of each size: the
  // same pixels for the same words.
  void everyFailureOfASizeLooksTheSame_data() {
    // Borrows the rows of the test above: one for each size.
    failureWordsChosenByTheFailureHideItsOwnText_data();
  }
  void everyFailureOfASizeLooksTheSame() {
    QFETCH(AsyncContent::Size, size);
    QList<QImage> looks;
    for (const QString &icon : {QStringLiteral("wifi_off"), QStringLiteral("cloud_off"),
                                QStringLiteral("error_outline"), QString()}) {
      QWidget window;
      AsyncContentFaces faces;
      faces.failure = {icon, QStringLiteral("No se pudieron cargar las canchas."), QString(),
                       QStringLiteral("courtsFailed")};
      auto *content = new AsyncContent(new QLabel(), size, faces, &window);
      // Set before the failure is rendered so that the retry button is there on all three sizes; a
      // section or a sheet would hide it otherwise.
      content->setOnRetry([] {});
      auto *column = new QVBoxLayout(&window);
      column->addWidget(content);
      window.resize(480, 400);
      window.show();
      content->render(failed(), [](const Names &) {});
      QWidget *face = content->face(AsyncContent::Phase::error);
      QTRY_VERIFY(face->isVisible());
      // The reason is there to read, not only as a tooltip.
      QVERIFY(shownTexts(face).contains(QStringLiteral("Sin conexión con el servicio")));
      // The window and its faces end with this pass of the loop, so the pixels are copied out for
      // the comparison below.
      looks << face->grab().toImage();
    }
    // Comparing with the first is enough, as equality carries over. The four differ in the
    // configured icon, one of them empty, so a difference here means that icon reached the
    // drawing.
    for (const QImage &look : looks) {
      QVERIFY(look == looks.first());
    }
  }

  // A part handed plain values shows the face its owner asks for.
  void showsTheFaceItIsAskedFor() {
    Sized shown(AsyncContent::Size::section);
    QSignalSpy changes(shown.content, &AsyncContent::phaseChanged);
    shown.content->showFace(AsyncContent::Phase::data);
    QVERIFY(shown.names->isVisible());
    shown.content->showFace(AsyncContent::Phase::error, QStringLiteral("Sin conexión"));
    QVERIFY(shown.content->face(AsyncContent::Phase::error)->isVisible());
    QCOMPARE(shown.content->errorText(), QStringLiteral("Sin conexión"));
    shown.content->showFace(AsyncContent::Phase::error, QStringLiteral("Sin conexión"));
    // Three calls but two signals: data, then error. The repeated error with the same text changes
    // nothing and stays silent.
    QCOMPARE(changes.size(), 2);
    FIND_CHILD(QWidget, stalePanel, shown.content, "staleErrorPanel");
    // The panel belongs to a failure over kept data. Asking for the error face outright does not
    // bring it up, even though the data was on show before.
    QVERIFY(!stalePanel->isVisible());
  }

  // The same through a provider: a reload keeps the list, a failed reload too, and
  // "Reintentar" asks again.
  void followsAProviderThroughReloads() {
    // Locals end in reverse order: the subscription, then shown, then the container. So neither
    // the listener nor the retry callback outlives what it captured by reference.
    ProviderContainer container;
    Shown shown;
    shown.content->setOnRetry([&container] { container.invalidate(courtNamesProvider); });
    auto subscription = container.listen(
        courtNamesProvider, [&shown](const AsyncValue<Names> &value) { shown.render(value); });
    // Renders the current value by hand, so the first face does not depend on listen() reporting
    // it.
    shown.render(container.read(courtNamesProvider));
    QCOMPARE(shown.content->phase(), AsyncContent::Phase::loading);
    // Waits until the provider's coroutine has asked, so that there is a question for the answer
    // to go to.
    QTRY_COMPARE(courtNames.waiting(), 1);
    courtNames.answer({QStringLiteral("Cancha 1")});
    QTRY_COMPARE(shown.content->phase(), AsyncContent::Phase::data);

    // The reload has no answer yet, so the checks below see the old list with the refresh bar, and
    // the phase does not fall back to loading.
    container.invalidate(courtNamesProvider);
    QTRY_VERIFY(shown.content->isRefreshing());
    QCOMPARE(shown.names->text(), QStringLiteral("Cancha 1"));
    QTRY_COMPARE(courtNames.waiting(), 1);
    courtNames.fail();
    QTRY_VERIFY(shown.visible("staleErrorPanel"));
    QCOMPARE(shown.content->phase(), AsyncContent::Phase::data);

    FIND_CHILD(MaterialButton, staleRetryButton, shown.content, "staleRetryButton");
    // The click runs the callback set above, which invalidates the provider; the new question in
    // the queue proves it ran again.
    QTest::mouseClick(staleRetryButton, Qt::LeftButton);
    QTRY_COMPARE(courtNames.waiting(), 1);
    courtNames.answer({QStringLiteral("Cancha 1"), QStringLiteral("Cancha 3")});
    QTRY_COMPARE(shown.names->text(), QStringLiteral("Cancha 1,Cancha 3"));
    // A good answer has to clear what the failed reload left behind, not just replace the names.
    QVERIFY(!shown.visible("staleErrorPanel"));
    QVERIFY(!shown.visible("refreshProgressBar"));
  }
};

QTEST_MAIN(TestAsyncContent)
#include "test_async_content.moc"

// The tournaments list and its results sheet on the real panel against the stand-in's demo club.
#include "core/router/router.h"
#include "screens/tournaments/tournaments_routes.h"
#include "screens/tournaments/tournaments_screen.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/modal_overlay.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString tournamentsPath = QStringLiteral("/api/clubs/club-demo/tournaments");

} // namespace

class TestTournamentsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Matches the exact name and returns the first hit. An unknown name gives an empty string, so
  // callers pass names the demo club has.
  QString idOf(const QString &name) {
    for (const QJsonValue item : standin_.send("GET", tournamentsPath).json().toArray()) {
      if (item.toObject().value("name").toString() == name) {
        return item.toObject().value("id").toString();
      }
    }
    return {};
  }

  // Null means the page did not load. The outcome of the second wait is dropped: a list still
  // empty after five seconds is returned as it is, and the caller's own checks fail on it.
  static TournamentsScreen *openedList(OpenedScreen &opened) {
    auto *screen = waitForLoadedPage<TournamentsScreen>(*opened);
    if (screen) {
      (void)waitUntil([&] { return screen->list()->rows()->rowCount() > 0; }, 5000);
    }
    return screen;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    // The seam's state lives outside this object, so it is reset before and after a test; a staged
    // answer left behind would otherwise serve the next test's question.
    confirm_destructive_seam::reset();
  }
  void cleanup() {
    standin_.stop();
    confirm_destructive_seam::reset();
  }

  void theListShowsEveryTournamentWithItsViews() {
    OpenedScreen opened = openScreen(*standin_, routes::tournaments());
    QVERIFY(opened);
    TournamentsScreen *screen = openedList(opened);
    QVERIFY(screen);
    const int all = int(standin_.send("GET", tournamentsPath).json().toArray().size());
    QCOMPARE(screen->list()->rows()->rowCount(), all);
    FIND_CHILD(PageHeader, pageHeader, screen);
    QCOMPARE(pageHeader->subtitleLabel()->text(),
             QString::number(all) + QStringLiteral(" torneos registrados"));
    QCOMPARE(screen->chips().first()->text(),
             QStringLiteral("Todos (") + QString::number(all) + QLatin1Char(')'));
    // The demo's tournaments are all ahead: none under way, none over.
    QTest::mouseClick(screen->chips().at(3), Qt::LeftButton);
    FIND_CHILD(QWidget, emptyViewCard, screen, "emptyViewCard");
    QTRY_VERIFY(emptyViewCard->isVisible());
    // Runs when the variable is set, and its value is the path the picture is saved to. The first
    // chip is clicked again so that the list is pictured, not the empty card.
    if (qEnvironmentVariableIsSet("TOURNAMENTS_SHOT")) {
      QTest::mouseClick(screen->chips().at(0), Qt::LeftButton);
      QTRY_VERIFY(screen->list()->isVisible());
      opened.window()->grab().save(qEnvironmentVariable("TOURNAMENTS_SHOT"));
    }
  }

  void aCardOpensItsTournament() {
    OpenedScreen opened = openScreen(*standin_, routes::tournaments());
    QVERIFY(opened);
    TournamentsScreen *screen = openedList(opened);
    QVERIFY(screen);
    // A row's key is the tournament's id, which is why the expected route can be built from it.
    const QString id = screen->list()->rows()->rowAt(0).key;
    emit screen->list()->itemActivated(id);
    QTRY_COMPARE(opened.router().location(), routes::tournamentDetail(id));
    // The list is still at the bottom of the stack, so going back from the tournament leads to it.
    QCOMPARE(opened.router().stackLocations().first(), routes::tournaments());
  }

  // "deletes" is the number of DELETE requests expected: a refused one was still sent and counts
  // 1, a cancelled one counts 0. The 204 in the cancelled row just means that no failure is
  // staged.
  void deletingAsksThenDeletes_data() {
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("deletes");
    QTest::newRow("deleted") << std::optional<bool>(true) << 204
                             << QStringLiteral("Torneo eliminado") << 1;
    QTest::newRow("refused") << std::optional<bool>(true) << 409
                             << QStringLiteral("Error al eliminar: Tiene partidos jugados") << 1;
    QTest::newRow("cancelled") << std::optional<bool>(false) << 204 << QString() << 0;
  }
  void deletingAsksThenDeletes() {
    QFETCH(std::optional<bool>, answer);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(int, deletes);
    const QString id = idOf(QStringLiteral("Copa Primavera"));
    const QString path = tournamentsPath + QLatin1Char('/') + id;
    if (status != 204) {
      QVERIFY(standin_->fail(path, status, QJsonObject{{"detail", "Tiene partidos jugados"}},
                             QStringLiteral("DELETE"), 1));
    }
    OpenedScreen opened = openScreen(*standin_, routes::tournaments());
    QVERIFY(opened);
    TournamentsScreen *screen = openedList(opened);
    QVERIFY(screen);
    // Emptied after the page loaded, so the log holds what the deletion sends.
    QVERIFY(standin_->clearRequests());
    // Must come before askToDelete: the question is read back right after that call, with no wait.
    confirm_destructive_seam::setNextAnswer(answer);
    screen->askToDelete(id);
    const auto asked = confirm_destructive_seam::lastRequest();
    QVERIFY(asked.has_value());
    QCOMPARE(asked->title, QStringLiteral("Eliminar torneo"));
    QVERIFY(asked->message.startsWith(QStringLiteral("¿Eliminar \"Copa Primavera\"?\n\n")));
    // Waiting for the message lets the DELETE finish before the log is counted.
    if (deletes) {
      QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), message);
    }
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), path), deletes);
    // Here 1 stands for a row that is gone: 204 with one delete gives 1, while 409 or a cancelled
    // question gives 0 and the row must still be there.
    const int left = status == 204 && deletes ? 1 : 0;
    QTRY_COMPARE(screen->list()->rows()->indexOf(id).isValid(), left == 0);
  }

  void theResultsSheetOffersTheQuickTournamentAndTheAgendas() {
    OpenedScreen opened = openScreen(*standin_, routes::tournaments());
    QVERIFY(opened);
    TournamentsScreen *screen = openedList(opened);
    QVERIFY(screen);
    screen->openResultsSheet();
    BottomSheet *sheet = nullptr;
    QVERIFY(waitUntil(
        [&] {
          sheet = opened.window()->findChild<BottomSheet *>(QStringLiteral("loadResultsSheet"));
          return sheet != nullptr;
        },
        5000));
    auto *list = sheet->findChild<KitListView *>(QStringLiteral("resultsTournamentsList"));
    QVERIFY(list);
    // The super 8 is a draft: it is left out.
    const int all = int(standin_.send("GET", tournamentsPath).json().toArray().size());
    QCOMPARE(list->rows()->rowCount(), all - 1);
    // The count alone would also fit if another tournament were missing, so the draft is looked up
    // by its id.
    QVERIFY(!list->rows()->indexOf(idOf(QStringLiteral("Super 8 de Verano"))).isValid());
    const QString id = list->rows()->rowAt(0).key;
    emit list->itemActivated(id);
    QTRY_COMPARE(opened.router().location(), routes::tournamentAgenda(id));
  }
};

QTEST_MAIN(TestTournamentsScreen)
#include "test_tournaments_screen.moc"

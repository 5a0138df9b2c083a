// The class students and a student's detail on the real panel against the stand-in's demo club:
// the search, its answers applied only for the text shown, and what a student's detail reads.
#include "screens/classes/class_student_detail_screen.h"
#include "screens/classes/class_students_screen.h"
#include "screens/classes/classes_routes.h"
#include "screens/classes/student_detail_parts.h"
#include "screens/classes/students_list.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/empty_state_card.h"
#include "widgets/kit_list_model.h"
#include "widgets/pill.h"
#include "widgets/text_field.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrlQuery>

namespace {

// Compared for equality with a recorded request's path and also given to delay(), so it has to
// stay free of any query. The search text is read from the separate "query" field.
const QString studentsPath = QStringLiteral("/api/clubs/club-demo/class-students");

// The "search" of each request of the students list, oldest first; none for a request
// without it.
QList<std::optional<QString>> searchesSent(StandinProcess &standin) {
  QList<std::optional<QString>> searches;
  for (const QJsonValue &request : standin.requests()) {
    if (request[QStringLiteral("method")] != QLatin1String("GET") ||
        request[QStringLiteral("path")] != studentsPath)
      continue;
    // hasQueryItem() keeps a missing "search" apart from an empty one: "search=" would give an
    // optional holding an empty string, not nullopt. FullyDecoded turns percent escapes back into
    // the typed characters before the tests compare them.
    const QUrlQuery query(request[QStringLiteral("query")].toString());
    searches << (query.hasQueryItem(QStringLiteral("search"))
                     ? std::optional(
                           query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded))
                     : std::nullopt);
  }
  return searches;
}

// Titles in row order. A row without a label of that object name is skipped, so the result can be
// shorter than rows().
QStringList recordTitles(StudentRecordSection *section) {
  QStringList titles;
  for (QWidget *row : section->rows())
    if (auto *title = row->findChild<QLabel *>(QStringLiteral("recordTitleLabel")))
      titles << title->text();
  return titles;
}

} // namespace

class TestClassStudentsScreens : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Gives null when the open screen is of another type. The wait's result is dropped, so a screen
  // that has not reached data within 5 seconds is still returned, and the caller's next check has
  // to catch it.
  static ClassStudentsScreen *loaded(OpenedScreen &opened) {
    auto *screen = opened.screenAs<ClassStudentsScreen>();
    if (screen)
      (void)waitUntil([&] { return screen->content()->phase() == AsyncContent::Phase::data; },
                      5000);
    return screen;
  }

private slots:
  // Qt Test runs init() before each test function and cleanup() after it, even when the test
  // failed.
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  // Each letter is its own request, and an earlier answer that comes late never replaces the
  // answer of the text shown.
  void typingSearchesEachTextAndShowsTheLatest() {
    OpenedScreen opened = openScreen(*standin_, routes::classStudents());
    QVERIFY(opened);
    ClassStudentsScreen *screen = loaded(opened);
    QVERIFY(screen);
    QCOMPARE(screen->list()->shownIds(), (QStringList{"player-1", "player-3", "player-5"}));
    FIND_CHILD(TextField, search, screen, "studentSearchTextField");
    FIND_CHILD(QToolButton, clear, screen, "clearSearchButton");
    QVERIFY(!clear->isVisibleTo(screen));
    // Drops the request of the first load, so the count below starts at 0 and the delay set next
    // is left for the first letter.
    QVERIFY(standin_->clearRequests());
    // The answer for "l", every student, comes last.
    QVERIFY(standin_->delay(studentsPath, 2500, "GET", 1));

    // A letter is typed only after the request of the one before has been recorded, which fixes
    // the order as "l", "lu", "luc". Without that wait the single delay could fall on another
    // text.
    int sent = 0;
    for (const QChar letter : QStringLiteral("luc")) {
      QTest::keyClick(search->lineEdit(), letter.toLatin1());
      ++sent;
      QTRY_COMPARE(searchesSent(*standin_).size(), sent);
    }
    QCOMPARE(searchesSent(*standin_),
             (QList<std::optional<QString>>{QString("l"), QString("lu"), QString("luc")}));
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::data);
    QCOMPARE(screen->list()->shownIds(), QStringList{"player-1"});
    QVERIFY(clear->isVisibleTo(screen));

    // A request behind the late one, with the same wait: once it is answered, so was "l".
    QVERIFY(standin_->delay(studentsPath, 2500, "GET", 1));
    QCOMPARE(standin_.send("GET", studentsPath + "?search=x").status, 200);
    // The late answer may still be queued in this process when send() returns. The event loop has
    // to turn before the list is checked, or the check could pass merely because the answer had
    // not been handled yet.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(screen->list()->shownIds(), QStringList{"player-1"});
    QCOMPARE(search->text(), QStringLiteral("luc"));
  }

  void clearingAsksWithoutSearch() {
    OpenedScreen opened = openScreen(*standin_, routes::classStudents());
    QVERIFY(opened);
    ClassStudentsScreen *screen = loaded(opened);
    QVERIFY(screen);
    FIND_CHILD(TextField, search, screen, "studentSearchTextField");
    FIND_CHILD(QToolButton, clear, screen, "clearSearchButton");
    QTest::keyClicks(search->lineEdit(), QStringLiteral("sof"));
    // Waits for the list to settle on the typed text before the log is cleared, so the requests of
    // "sof" do not mix with the one made by the clear button.
    QTRY_COMPARE(screen->list()->shownIds(), QStringList{"player-3"});
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(search->text(), QString());
    QTRY_VERIFY(!clear->isVisibleTo(screen));
    QTRY_COMPARE(screen->list()->shownIds().size(), 3);
    // One entry holding nullopt proves two things: the click led to a single request, and that
    // request had no "search" at all.
    QCOMPARE(searchesSent(*standin_), (QList<std::optional<QString>>{std::nullopt}));

    // Only spaces count as nothing typed: no "search", no clear button, no new request.
    QVERIFY(standin_->clearRequests());
    QTest::keyClicks(search->lineEdit(), QStringLiteral("   "));
    QCoreApplication::processEvents();
    QVERIFY(!clear->isVisibleTo(screen));
    QCOMPARE(screen->query().search, std::nullopt);
    QCOMPARE(searchesSent(*standin_).size(), 0);

    // A search that finds nobody shows the empty card.
    QTest::keyClicks(search->lineEdit(), QStringLiteral("zz"));
    QTRY_COMPARE(screen->content()->phase(), AsyncContent::Phase::empty);
    QCOMPARE(screen->content()->emptyTitleLabel()->text(), QStringLiteral("Sin alumnos todavía"));
  }

  void aRowOpensItsStudent() {
    OpenedScreen opened = openScreen(*standin_, routes::classStudents());
    QVERIFY(opened);
    ClassStudentsScreen *screen = loaded(opened);
    QVERIFY(screen);
    StudentsList *list = screen->list();
    const QModelIndex first = list->model()->index(0, 0);
    // The row's rectangle stays empty until the view has laid it out, and a click at its centre
    // would then miss the row.
    QTRY_VERIFY(!list->visualRect(first).isEmpty());
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QVERIFY(opened.waitAt(routes::classStudent("player-1")));
    auto *detail = waitForLoadedPage<ClassStudentDetailScreen>(*opened);
    QVERIFY(detail);
    QCOMPARE(detail->userId(), QStringLiteral("player-1"));
  }

  void theDetailReadsTheStudent() {
    OpenedScreen opened = openScreen(*standin_, routes::classStudent("player-1"));
    QVERIFY(opened);
    auto *detail = waitForLoadedPage<ClassStudentDetailScreen>(*opened);
    QVERIFY(detail);
    QCOMPARE(detail->header()->nameLabel()->text(), QString::fromUtf8("Lucía Gómez"));
    QCOMPARE(detail->header()->initialDisc()->text(), QStringLiteral("L"));
    QCOMPARE(detail->header()->placeLabel()->text(), QStringLiteral("La Plata · Buenos Aires"));
    QCOMPARE(recordTitles(detail->subscriptions()), QStringList{"Activa"});
    QVERIFY(!detail->subscriptions()->emptyCard()->isVisibleTo(detail));
    // Her classes to come belong to her plan.
    const QList<QWidget *> upcoming = detail->upcoming()->rows();
    // first() must not be called on an empty list, so this check has to come before it.
    QVERIFY(!upcoming.isEmpty());
    auto *tag = upcoming.first()->findChild<Pill *>(QStringLiteral("recordTagPill"));
    QVERIFY(tag);
    QCOMPARE(tag->text(), QStringLiteral("Mensual"));
    // An empty section is checked from both sides: it has no rows, and its card is visible. The
    // subscriptions above are the opposite case, with a row and the card hidden.
    QVERIFY(detail->history()->rows().isEmpty());
    QVERIFY(detail->history()->emptyCard()->isVisibleTo(detail));
    QCOMPARE(detail->history()->emptyCard()->titleLabel()->text(), QStringLiteral("Sin historial"));
  }

  void anUnknownStudentSaysWhy() {
    OpenedScreen opened = openScreen(*standin_, routes::classStudent("nobody"));
    QVERIFY(opened);
    // Waits for the page alone, since this one is expected to end in the error phase and not with
    // a loaded student.
    auto *detail = waitForPage<ClassStudentDetailScreen>(*opened);
    QVERIFY(detail);
    QTRY_COMPARE(detail->content()->phase(), AsyncContent::Phase::error);
    QVERIFY(detail->content()->findChild<QLabel *>());
    QStringList texts;
    // Only labels visible within the page are collected, so a hidden label carrying the message
    // cannot satisfy the check. contains() on the list compares whole texts, not parts of them.
    for (QLabel *label : detail->content()->findChildren<QLabel *>())
      if (label->isVisibleTo(detail))
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("No es alumno del club")),
             qPrintable(texts.join(" | ")));
  }
};

// Creates a QApplication, which the widgets need. The .moc include below is required because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestClassStudentsScreens)
#include "test_class_students_screens.moc"

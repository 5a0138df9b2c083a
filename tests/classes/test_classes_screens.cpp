// The classes screen's upcoming sessions and the session detail, on the real panel against the
// stand-in's demo club.
#include "core/http/http_client.h"
#include "core/state/provider_container.h"
#include "providers/http_client_providers.h"
#include "screens/classes/class_session_detail_screen.h"
#include "screens/classes/classes_routes.h"
#include "screens/classes/classes_screen.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/enrolled_row.h"
#include "screens/classes/upcoming_sessions_list.h"
#include "screens/classes/upcoming_tab.h"
#include "screens/classes/waitlist_section.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/snack_bar.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include <chrono>
#include <functional>

namespace {

// Kept without a query string, because it serves both as the path for canned answers and request
// counts and as the stem to which sessionWhere adds its own horizon.
const QString upcomingPath = QStringLiteral("/api/clubs/club-demo/class-sessions/upcoming");

// Builds one session in the shape the upcoming endpoint returns. The money figures follow from the
// counts at 1200000 cents a place: 7 booked of 8 gives revenue_cents 8400000 and max_revenue_cents
// 9600000, which the card writes as $84.000 / $96.000.
QJsonObject sessionJson(const QString &id, int booked, int capacity, int waitlist) {
  return {{QStringLiteral("id"), id},
          {QStringLiteral("club_id"), QStringLiteral("club-demo")},
          {QStringLiteral("coach_user_id"), QStringLiteral("coach-1")},
          {QStringLiteral("status"), QStringLiteral("scheduled")},
          {QStringLiteral("starts_at"), QStringLiteral("2026-05-04T22:00:00Z")},
          {QStringLiteral("ends_at"), QStringLiteral("2026-05-04T23:00:00Z")},
          {QStringLiteral("capacity"), capacity},
          {QStringLiteral("price_cents"), 1200000},
          {QStringLiteral("booked_count"), booked},
          {QStringLiteral("revenue_cents"), booked * 1200000},
          {QStringLiteral("max_revenue_cents"), capacity * 1200000},
          {QStringLiteral("waitlist_count"), waitlist}};
}

// How far a painted colour is from the one expected, channel by channel.
int distance(const QColor &a, const QColor &b) {
  // The sum runs from 0 to 765 and ignores alpha. The callers' limit of 40 is shared by the three
  // channels: 10 off in each makes 30 and passes, 20 off in each makes 60 and fails.
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

// The colour at the top of a card's ring, where every arc starts.
QColor ringTopOf(UpcomingSessionsList *list, const QString &sessionId) {
  // The session must already be a row and lie within the visible part of the list, since the
  // colour is read from what the viewport paints and not from the model.
  const QModelIndex index = list->rows()->indexOf(UpcomingSessionsList::keyOf(sessionId));
  const QRect row = list->visualRect(index);
  // Every row but the first carries its spacing above the card inside its own rectangle, so the
  // card's top edge starts that much lower than the row's.
  const int gap = index.row() > 0 ? theme::spacing::md : 0;
  const QImage shot = list->viewport()->grab().toImage();
  // On a high-density display the grabbed image has more pixels than the widget has logical units.
  // At a ratio of 2, logical point (30, 20) is image pixel (60, 40), hence the scaling before the
  // pixel is read.
  const qreal ratio = shot.devicePixelRatio();
  // Horizontally the middle of the ring, vertically two units below its upper edge, so that the
  // sample lands inside the stroke instead of on its blended rim.
  const QPoint top(row.left() + classes_style::tilePadding + classes_style::ringSide / 2,
                   row.top() + gap + classes_style::tilePadding + 2);
  return shot.pixelColor(QPoint(qRound(top.x() * ratio), qRound(top.y() * ratio)));
}

// Reads the card's text from the model's accessible description, so the wording can be compared
// exactly without looking at painted pixels.
QString descriptionOf(UpcomingSessionsList *list, const QString &sessionId) {
  return list->rows()
      ->indexOf(UpcomingSessionsList::keyOf(sessionId))
      .data(Qt::AccessibleDescriptionRole)
      .toString();
}

} // namespace

class TestClassesScreens : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The first of the demo's upcoming sessions that the test needs, as the service lists it.
  QJsonObject sessionWhere(const std::function<bool(const QJsonObject &)> &wanted) {
    // Sessions are looked up by their properties because the tests do not hard-code the demo's
    // ids. The first match in the service's order wins.
    const StandinReply answer =
        standin_.send("GET", upcomingPath + QStringLiteral("?horizon_days=30"));
    for (const QJsonValue &session : answer.json().toArray()) {
      if (wanted(session.toObject())) {
        return session.toObject();
      }
    }
    // A miss gives an empty object, and reading the id from it gives an empty string, so a test
    // can detect the missing session with isEmpty.
    return {};
  }
  // A group class with players booked.
  QString groupSessionId() {
    // Exactly three bookings are required because the tests count rows down from there: three
    // enrolled, two after one mark, one after a second. Loosening the condition would break those
    // counts.
    return sessionWhere([](const QJsonObject &session) {
             return session.value(QStringLiteral("capacity")).toInt() > 1 &&
                    session.value(QStringLiteral("booked_count")).toInt() == 3;
           })
        .value(QStringLiteral("id"))
        .toString();
  }
  // Returns the bookings whatever their status, in the service's order, so a booking that has left
  // the screen's list can still be found here.
  QJsonArray bookingsOf(const QString &sessionId) {
    return standin_
        .send("GET",
              QStringLiteral("/api/clubs/club-demo/class-sessions/%1/bookings").arg(sessionId))
        .json()
        .toArray();
  }
  // Marks attendance as another device of the club would.
  int markOnTheService(const QString &bookingId, const QString &action) {
    // The status is returned for the caller to compare with 200. An open screen learns nothing of
    // this mark until it reads the bookings again.
    return standin_
        .send("POST", QStringLiteral("/api/clubs/club-demo/class-bookings/%1/act").arg(bookingId),
              QJsonObject{{QStringLiteral("action"), action}})
        .status;
  }

private slots:
  // Qt Test runs init and cleanup around each test function and each of its data rows. The tests
  // rely on that fresh start: several expect three enrolled players although others mark some of
  // them.
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void upcomingCardsShowPlacesAndWaitingPlayers() {
    // Three cases for the ring and the text: every place taken, one place left with the same
    // waiting count, and a capacity of 0, where there is no fraction to draw. The ids double as
    // the keys by which the rows are found.
    const QJsonArray sessions{sessionJson(QStringLiteral("full"), 8, 8, 3),
                              sessionJson(QStringLiteral("free"), 7, 8, 3),
                              sessionJson(QStringLiteral("none"), 0, 0, 0)};
    // With status 200 the fault call simply supplies a canned body. It has to be in place before
    // the screen opens, because opening triggers the load.
    QVERIFY(standin_->fail(upcomingPath, 200, sessions, QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::classes());
    QVERIFY(opened);
    auto *screen = opened.screenAs<ClassesScreen>();
    QVERIFY(screen);
    QCOMPARE(screen->tabs()->count(), 5);
    QCOMPARE(screen->tabs()->tabText(0), QStringLiteral("Próximas"));
    QCOMPARE(screen->tabs()->currentIndex(), 0);
    FIND_CHILD(UpcomingSessionsList, list, screen, "upcomingSessionsList");
    QTRY_COMPARE(list->rows()->rowCount(), 3);
    QTRY_VERIFY(list->isVisible());

    // The amounts are 8 × $12.000 = $96.000, earned and possible alike. The waiting players are
    // mentioned here but not for the next card, which also has 3 waiting but still has a free
    // place.
    QCOMPARE(descriptionOf(list, QStringLiteral("full")),
             QStringLiteral("8/8, 3 en lista de espera, $12.000 por persona, $96.000 / $96.000"));
    QCOMPARE(descriptionOf(list, QStringLiteral("free")),
             QStringLiteral("7/8, $12.000 por persona, $84.000 / $96.000"));
    // A full ring is green, one with places free amber, a ring without places empty.
    QVERIFY(distance(ringTopOf(list, QStringLiteral("full")),
                     theme::color(classes_style::fullSession)) < 40);
    QVERIFY(distance(ringTopOf(list, QStringLiteral("free")),
                     theme::color(classes_style::freePlaces)) < 40);
    // With no places there is no arc over the track, so the expected colour at the top is that of
    // the plain outline.
    QVERIFY(distance(ringTopOf(list, QStringLiteral("none")),
                     theme::color(theme::colors::outline)) < 40);
  }

  void aCardOpensItsSessionWithTheListsFigures() {
    const QJsonArray sessions{sessionJson(QStringLiteral("full"), 8, 8, 3)};
    QVERIFY(standin_->fail(upcomingPath, 200, sessions, QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::classes());
    QVERIFY(opened);
    FIND_CHILD(UpcomingSessionsList, list, opened.screen(), "upcomingSessionsList");
    QTRY_COMPARE(list->rows()->rowCount(), 1);
    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the list widget itself.
    const QRect card = list->visualRect(
        list->rows()->indexOf(UpcomingSessionsList::keyOf(QStringLiteral("full"))));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, card.center());
    QVERIFY(opened.waitAt(routes::classSession(QStringLiteral("full"))));
    // The session is not fetched by itself: the header comes from the upcoming list.
    FIND_CHILD(QLabel, enrolledLine, opened.screen(), "sessionEnrolledLabel");
    // These are the canned figures, 8 of 8 and 3 waiting, so a header filled from any other source
    // would show up here.
    QTRY_COMPARE(enrolledLine->text(), QStringLiteral("8/8 inscriptos · 3 en lista de espera"));
    FIND_CHILD(QLabel, price, opened.screen(), "sessionPriceLabel");
    QCOMPARE(price->text(), QStringLiteral("$12.000 por persona"));
  }

  void anEmptyListReloadsOnRequest() {
    // The final 1 limits the empty list to a single request. The refresh below then gets the
    // demo's own sessions, which is what moves the content from empty to data.
    QVERIFY(standin_->fail(upcomingPath, 200, QJsonArray(), QStringLiteral("GET"), 1));
    OpenedScreen opened = openScreen(*standin_, routes::classes());
    QVERIFY(opened);
    auto *screen = opened.screenAs<ClassesScreen>();
    QVERIFY(screen);
    AsyncContent *content = screen->upcomingTab()->content();
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::empty);
    QCOMPARE(content->emptyTitleLabel()->text(), QStringLiteral("No hay clases próximas"));
    QCOMPARE(content->emptyMessageLabel()->text(),
             QStringLiteral("Creá tipos y horarios para generar las primeras clases."));
    // The bar's refresh takes the place of pulling the page down.
    FIND_CHILD(QToolButton, refresh, screen, "refreshButton");
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
  }

  void theStudentsAreOneClickAway() {
    OpenedScreen opened = openScreen(*standin_, routes::classes());
    QVERIFY(opened);
    FIND_CHILD(QToolButton, students, opened.screen(), "studentsButton");
    QCOMPARE(students->toolTip(), QStringLiteral("Alumnos"));
    QTest::mouseClick(students, Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::classStudents()));
  }

  // Both rows fail the same request in different ways: with no answer in time the title speaks of
  // the connection, with an error status it speaks of the information.
  void aFailedLoadSaysWhetherTheServerAnswered_data() {
    QTest::addColumn<bool>("timeOut");
    QTest::addColumn<QString>("title");
    QTest::newRow("receive time-out")
        << true << QStringLiteral("No se pudo conectar con el servidor");
    QTest::newRow("an answer of 500")
        << false << QStringLiteral("No se pudo cargar la información");
  }
  void aFailedLoadSaysWhetherTheServerAnswered() {
    QFETCH(bool, timeOut);
    QFETCH(QString, title);
    // Signs in without going to the classes screen yet, so that the shortened time-out and the
    // fault are both set before the first request for upcoming sessions leaves.
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    if (timeOut) {
      // The service holds its answer far past the client's patience for this one request.
      const auto client = ProviderContainer::current().read(authedHttpClientProvider);
      // The hook shortens the wait for this one path and leaves other requests their usual limits.
      // At 300 ms against a 20000 ms delay, the error appears after a fraction of a second.
      client->addRequestHook([](HttpRequest &request) {
        if (request.path.endsWith(QStringLiteral("/class-sessions/upcoming"))) {
          request.timeouts.receive = std::chrono::milliseconds(300);
        }
      });
      // Only the first request is delayed. The hook stays installed, so the retry at the end of
      // the test runs under the same 300 ms limit and needs a prompt answer.
      QVERIFY(standin_->delay(upcomingPath, 20000, QStringLiteral("GET"), 1));
    } else {
      QVERIFY(standin_->fail(upcomingPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    }
    QVERIFY(opened.go(routes::classes()));
    auto *screen = opened.screenAs<ClassesScreen>();
    QVERIFY(screen);
    AsyncContent *content = screen->upcomingTab()->content();
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    // More than one label can carry this object name, so finding the right text is not enough: the
    // label must also be visible to the screen, or a hidden state's title would pass.
    QList<QLabel *> titles =
        content->findChildren<QLabel *>(QStringLiteral("emptyStateTitleLabel"));
    bool shown = false;
    for (QLabel *label : titles) {
      shown = shown || (label->isVisibleTo(screen) && label->text() == title);
    }
    QVERIFY2(shown, qPrintable(title));
    // The failure's own text is for the log only.
    QVERIFY(!content->errorReasonLabel()->text().contains(QStringLiteral("500")));
    QVERIFY(!content->errorReasonLabel()->text().contains(QStringLiteral("Timeout")));

    // The fault was used up by the first request, so the retry reaches the service's real answer
    // and the content ends in data.
    QTest::mouseClick(content->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
  }

  void theDetailListsOnlyEnrolledPlayersAndMarksANoShow() {
    const QString sessionId = groupSessionId();
    QVERIFY(!sessionId.isEmpty());
    // Another device marked the first player present: that booking is no longer listed.
    const QJsonArray bookings = bookingsOf(sessionId);
    QCOMPARE(bookings.size(), 3);
    const QString attended = bookings.at(0).toObject().value(QStringLiteral("id")).toString();
    // Marked before the screen opens, so the very first load must already leave this booking out:
    // three bookings, two rows.
    QCOMPARE(markOnTheService(attended, QStringLiteral("attended")), 200);

    OpenedScreen opened = openScreen(*standin_, routes::classSession(sessionId));
    QVERIFY(opened);
    auto *screen = opened.screenAs<ClassSessionDetailScreen>();
    QVERIFY(screen);
    QTRY_COMPARE(screen->findChildren<EnrolledRow *>().size(), 2);
    QList<EnrolledRow *> rows = screen->findChildren<EnrolledRow *>();
    // The name is waited for separately, since a row may exist before its title has its final
    // text.
    QTRY_COMPARE(rows.at(0)->titleLabel()->text(), QStringLiteral("Sofía Álvarez"));
    QCOMPARE(rows.at(0)->paymentChip()->text(), QStringLiteral("Suelto"));
    FIND_CHILD(QLabel, enrolledLine, screen, "sessionEnrolledLabel");
    // Attendance counts as taken places: the header keeps the service's figures.
    QTRY_VERIFY2(enrolledLine->text().startsWith(QStringLiteral("3/4 inscriptos")),
                 qPrintable(enrolledLine->text()));

    // Empties the request log so that the counts below cover only what the mark itself causes.
    QVERIFY(standin_->clearRequests());
    EnrolledRow *marked = rows.at(0);
    // The id is copied out before the action runs. The marked row disappears with the reload, so
    // its pointer must not be used after that.
    const QString markedId = marked->booking().id;
    QAction *noShow = marked->menu()->findChild<QAction *>(QStringLiteral("noShowAction"));
    QVERIFY(noShow);
    noShow->trigger();
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Marcado como no-show"));
    const QList<QJsonObject> posts =
        bodiesOf(*standin_, QStringLiteral("POST"),
                 QStringLiteral("/api/clubs/club-demo/class-bookings/%1/act").arg(markedId));
    // One body means the mark was sent once; its content is then compared whole, so an extra field
    // would fail as well.
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first(), (QJsonObject{{QStringLiteral("action"), QStringLiteral("no_show")}}));
    // Waiting for the shortened list first makes sure the reload has happened before the upcoming
    // requests are counted.
    QTRY_COMPARE(screen->findChildren<EnrolledRow *>().size(), 1);
    // Only the session's bookings were asked for again.
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), upcomingPath), 0);
  }

  // Another device marks a player present while the session is open: F5 reads the bookings
  // again and the player leaves the list.
  void F5ReadsTheAttendanceAgain() {
    const QString sessionId = groupSessionId();
    QVERIFY(!sessionId.isEmpty());
    OpenedScreen opened = openScreen(*standin_, routes::classSession(sessionId));
    QVERIFY(opened);
    auto *screen = opened.screenAs<ClassSessionDetailScreen>();
    QVERIFY(screen);
    // All three rows must be there before the other device marks one. Otherwise the first load
    // could already leave that player out and F5 would prove nothing.
    QTRY_COMPARE(screen->findChildren<EnrolledRow *>().size(), 3);
    const QJsonArray bookings = bookingsOf(sessionId);
    const QString attended = bookings.at(0).toObject().value(QStringLiteral("id")).toString();
    QCOMPARE(markOnTheService(attended, QStringLiteral("attended")), 200);

    // Requests from the first load would otherwise satisfy the count below without F5 doing
    // anything.
    QVERIFY(standin_->clearRequests());
    // The key goes to the focused widget, as a real key press would, and falls back to the window
    // when the application has no focus widget.
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : opened.window(), Qt::Key_F5);
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"),
                        QStringLiteral("/api/clubs/club-demo/class-sessions/") + sessionId) > 0);
    QTRY_COMPARE(screen->findChildren<EnrolledRow *>().size(), 2);
    // The count alone would not tell who left, so each remaining row is checked against the marked
    // booking.
    for (EnrolledRow *row : screen->findChildren<EnrolledRow *>()) {
      QVERIFY(row->booking().id != attended);
    }
  }

  // Each entry of a student's menu records that state on the service, not its sibling.
  void eachAttendanceEntryRecordsItsState_data() {
    // entryName is the menu action's object name. The action value is used twice: as the body sent
    // to the service and as the status the booking must have afterwards.
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("Asistió") << QStringLiteral("attendedAction") << QStringLiteral("attended")
                             << QStringLiteral("Asistencia marcada");
    QTest::newRow("No vino") << QStringLiteral("noShowAction") << QStringLiteral("no_show")
                             << QStringLiteral("Marcado como no-show");
  }
  void eachAttendanceEntryRecordsItsState() {
    QFETCH(QString, entryName);
    QFETCH(QString, action);
    QFETCH(QString, message);
    const QString sessionId = groupSessionId();
    QVERIFY(!sessionId.isEmpty());
    OpenedScreen opened = openScreen(*standin_, routes::classSession(sessionId));
    QVERIFY(opened);
    auto *screen = opened.screenAs<ClassSessionDetailScreen>();
    QVERIFY(screen);
    QTRY_COMPARE(screen->findChildren<EnrolledRow *>().size(), 3);
    EnrolledRow *row = screen->findChildren<EnrolledRow *>().at(0);
    // The request path is built from this id, so the test waits until the row has it and keeps a
    // copy that outlives the row.
    QTRY_VERIFY(!row->booking().id.isEmpty());
    const QString bookingId = row->booking().id;
    FIND_CHILD(QToolButton, menuButton, row, "attendanceMenuButton");
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(menuButton, Qt::LeftButton);
    // The menu must be on screen before the entry's geometry is used, because the next click is
    // aimed at a position inside the menu.
    QTRY_VERIFY(row->menu()->isVisible());
    FIND_CHILD_NAMED(QAction, entry, row->menu(), entryName);
    // Clicking at the entry's own rectangle goes through the menu as a user would, so an entry
    // wired to its sibling's action is caught, unlike when the action is triggered directly.
    QTest::mouseClick(row->menu(), Qt::LeftButton, {}, row->menu()->actionGeometry(entry).center());
    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(), message);
    const QList<QJsonObject> posts =
        bodiesOf(*standin_, QStringLiteral("POST"),
                 QStringLiteral("/api/clubs/club-demo/class-bookings/%1/act").arg(bookingId));
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first(), (QJsonObject{{QStringLiteral("action"), action}}));
    // Stays empty when the booking is not found, so the comparison below fails in that case too.
    QString stored;
    for (const QJsonValue &booking : bookingsOf(sessionId)) {
      if (booking.toObject().value(QStringLiteral("id")).toString() == bookingId) {
        stored = booking.toObject().value(QStringLiteral("status")).toString();
      }
    }
    QCOMPARE(stored, action);
    // Either state takes the player out of the enrolled list, so three rows become two for both
    // data rows.
    QTRY_COMPARE(screen->findChildren<EnrolledRow *>().size(), 2);
  }

  // A mark whose answer was lost after the service recorded it: the session's list is read
  // again before the row offers it again, and the student marked leaves the list at once.
  void aMarkWhoseAnswerWasLostIsSentOnce_data() { lostAnswerRows(); }
  void aMarkWhoseAnswerWasLostIsSentOnce() {
    QFETCH(QByteArray, answer);
    const QString sessionId = groupSessionId();
    QVERIFY(!sessionId.isEmpty());
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen opened = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                            routes::classSession(sessionId));
    QVERIFY(opened);
    auto *screen = opened.screenAs<ClassSessionDetailScreen>();
    QVERIFY(screen);
    QTRY_COMPARE(screen->findChildren<EnrolledRow *>().size(), 3);
    EnrolledRow *row = screen->findChildren<EnrolledRow *>().at(0);
    QTRY_VERIFY(!row->booking().id.isEmpty());
    const QString markPath =
        QStringLiteral("/api/clubs/club-demo/class-bookings/%1/act").arg(row->booking().id);
    // Set up only now because the path needs the row's booking id, and because holding the
    // session's reads any earlier would have stalled the first load.
    proxy.loseAnswer("POST", markPath, answer);
    proxy.holdRequests("GET", QStringLiteral("/api/clubs/club-demo/class-sessions/") + sessionId);
    FIND_CHILD(QToolButton, menuButton, row, "attendanceMenuButton");
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QTRY_VERIFY(row->menu()->isVisible());
    FIND_CHILD_NAMED(QAction, entry, row->menu(), QStringLiteral("attendedAction"));
    QTest::mouseClick(row->menu(), Qt::LeftButton, {}, row->menu()->actionGeometry(entry).center());
    // The cut shows that the mark's answer was dropped on its way back, so the application cannot
    // know whether the service recorded it.
    QTRY_COMPARE(proxy.cutCount(), 1);
    // At least one read of the session must reach the proxy while held, which proves that the
    // application asks for the list again by itself before the test lets anything through.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    proxy.release();

    QTRY_COMPARE(SnackBarHost::of(opened.window())->currentText(),
                 QStringLiteral("Puede que se haya guardado: revisá la lista antes de volver a "
                                "intentarlo."));
    // The service did record the mark, so the reread list has two players even though the
    // application never saw the answer.
    QTRY_COMPARE(screen->findChildren<EnrolledRow *>().size(), 2);
    // Counted at the service behind the proxy: a silent resend would make this 2.
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), markPath), 1);
  }

  void theDetailShowsThePlayersWaiting() {
    // Takes the first session with anyone waiting. The texts below expect exactly one waiting
    // player, while the booked and capacity figures come from the session itself.
    const QJsonObject session = sessionWhere([](const QJsonObject &each) {
      return each.value(QStringLiteral("waitlist_count")).toInt() > 0;
    });
    QVERIFY(!session.isEmpty());
    OpenedScreen opened =
        openScreen(*standin_, routes::classSession(session.value(QStringLiteral("id")).toString()));
    QVERIFY(opened);
    QWidget *screen = opened.screen();
    FIND_CHILD(QLabel, enrolledLine, screen, "sessionEnrolledLabel");
    QTRY_COMPARE(enrolledLine->text(),
                 QStringLiteral("%1/%2 inscriptos · 1 en lista de espera")
                     .arg(session.value(QStringLiteral("booked_count")).toInt())
                     .arg(session.value(QStringLiteral("capacity")).toInt()));
    // The waiting player, as the service keeps their entry.
    FIND_CHILD(WaitlistSection, waitlist, screen, "waitlistSection");
    QTRY_VERIFY(waitlist->isVisibleTo(screen));
    QCOMPARE(waitlist->headingLabel()->text(), QStringLiteral("Lista de espera (1)"));
    QStringList texts;
    // The section's label texts are gathered and searched as a whole, so the check does not depend
    // on their order, and a failure can print what was actually shown.
    for (QLabel *label : waitlist->findChildren<QLabel *>()) {
      texts << label->text();
    }
    QVERIFY2(texts.contains(QStringLiteral("Nicolás Díaz")), qPrintable(texts.join(", ")));
    QVERIFY(texts.contains(QStringLiteral("Le avisamos si se libera un lugar")));
  }

  void aSessionWhoseBookingsAreAllMarkedHasNobodyEnrolled() {
    const QString sessionId = groupSessionId();
    const QJsonArray bookings = bookingsOf(sessionId);
    // Every booking is marked before the screen opens, and each answer is checked, since a single
    // unmarked booking would leave a row and keep the content out of its empty phase.
    for (const QJsonValue &booking : bookings) {
      QCOMPARE(markOnTheService(booking.toObject().value(QStringLiteral("id")).toString(),
                                QStringLiteral("no_show")),
               200);
    }
    OpenedScreen opened = openScreen(*standin_, routes::classSession(sessionId));
    QVERIFY(opened);
    FIND_CHILD(AsyncContent, enrolled, opened.screen(), "enrolledContent");
    // The session still has bookings on the service. The empty phase comes from none of them
    // counting as enrolled any more.
    QTRY_COMPARE(enrolled->phase(), AsyncContent::Phase::empty);
    // The title and the message apart.
    QCOMPARE(enrolled->emptyTitleLabel()->text(), QStringLiteral("Sin inscriptos"));
    QCOMPARE(enrolled->emptyMessageLabel()->text(), QStringLiteral("Todavía no se anotó nadie."));
  }
};

// Supplies main with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestClassesScreens)
#include "test_classes_screens.moc"

// F5 on the real panel against the stand-in: each page reloads what it shows, whether the focus
// is on the page or was left on the navigation beside it, and so does the page's own refresh
// button.
#include "core/router/router.h"
#include "core/ui/single_shot_timer.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/classes/classes_routes.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/matches/matches_routes.h"
#include "screens/open_matches/open_matches_routes.h"
#include "screens/players/players_routes.h"
#include "screens/rankings/rankings_routes.h"
#include "screens/schedule/schedule_routes.h"
#include "screens/settings/settings_routes.h"
#include "screens/shell/main_shell.h"
#include "screens/shop/shop_routes.h"
#include "screens/stats/stats_routes.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/tournament_page_opening.h"
#include "widgets/async_content.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>

// The page's address, once the stand-in's demo gives the ids it needs.
using Address = std::function<QString(DemoStandin &)>;
// Qt Test keeps each column's value in a QVariant, so the function type has to be known to the
// meta-type system before `addColumn<Address>` and `QFETCH(Address, ...)` compile. The macro
// specialises a Qt template, which is why it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(Address)

namespace {

const QString club = QStringLiteral("/api/clubs/club-demo");

QString firstUpcomingSession(DemoStandin &standin) {
  const QJsonArray sessions =
      standin.send("GET", club + QStringLiteral("/class-sessions/upcoming?horizon_days=30"))
          .json()
          .toArray();
  return sessions.isEmpty() ? QString()
                            : sessions.first().toObject().value(QStringLiteral("id")).toString();
}

// How many reads of `path` the panel sent.
int readsOf(StandinProcess &standin, const QString &path) {
  int count = 0;
  for (const QJsonValue &request : standin.requests()) {
    const QJsonObject logged = request.toObject();
    const QString at = logged.value(QStringLiteral("path")).toString();
    // The path must match whole, not as a prefix: a GET of `.../tournaments/abc/matches` doesn't
    // count as a read of `.../tournaments`, so each row proves its own request was sent.
    if (logged.value(QStringLiteral("method")).toString() == u"GET" && at == path) {
      ++count;
    }
  }
  return count;
}

// The refresh control the page shows now: the top bar's icon on narrow windows, the header's
// "Actualizar" (or the button of a heading of the page's own) on wide ones.
QAbstractButton *shownRefreshControl(QWidget *page) {
  // Looks at visibility as well as the name, because a page may hold a refresh button that the
  // current width hides. Returns null while none is shown, so a caller has to poll until the
  // layout has settled.
  for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
    const QString name = button->objectName();
    if ((name == u"refreshButton" || name.endsWith(u"RefreshButton")) && button->isVisible()) {
      return button;
    }
  }
  return nullptr;
}

// A read of one record's part names the record as the page's address ends: its id.
QString withPageId(const QString &reads, const QString &location) {
  // Takes the text after the last slash of the address: for one ending in `/abc`,
  // `.../tournaments/%1/matches` becomes `.../tournaments/abc/matches`. A path without `%1` is
  // returned untouched, since `arg` would find nothing to replace and print a warning.
  return reads.contains(QLatin1String("%1")) ? reads.arg(location.section(QLatin1Char('/'), -1))
                                             : reads;
}

// True once no visible content is in its loading phase. Hidden content is passed over, as it may
// never load while it stays hidden, and a page without any such content counts as settled at once.
bool settled(QWidget *page) {
  for (const AsyncContent *content : page->findChildren<AsyncContent *>()) {
    if (content->isVisible() && content->phase() == AsyncContent::Phase::loading) {
      return false;
    }
  }
  return true;
}

} // namespace

class TestShellRefresh : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // Once the page has read `path` and shows what it read, does what `press` does and waits for
  // the page to read it again.
  bool reloadsOn(const std::function<void()> &press, QWidget *page, const QString &path) {
    // The log is emptied only after the first read has arrived and been shown; otherwise the
    // page's opening read could pass for the reload. The read caused by the press stays in the log
    // afterwards, so a second call on the same page finds its starting condition already met and
    // waits only for the page to settle.
    if (!waitUntil([&] { return readsOf(*standin_, path) > 0 && settled(page); }, 10000) ||
        !standin_->clearRequests()) {
      return false;
    }
    press();
    return waitUntil([&] { return readsOf(*standin_, path) > 0; }, 10000);
  }
  // The same with F5 pressed on `focus`.
  bool reloadsFrom(QWidget *focus, QWidget *page, const QString &path) {
    return reloadsOn(
        [focus] {
          // The focus is really moved, not just the key sent to the widget, so that key handling
          // which depends on the focused widget sees the place under test.
          focus->setFocus();
          QTest::keyClick(focus, Qt::Key_F5);
        },
        page, path);
  }

private slots:
  // Qt Test calls this before every data row, not once per function, and `cleanup` after each, so
  // one row's requests are never counted in another's.
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void f5ReloadsWhatThePageShows_data() {
    QTest::addColumn<Address>("address");
    QTest::addColumn<QString>("reads");
    // The rows capture this helper by value because they are called after this function has
    // returned.
    const auto tournament = [](DemoStandin &standin) {
      return demoTournamentId(standin, QStringLiteral("Torneo Apertura de Otoño"));
    };
    QTest::newRow("the tournament page") << Address([tournament](DemoStandin &standin) {
      return routes::tournamentDetail(tournament(standin));
    }) << club + QStringLiteral("/tournaments");
    // The `%1` here is filled in by `withPageId` when the row runs, since the tournament's id
    // isn't known yet.
    QTest::newRow("the tournament page's matches") << Address([tournament](DemoStandin &standin) {
      return routes::tournamentDetail(tournament(standin));
    }) << club + QStringLiteral("/tournaments/%1/matches");
    QTest::newRow("the tournaments") << Address([](DemoStandin &) { return routes::tournaments(); })
                                     << club + QStringLiteral("/tournaments");
    QTest::newRow("the tournament's agenda") << Address([tournament](DemoStandin &standin) {
      return routes::tournamentAgenda(tournament(standin));
    }) << club + QStringLiteral("/tournaments");
    QTest::newRow("a class session") << Address([](DemoStandin &standin) {
      return routes::classSession(firstUpcomingSession(standin));
    }) << club + QStringLiteral("/class-sessions/upcoming");
    QTest::newRow("a class student")
        << Address([](DemoStandin &) { return routes::classStudent(QStringLiteral("player-1")); })
        << club + QStringLiteral("/class-students/player-1");
    QTest::newRow("a WhatsApp conversation") << Address([](DemoStandin &) {
      return routes::whatsappConversation(QStringLiteral("club-demo-wa-1"));
    }) << club + QStringLiteral("/whatsapp/conversations/club-demo-wa-1/messages");
    // The bare club path is the expected read here. As paths are compared whole, reads of anything
    // below the club don't satisfy this row.
    QTest::newRow("the settings hub")
        << Address([](DemoStandin &) { return routes::settings(); }) << club;
    QTest::newRow("the payments page")
        << Address([](DemoStandin &) { return routes::paymentsSettings(); })
        << club + QStringLiteral("/policy");
    // Unlike the other rows, this read isn't under the club's path.
    QTest::newRow("the player directory")
        << Address([](DemoStandin &) { return routes::players(); })
        << QStringLiteral("/api/players");
    QTest::newRow("a player") << Address([](DemoStandin &) {
      return routes::playerDetail(QStringLiteral("player-1"));
    }) << club + QStringLiteral("/players/player-1/detail");
    QTest::newRow("the club ranking") << Address([](DemoStandin &) { return routes::ranking(); })
                                      << club + QStringLiteral("/rankings/players");
    QTest::newRow("the classes page") << Address([](DemoStandin &) { return routes::classes(); })
                                      << club + QStringLiteral("/class-sessions/upcoming");
    QTest::newRow("the class students")
        << Address([](DemoStandin &) { return routes::classStudents(); })
        << club + QStringLiteral("/class-students");
    QTest::newRow("the club's information")
        << Address([](DemoStandin &) { return routes::clubInfoSettings(); }) << club;
    QTest::newRow("the invoicing settings")
        << Address([](DemoStandin &) { return routes::fiscalConfig(); })
        << club + QStringLiteral("/fiscal-config");
    QTest::newRow("the WhatsApp assistant")
        << Address([](DemoStandin &) { return routes::whatsappSettings(); })
        << club + QStringLiteral("/whatsapp-config");
    QTest::newRow("the ticket printer")
        << Address([](DemoStandin &) { return routes::printerSettings(); })
        << club + QStringLiteral("/printer-config");
    // The same page as in the payments row above, checked for its other read: one F5 has to bring
    // back both the policy and the payment provider.
    QTest::newRow("the payment account")
        << Address([](DemoStandin &) { return routes::paymentsSettings(); })
        << club + QStringLiteral("/payment-provider");
    QTest::newRow("the opening hours") << Address([](DemoStandin &) { return routes::schedule(); })
                                       << club + QStringLiteral("/schedule");
    QTest::newRow("the open matches")
        << Address([](DemoStandin &) { return routes::openMatches(); })
        << club + QStringLiteral("/open-matches");
    const auto page = [](QString (*address)()) {
      return Address([address](DemoStandin &) { return address(); });
    };
    QTest::newRow("the shop") << page(routes::shop)
                              << club + QStringLiteral("/store-products/manage");
    QTest::newRow("the stock receipt")
        << page(routes::stockReceipt) << club + QStringLiteral("/store-products/manage");
    QTest::newRow("the shop's orders")
        << page(routes::shopOrders) << club + QStringLiteral("/store-orders");
    QTest::newRow("the hall bookings")
        << page(routes::eventHallBookings) << club + QStringLiteral("/event-hall-bookings");
    QTest::newRow("the statistics") << page(routes::stats) << club + QStringLiteral("/dashboard");
    QTest::newRow("the reviews") << page(routes::reviews) << club + QStringLiteral("/reviews");
  }
  void f5ReloadsWhatThePageShows() {
    QFETCH(Address, address);
    QFETCH(QString, reads);
    reads = withPageId(reads, address(standin_));
    // No page reads again by itself while the test looks: only F5 does.
    FakeTimers timers;
    const QString location = address(standin_);
    // A record lookup that found nothing leaves the address ending in a slash. Stopping here
    // points to the missing demo record instead of a later wait running out.
    QVERIFY(!location.endsWith(QLatin1Char('/')));
    OpenedScreen opened = openScreen(*standin_, location);
    QVERIFY(opened);
    QWidget *page = opened.screen();
    QVERIFY(page);
    auto *shell = opened.window()->findChild<MainShell *>();
    QVERIFY(shell);
    // The navigation has to be visible before the second half of the test, because a hidden widget
    // can't take the focus.
    QTRY_VERIFY(shell->sideNavigation()->isVisible());

    // The focus on the page: its own F5.
    auto *inPage = page->findChild<QAbstractButton *>();
    QVERIFY(inPage);
    QVERIFY2(reloadsFrom(inPage, page, reads), "F5 on the page read nothing again");
    // The focus left on the navigation: the shell hands F5 to the page shown.
    QVERIFY2(reloadsFrom(shell->sideNavigation(), page, reads),
             "F5 on the navigation read nothing again");
    // The reload has to happen in place: the same page object is still on top, neither replaced
    // nor covered by another.
    QCOMPARE(opened.topPage(), page);
  }

  // A form of a new record has no refresh button: F5 reads again the courts it offers.
  void f5OnANewRecordFormReadsItsCourtsAgain_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("the manual booking") << routes::newBooking();
    QTest::newRow("a match") << routes::newMatch();
    QTest::newRow("an open match") << routes::newOpenMatch();
  }
  void f5OnANewRecordFormReadsItsCourtsAgain() {
    QFETCH(QString, address);
    FakeTimers timers;
    OpenedScreen opened = openScreen(*standin_, address);
    QVERIFY(opened);
    QWidget *page = opened.screen();
    QVERIFY(page);
    auto *inPage = page->findChild<QAbstractButton *>();
    QVERIFY(inPage);
    // The forms are all checked against one path, the club's courts, so the table carries no
    // column for the read.
    QVERIFY2(reloadsFrom(inPage, page, club + QStringLiteral("/courts")),
             "F5 on the form read nothing again");
    QCOMPARE(opened.topPage(), page);
  }

  void theRefreshButtonReloadsWhatThePageShows_data() { f5ReloadsWhatThePageShows_data(); }
  void theRefreshButtonReloadsWhatThePageShows() {
    QFETCH(Address, address);
    QFETCH(QString, reads);
    reads = withPageId(reads, address(standin_));
    FakeTimers timers;
    const QString location = address(standin_);
    // A wide window shows the header's button where the page has a header, a narrow one the top
    // bar's.
    for (const int width : {1280, 480}) {
      OpenedScreen opened = openScreen(*standin_, location, DemoUser::admin, width);
      QVERIFY(opened);
      QWidget *page = opened.screen();
      QVERIFY(page);
      QAbstractButton *refresh = nullptr;
      // The assignment sits inside the condition so that every retry searches again, and `refresh`
      // holds the button found by the last one.
      QTRY_VERIFY((refresh = shownRefreshControl(page)) != nullptr);
      QVERIFY2(reloadsOn([refresh] { QTest::mouseClick(refresh, Qt::LeftButton); }, page, reads),
               qPrintable(
                   QStringLiteral("the refresh button read nothing again at %1 wide").arg(width)));
      QCOMPARE(opened.topPage(), page);
    }
  }
};

// The widgets need the application object that this macro's `main` creates. The `.moc` include
// below is required because the `Q_OBJECT` class is defined in a source file, not a header.
QTEST_MAIN(TestShellRefresh)
#include "test_shell_refresh.moc"

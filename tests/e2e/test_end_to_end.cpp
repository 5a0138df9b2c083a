#include "core/router/router.h"
#include "providers/club_providers.h"
#include "root_component.h"
#include "screens/auth/login_screen.h"
#include "screens/bookings/bookings_hub_screen.h"
#include "screens/bookings/quick_booking/quick_booking_dialog.h"
#include "screens/bookings/views/agenda_day_grid.h"
#include "screens/bookings/widgets/bookings_header_toolbar.h"
#include "screens/bookings/widgets/bookings_tab_chip.h"
#include "screens/common/auth_error_panel.h"
#include "screens/not_available/not_available_page.h"
#include "screens/shell/main_shell.h"
#include "screens/today/today_cash_section.h"
#include "support/find_child.h"
#include "support/standin_panel.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/modal_overlay.h"
#include "widgets/side_navigation.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// The real panel as the host starts it, pointed at the stand-in, signed in through its own
// sign-in page.
class Panel : public StandinPanel {
public:
  using StandinPanel::StandinPanel;

  MainShell *shell() const { return window()->findChild<MainShell *>(); }

  bool signIn(const QString &clubName, const QString &password) {
    auto *login = window()->findChild<LoginScreen *>();
    if (!login) {
      return false;
    }
    auto *name = login->findChild<TextField *>(QStringLiteral("clubNameTextField"));
    auto *secret = login->findChild<TextField *>(QStringLiteral("passwordTextField"));
    auto *button = login->findChild<QPushButton *>(QStringLiteral("loginButton"));
    if (!name || !secret || !button) {
      return false;
    }
    QTest::keyClicks(name->lineEdit(), clubName);
    QTest::keyClicks(secret->lineEdit(), password);
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  }
};

QStringList pathsOf(const QJsonArray &requests, const QString &prefix) {
  QStringList paths;
  for (const QJsonValue &request : requests) {
    const QString path = request[QStringLiteral("path")].toString();
    if (path.startsWith(prefix)) {
      paths << request[QStringLiteral("method")].toString() + QLatin1Char(' ') + path;
    }
  }
  return paths;
}

QString screenOf(const QWidget *page) {
  if (const auto *standIn = qobject_cast<const NotAvailablePage *>(page)) {
    return standIn->screenName();
  }
  return page ? QString::fromLatin1(page->metaObject()->className()) : QString();
}

} // namespace

class TestEndToEnd : public QObject {
  Q_OBJECT

  StandinProcess standin_;

  // Starts the panel and signs the demo club in through the sign-in page, up to its day view.
  static void signInToTheDemoClub(Panel &panel) {
    panel.start();
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/login"), 10000);
    QTRY_VERIFY(panel.signIn(QStringLiteral("Club Demo"), QStringLiteral("demo1234")));
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/today"), 10000);
    QTRY_COMPARE(panel.shell()->title(), QStringLiteral("Club Demo"));
  }

private slots:
  void initTestCase() { QVERIFY2(standin_.start(), qPrintable(standin_.errorString())); }
  void init() {
    QVERIFY(standin_.clearRules());
    QVERIFY(standin_.clearRequests());
  }
  void cleanupTestCase() { standin_.stop(); }

  void signingInLandsOnTheClubsPage_data() {
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("screen");
    QTest::newRow("onboarding completed") << "Club Demo"
                                          << "demo1234"
                                          << "/today"
                                          << "TodayScreen";
    QTest::newRow("onboarding pending") << "Club Nuevo"
                                        << "nuevo1234"
                                        << "/onboarding?club=1"
                                        << "ClubOnboardingWizardScreen";
  }
  void signingInLandsOnTheClubsPage() {
    QFETCH(QString, club);
    QFETCH(QString, password);
    QFETCH(QString, location);
    QFETCH(QString, screen);
    Panel panel(standin_);
    panel.start();
    QVERIFY(panel.root());
    QCOMPARE(panel.root()->windowTitle(), QStringLiteral("Ruve Durez"));
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/login"), 10000);
    QTRY_VERIFY(panel.signIn(club, password));
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), location, 10000);
    QTRY_COMPARE(screenOf(panel.topPage()), screen);
    QVERIFY(!panel.storage->values.value(QStringLiteral("club_auth_token")).isEmpty());
    if (location != QLatin1String("/today")) {
      QVERIFY(!panel.shell());
      return;
    }
    QVERIFY(panel.shell());
    QTRY_COMPARE(panel.shell()->title(), club);
    QTRY_VERIFY(panel.shell()->usesSidebar());
    const QString shotDir = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
    if (!shotDir.isEmpty()) {
      QVERIFY(QTest::qWaitForWindowExposed(panel.window()));
      QVERIFY(panel.window()->grab().save(shotDir + QStringLiteral("/shell_1280x720.png")));
    }
  }

  void storedTokensGoThroughBootToToday() {
    const std::optional<QJsonObject> token =
        standin_.signIn(QStringLiteral("admin@clubdemo.com.ar"));
    QVERIFY(token);
    Panel panel(standin_);
    panel.storage->values.insert(QStringLiteral("club_auth_token"),
                                 token->value(QStringLiteral("access_token")).toString());
    panel.storage->values.insert(QStringLiteral("club_refresh_token"),
                                 token->value(QStringLiteral("refresh_token")).toString());
    // The restore waits for its account check, long enough to see the waiting page.
    QVERIFY(standin_.delay(QStringLiteral("/api/auth/me"), 400, QStringLiteral("GET"), 1));
    panel.start();
    QStringList visited{panel.router().location()};
    QObject::connect(&panel.router(), &Router::locationChanged, panel.window(),
                     [&visited](const QString &location) { visited << location; });
    QCOMPARE(visited.first(), QStringLiteral("/boot"));
    QVERIFY(panel.window()->findChild<QWidget *>(QStringLiteral("bootPage")));
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/today"), 10000);
    QCOMPARE(visited, (QStringList{QStringLiteral("/boot"), QStringLiteral("/today")}));
    QTRY_COMPARE(panel.shell()->title(), QStringLiteral("Club Demo"));
    // The stored club id is never read back: the redirect selected the account's club.
    QCOMPARE(panel.storage->values.value(QStringLiteral("club_selected_club_id")),
             QStringLiteral("club-demo"));
  }

  void anExpiredTokenIsRefreshedOnce() {
    Panel panel(standin_);
    signInToTheDemoClub(panel);
    if (QTest::currentTestFailed()) {
      return;
    }
    const QString oldRefresh = panel.storage->values.value(QStringLiteral("club_refresh_token"));
    const QString expired =
        QStringLiteral("Bearer ") + panel.storage->values.value(QStringLiteral("club_auth_token"));

    // Cleared first, so that every request that still carries the old token is in the log.
    QVERIFY(standin_.clearRequests());
    QVERIFY(standin_.expireAccessTokens());
    ProviderContainer::current().invalidate(clubDetailProvider);
    const QString clubGet = QStringLiteral("GET /api/clubs/club-demo");
    const QString refresh = QStringLiteral("POST /api/auth/refresh");
    struct Seen {
      QStringList relevant;
      int refreshes = 0;
      int withExpiredToken = 0;
    };
    const auto seen = [&] {
      Seen out;
      for (const QJsonValue &entry : standin_.requests()) {
        const QString path = entry[QStringLiteral("path")].toString();
        const QString line = entry[QStringLiteral("method")].toString() + QLatin1Char(' ') + path;
        if (line == refresh) {
          ++out.refreshes;
        } else if (path.startsWith(QStringLiteral("/api/")) &&
                   entry[QStringLiteral("headers")][QStringLiteral("authorization")].toString() ==
                       expired) {
          ++out.withExpiredToken;
        }
        if (line == clubGet || line == refresh) {
          out.relevant << line;
        }
      }
      return out;
    };
    QTRY_VERIFY_WITH_TIMEOUT(seen().relevant.size() >= 3, 10000);
    QTRY_COMPARE(panel.shell()->title(), QStringLiteral("Club Demo"));
    // The day view's own loads may be on their way at the same moment, and each request refused
    // for its expired token is renewed in turn; none is renewed twice.
    const Seen after = seen();
    QVERIFY(after.refreshes >= 1);
    QVERIFY2(after.refreshes <= after.withExpiredToken,
             qPrintable(QStringLiteral("%1 refreshes for %2 requests with the expired token")
                            .arg(after.refreshes)
                            .arg(after.withExpiredToken)));
    const QStringList &paths = after.relevant;
    QCOMPARE(paths.last(), clubGet);
    QVERIFY(paths.indexOf(refresh) < paths.lastIndexOf(clubGet));
    QCOMPARE(panel.router().location(), QStringLiteral("/today"));
    // Refresh tokens rotate: the new one is stored.
    QVERIFY(panel.storage->values.value(QStringLiteral("club_refresh_token")) != oldRefresh);
  }

  // From sign-in to a booking drawn on tomorrow's grid, made by a tap on a free place of it.
  void aPersonBooksAFreeSlotFromTheGrid() {
    Panel panel(standin_);
    signInToTheDemoClub(panel);
    if (QTest::currentTestFailed()) {
      return;
    }
    QTRY_VERIFY(panel.shell()->usesSidebar());
    QTest::mouseClick(panel.shell()->sideNavigation()->entry(QStringLiteral("bookings")),
                      Qt::LeftButton);
    BookingsHubScreen *hub = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hub = qobject_cast<BookingsHubScreen *>(panel.topPage())), 10000);
    FIND_CHILD(QToolButton, nextDayButton, hub, "nextDayButton");
    QTest::mouseClick(nextDayButton, Qt::LeftButton);
    QTest::mouseClick(hub->toolbar()->tab(BookingsView::agenda), Qt::LeftButton);
    // The desktop grid: the phone's stays hidden at this width.
    const auto shownGrid = [hub]() -> AgendaDayGrid * {
      for (AgendaDayGrid *candidate : hub->findChildren<AgendaDayGrid *>()) {
        if (candidate->isVisible() && !candidate->freeGaps().isEmpty()) {
          return candidate;
        }
      }
      return nullptr;
    };
    AgendaDayGrid *grid = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((grid = shownGrid()) != nullptr, 10000);
    const auto [column, gap] = grid->freeGaps().last();
    QTest::mouseClick(
        grid, Qt::LeftButton, {},
        QPoint(int(grid->columnRect(column).center().x()), int(grid->bandTop() + gap.top + 2)));
    QuickBookingDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = panel.window()->findChild<QuickBookingDialog *>()));
    FIND_CHILD(QLineEdit, bookingTitleLineEdit, dialog, "bookingTitleLineEdit");
    QTest::keyClicks(bookingTitleLineEdit, QStringLiteral("Hernan Ruiz"));
    FIND_CHILD(MaterialButton, reserveButton, dialog, "reserveButton");
    QTest::mouseClick(reserveButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(SnackBarHost::of(panel.window())->currentText(),
                              QStringLiteral("Reserva creada"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (const BookingOut &booking : grid->input().bookings) {
            if (booking.externalCustomerName == u"Hernan Ruiz") {
              return !grid->blockRect(booking.id).isEmpty();
            }
          }
          return false;
        }(),
        10000);
    QCOMPARE(pathsOf(standin_.requests(), QStringLiteral("/api/clubs/club-demo/bookings/manual")),
             QStringList{QStringLiteral("POST /api/clubs/club-demo/bookings/manual")});
  }

  // The session ends while the problem report is open, its renewal answered 503: the panel
  // returns to sign-in with nothing over it, and nothing goes out without a token. Ended by the
  // report's own answer, only that answer is refused, so that none of the day view's own loads,
  // still arriving on a busy machine, can end the session before the report is sent.
  // What the day view showed before a session ended is not what the next one starts from: the
  // takings of another desk's payment meanwhile show at once after signing in again, without a
  // reload of the page.
  void aNewSessionShowsNothingOfTheLastOne_data() {
    QTest::addColumn<bool>("signedOut");
    QTest::newRow("signed out") << true;
    QTest::newRow("ended by the service") << false;
  }
  void aNewSessionShowsNothingOfTheLastOne() {
    QFETCH(bool, signedOut);
    Panel panel(standin_);
    signInToTheDemoClub(panel);
    if (QTest::currentTestFailed()) {
      return;
    }
    const auto cashTotal = [&panel]() -> QString {
      auto *cash = panel.window()->findChild<TodayCashSection *>();
      return cash && cash->totalLabel()->isVisible() ? cash->totalLabel()->text() : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!cashTotal().isEmpty(), 10000);
    const QString before = cashTotal();

    if (signedOut) {
      QTRY_VERIFY(panel.shell()->usesSidebar());
      QTest::mouseClick(panel.shell()->sideNavigation()->entry(QStringLiteral("signOut")),
                        Qt::LeftButton);
    } else {
      // Renewal is refused before the tokens expire: a load of the day view that meets the
      // expired token in between would otherwise renew the session, which then never ends.
      QVERIFY(standin_.fail(QStringLiteral("/api/auth/refresh"), 401, QJsonObject{},
                            QStringLiteral("POST")));
      QVERIFY(standin_.expireAccessTokens());
      ProviderContainer::current().invalidate(clubDetailProvider);
    }
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/login"), 10000);
    QVERIFY(standin_.clearRules());

    // Another desk of the club takes a payment while nobody is signed in here.
    const std::optional<QJsonObject> token =
        standin_.signIn(QStringLiteral("admin@clubdemo.com.ar"));
    QVERIFY(token);
    const QString access = token->value(QStringLiteral("access_token")).toString();
    const QString tabs = QStringLiteral("/api/clubs/club-demo/tabs");
    const StandinReply charged = standin_.client().sendJson(
        "POST", tabs + QStringLiteral("/charge"),
        QJsonObject{
            {"customer_name", "Mesa 9"}, {"name", "Agua"}, {"qty", 1}, {"unit_price_cents", 12300}},
        access);
    QVERIFY2(charged.status == 200, charged.body.constData());
    const StandinReply settled = standin_.client().sendJson(
        "POST", tabs + "/" + charged.object().value("id").toString() + "/settle",
        QJsonObject{{"payment_method", "cash"}, {"expected_total_cents", 12300}}, access);
    QVERIFY2(settled.status == 200, settled.body.constData());

    QTRY_VERIFY(panel.signIn(QStringLiteral("Club Demo"), QStringLiteral("demo1234")));
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/today"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!cashTotal().isEmpty() && cashTotal() != before, 10000);
  }

  void aLostSessionClosesTheDialogsOfItsPage_data() {
    QTest::addColumn<bool>("lostBySending");
    QTest::newRow("lost by the report itself") << true;
    QTest::newRow("lost by another request") << false;
  }
  void aLostSessionClosesTheDialogsOfItsPage() {
    QFETCH(bool, lostBySending);
    Panel panel(standin_);
    signInToTheDemoClub(panel);
    if (QTest::currentTestFailed()) {
      return;
    }
    QTRY_VERIFY(panel.shell()->usesSidebar());

    QTest::mouseClick(panel.shell()->sideNavigation()->entry(QStringLiteral("reportProblem")),
                      Qt::LeftButton);
    QTRY_VERIFY(panel.window()->findChild<QWidget *>(QStringLiteral("reportProblemDialog")));
    FIND_CHILD(QWidget, dialog, panel.window(), "reportProblemDialog");
    FIND_CHILD(QPlainTextEdit, text, dialog, "problemTextEdit");
    QTest::keyClicks(text, QStringLiteral("No imprime la comandera"));

    if (lostBySending) {
      QVERIFY(standin_.fail(QStringLiteral("/api/support/report-problem"), 401,
                            QJsonObject{{QStringLiteral("detail"),
                                         QStringLiteral("La sesión venció o no es válida")}},
                            QStringLiteral("POST")));
    }
    QVERIFY(standin_.fail(QStringLiteral("/api/auth/refresh"), 503,
                          QJsonObject{{QStringLiteral("detail"), QStringLiteral("mantenimiento")}},
                          QStringLiteral("POST")));
    QVERIFY(standin_.clearRequests());
    // Expired only now: a load of the day still arriving on a busy machine may be the request
    // that finds the token expired, and its refresh is then in the log as well.
    if (!lostBySending) {
      QVERIFY(standin_.expireAccessTokens());
    }
    if (lostBySending) {
      FIND_CHILD(QPushButton, sendButton, dialog, "sendButton");
      QTest::mouseClick(sendButton, Qt::LeftButton);
    } else {
      ProviderContainer::current().invalidate(clubDetailProvider);
    }

    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/login"), 10000);
    QTRY_VERIFY(panel.window()->findChild<LoginScreen *>());
    QTRY_VERIFY(!panel.window()->findChild<QWidget *>(QStringLiteral("reportProblemDialog")));
    QVERIFY(ModalOverlay::openOverlays(panel.window()).isEmpty());

    const QJsonArray requests = standin_.requests();
    QStringList bare;
    for (const QJsonValue &request : requests) {
      const QString path = request[QStringLiteral("path")].toString();
      const QJsonObject headers = request[QStringLiteral("headers")].toObject();
      bool hasToken = false;
      for (auto it = headers.begin(); it != headers.end(); ++it) {
        hasToken =
            hasToken || it.key().compare(QLatin1String("authorization"), Qt::CaseInsensitive) == 0;
      }
      if (path.startsWith(QLatin1String("/api/")) &&
          !path.startsWith(QLatin1String("/api/auth/")) && !hasToken) {
        bare << request[QStringLiteral("method")].toString() + QLatin1Char(' ') + path;
      }
    }
    QCOMPARE(bare, QStringList{});
    QCOMPARE(pathsOf(requests, QStringLiteral("/api/auth/refresh")).size(), 1);
    QCOMPARE(pathsOf(requests, QStringLiteral("/api/support/")).size(), lostBySending ? 1 : 0);
    QVERIFY(!panel.storage->values.contains(QStringLiteral("club_auth_token")));
  }
  // The service no longer takes the session (its token expired, its refresh refused): the
  // panel returns to the sign-in page and says why.
  void aSessionTheServiceForgotSaysSoOnTheSignInPage() {
    Panel panel(standin_);
    signInToTheDemoClub(panel);
    if (QTest::currentTestFailed()) {
      return;
    }
    QVERIFY(standin_.fail(QStringLiteral("/api/auth/refresh"), 401,
                          QJsonObject{{QStringLiteral("detail"), QStringLiteral("invalid token")}},
                          QStringLiteral("POST")));
    QVERIFY(standin_.expireAccessTokens());
    QTest::keyClick(panel.window(), Qt::Key_F5);

    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/login"), 10000);
    QTRY_VERIFY(panel.window()->findChild<AuthErrorPanel *>(QStringLiteral("errorPanelFrame")));
    FIND_CHILD(AuthErrorPanel, notice, panel.window(), "errorPanelFrame");
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Tu sesión terminó; ingresá de nuevo."));
  }
};

QTEST_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"

/*
 * Runs the club panel's main shell in a window with a fake server behind it and checks what the
 * person sees and where each click leads. Each test builds its own ShellFixture, sets options and
 * held replies first, calls start, then acts through the router, the window size or mouse clicks.
 * Most results arrive through the event loop, so they are waited for with the QTRY macros, while
 * plain checks cover what must already hold by then. The link launcher is the exception to the
 * fixture's ownership: it sits in the platform registry and is removed after every test.
 */
#include "core/config/public_links.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/main_menu_button.h"
#include "screens/shell/shell_destinations.h"
#include "screens/shell/verify_club_banner.h"
#include "screens/shell/verify_email_banner.h"
#include "shell/shell_fixture.h"
#include "support/fake_link_launcher.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/bottom_navigation_bar.h"
#include "widgets/material_button.h"
#include "widgets/navigation_drawer.h"
#include "widgets/side_navigation.h"
#include "widgets/snack_bar.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// The launcher's answers for a script of "ok", "fail" and "throw"; every later launch fails.
std::shared_ptr<FakeLinkLauncher> scriptedLauncher(const QStringList &script) {
  auto launcher = std::make_shared<FakeLinkLauncher>();
  launcher->answer = FakeLinkLauncher::Answer::refused;
  for (const QString &step : script) {
    // Any step other than "ok" and "throw" counts as refused, so "fail" needs no case of its own.
    launcher->script.append(step == u"ok"      ? FakeLinkLauncher::Answer::opened
                            : step == u"throw" ? FakeLinkLauncher::Answer::throws
                                               : FakeLinkLauncher::Answer::refused);
  }
  return launcher;
}

// Returns every highlighted key in the navigation's order, so comparing the list catches a second
// highlighted entry as well as a missing one.
QStringList highlightedKeys(const SideNavigation *navigation) {
  QStringList keys;
  for (const QString &key : navigation->keys()) {
    if (navigation->entry(key)->isHighlighted()) {
      keys << key;
    }
  }
  return keys;
}

// Clicks the centre of the widget. The check returns only from this helper: on a null widget the
// failure is recorded, but the calling test carries on with its next line.
void click(QWidget *widget) {
  QVERIFY(widget);
  QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

class TestMainShell : public QObject {
  Q_OBJECT

private slots:
  // Runs after every row, also after one that failed halfway or registered no launcher, so a
  // scripted launcher never reaches the next test.
  void cleanup() { platform::registry().reset<LinkLauncher>(); }

  // 900 is the smallest width with the permanent side navigation; 899 and 900 test both sides of
  // that limit, 420 and 1600 lie well away from it.
  void layoutFollowsTheWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sidebar");
    QTest::newRow("900: permanent side navigation") << 900 << true;
    QTest::newRow("899: bottom bar and drawer") << 899 << false;
    QTest::newRow("wide desktop") << 1600 << true;
    QTest::newRow("phone") << 420 << false;
  }
  void layoutFollowsTheWindowWidth() {
    QFETCH(int, width);
    QFETCH(bool, sidebar);
    ShellFixture f;
    QVERIFY(f.start(width));
    MainShell *shell = f.shell();
    QTRY_COMPARE(shell->usesSidebar(), sidebar);
    QCOMPARE(shell->sideNavigation()->isVisible(), sidebar);
    QCOMPARE(shell->bottomBar()->isVisible(), !sidebar);
    // The menu button belongs to the page and not to the shell, yet it has to follow the shell's
    // layout: with the side navigation shown it is inactive and takes no width.
    auto *menu = f.topPage()->findChild<MainMenuButton *>();
    QVERIFY(menu);
    QTRY_COMPARE(menu->isActive(), !sidebar);
    if (sidebar) {
      QCOMPARE(menu->width(), 0);
    } else {
      QTRY_VERIFY(menu->width() > 0);
    }
  }

  // The menu button is looked up once and used across both resizes, so the test also relies on the
  // page staying alive while the layout around it changes.
  void resizingSwitchesTheLayout() {
    ShellFixture f;
    QVERIFY(f.start(1280));
    auto *menu = f.topPage()->findChild<MainMenuButton *>();
    f.resize(899);
    QTRY_VERIFY(!f.shell()->usesSidebar());
    QTRY_VERIFY(menu->isActive());
    QVERIFY(f.shell()->bottomBar()->isVisible());
    f.resize(900);
    QTRY_VERIFY(f.shell()->usesSidebar());
    QTRY_VERIFY(!menu->isActive());
    QVERIFY(!f.shell()->bottomBar()->isVisible());
  }

  // Each row gives a location, the side navigation keys it must highlight and the selected item of
  // the bottom bar. Indexes 0 to 3 stand for the day view, bookings, tournaments and players; the
  // other locations here select 4, the item that opens the drawer.
  void highlightFollowsTheLocation_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("highlighted");
    QTest::addColumn<int>("bottomIndex");
    QTest::newRow("day view") << "/today" << QStringList{"today"} << 0;
    // The more specific entry wins: "/settings/shop" also lies under "/settings" but highlights
    // only "shop", while "/settings/printer" has no entry of its own and falls to "settings".
    QTest::newRow("shop is not settings") << "/settings/shop" << QStringList{"shop"} << 4;
    QTest::newRow("shop sub-page") << "/settings/shop/orders" << QStringList{"shop"} << 4;
    QTest::newRow("classes are not settings")
        << "/settings/classes/students" << QStringList{"classes"} << 4;
    QTest::newRow("other settings pages") << "/settings/printer" << QStringList{"settings"} << 4;
    QTest::newRow("tournament agenda")
        << "/tournaments/x/agenda" << QStringList{"tournaments"} << 2;
    QTest::newRow("bookings form") << "/dashboard/bookings/new" << QStringList{"bookings"} << 1;
    QTest::newRow("open matches") << "/dashboard/open-matches" << QStringList{"matches"} << 4;
    // No side navigation entry may be highlighted here, though the bottom bar still selects its
    // last item.
    QTest::newRow("match creation has no entry") << "/dashboard/matches/new" << QStringList{} << 4;
    QTest::newRow("player page") << "/players/u-1" << QStringList{"players"} << 3;
    QTest::newRow("ranking") << "/ranking" << QStringList{"ranking"} << 4;
    QTest::newRow("reviews") << "/stats/reviews" << QStringList{"stats"} << 4;
  }
  void highlightFollowsTheLocation() {
    QFETCH(QString, location);
    QFETCH(QStringList, highlighted);
    QFETCH(int, bottomIndex);
    ShellFixture f;
    QVERIFY(f.start(1280));
    f.router().go(location);
    QTRY_COMPARE(highlightedKeys(f.shell()->sideNavigation()), highlighted);

    // The same location is now checked in the narrow layout, so one row covers the side
    // navigation, the bottom bar and the drawer.
    f.resize(899);
    QTRY_VERIFY(!f.shell()->usesSidebar());
    QTRY_COMPARE(f.shell()->bottomBar()->selectedIndex(), bottomIndex);
    f.shell()->openDrawer();
    QVERIFY(f.shell()->drawer());
    FIND_CHILD(SideNavigation, inDrawer, f.shell()->drawer());
    // The drawer holds only some of the entries, so keys without inDrawer are left out of the
    // expectation. For "/settings/shop" it stays "shop"; for "/players/u-1" it becomes empty,
    // since players is reached from the bar. Every key in the rows must be known to shellEntry, as
    // the result is used directly.
    QStringList expectedInDrawer;
    for (const QString &key : highlighted) {
      if (shellEntry(key)->inDrawer) {
        expectedInDrawer << key;
      }
    }
    QCOMPARE(highlightedKeys(inDrawer), expectedInDrawer);
  }

  void drawerListsTheEntriesTheBarLacks() {
    ShellFixture f;
    QVERIFY(f.start(899));
    FIND_CHILD(MainMenuButton, menu, f.topPage());
    // The click goes to the button's centre, so the button has to be active and have a width
    // before it can be hit.
    QTRY_VERIFY(menu->isActive() && menu->width() > 0);
    click(menu);
    QTRY_VERIFY(f.shell()->drawer());
    FIND_CHILD(SideNavigation, inDrawer, f.shell()->drawer());
    // Compares the whole list in order. The four sections of the bottom bar are absent, and the
    // two actions, reporting a problem and signing out, come last.
    QCOMPARE(inDrawer->keys(), (QStringList{"stats", "matches", "classes", "shop", "ranking",
                                            "settings", "reportProblem", "signOut"}));
    // The drawer follows the club record even when it opened before the record loaded.
    QTRY_COMPARE(inDrawer->titleLabel()->toolTip(), ShellFixture::clubName);
    // Choosing an entry has two effects, closing the drawer and navigating. The location is read
    // without waiting, so it must have changed by the time the drawer is gone.
    click(inDrawer->entry(QStringLiteral("shop")));
    QTRY_VERIFY(!f.shell()->drawer());
    QCOMPARE(f.router().location(), QStringLiteral("/settings/shop"));

    // "Más" opens the drawer again.
    click(f.shell()->bottomBar()->item(4));
    QTRY_VERIFY(f.shell()->drawer());
  }

  void bottomBarNavigates_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("location");
    QTest::newRow("Reservas") << 1 << "/dashboard/bookings";
    QTest::newRow("Torneos") << 2 << "/tournaments";
    QTest::newRow("Jugadores") << 3 << "/players";
    QTest::newRow("Hoy") << 0 << "/today";
  }
  void bottomBarNavigates() {
    QFETCH(int, index);
    QFETCH(QString, location);
    ShellFixture f;
    QVERIFY(f.start(600));
    // Starts from a page that none of the rows leads to. The fixture opens on "/today", so without
    // this step the "Hoy" row would pass even if the click did nothing.
    f.router().go(QStringLiteral("/stats"));
    click(f.shell()->bottomBar()->item(index));
    QTRY_COMPARE(f.router().location(), location);
    QTRY_COMPARE(f.shell()->bottomBar()->selectedIndex(), index);
  }

  // An entry behaves in two ways. Clicked inside its own section it returns to the section's first
  // page; clicked from another section it restores the place where that section was last left. The
  // steps build on each other, so their order matters.
  void sectionEntriesReturnOrRestore() {
    ShellFixture f;
    QVERIFY(f.start(1280));
    SideNavigation *navigation = f.shell()->sideNavigation();
    // Already inside settings, so its entry leads from the printer page up to "/settings".
    f.router().go(QStringLiteral("/settings/printer"));
    click(navigation->entry(QStringLiteral("settings")));
    QTRY_COMPARE(f.router().location(), QStringLiteral("/settings"));

    // The shop page counts as the shop section, so this click comes from outside. It restores
    // "/settings", where the step before left the settings section, and not the printer page.
    f.router().go(QStringLiteral("/settings/shop"));
    click(navigation->entry(QStringLiteral("settings")));
    QTRY_COMPARE(f.router().location(), QStringLiteral("/settings"));

    // Leaves the stats section on its reviews page. Going to "today" and back must restore
    // "/stats/reviews", and only a second click on the same entry leads to "/stats".
    f.router().go(QStringLiteral("/stats/reviews"));
    click(navigation->entry(QStringLiteral("today")));
    QTRY_COMPARE(f.router().location(), QStringLiteral("/today"));
    click(navigation->entry(QStringLiteral("stats")));
    QTRY_COMPARE(f.router().location(), QStringLiteral("/stats/reviews"));
    click(navigation->entry(QStringLiteral("stats")));
    QTRY_COMPARE(f.router().location(), QStringLiteral("/stats"));
  }

  void banners_data() {
    // An int and not a bool because the flag has a third state, missing from the account data,
    // which must show the e-mail banner just as 0 does.
    QTest::addColumn<int>("emailVerified"); // 1 yes, 0 no, -1 absent
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("banners");
    QTest::newRow("both, e-mail first")
        << 0 << "pending" << QStringList{"verifyEmailBanner", "verifyClubBanner"};
    QTest::newRow("absent flag counts as unverified")
        << -1 << "verified" << QStringList{"verifyEmailBanner"};
    QTest::newRow("club pending only") << 1 << "pending" << QStringList{"verifyClubBanner"};
    QTest::newRow("none") << 1 << "verified" << QStringList{};
  }
  void banners() {
    QFETCH(int, emailVerified);
    QFETCH(QString, status);
    QFETCH(QStringList, banners);
    ShellFixture::Options options;
    // Turns the row's number into the option: -1 becomes no value, 0 false and 1 true.
    options.emailVerified = emailVerified < 0 ? std::nullopt : std::optional<bool>(emailVerified);
    options.verificationStatus = status;
    ShellFixture f(options);
    QVERIFY(f.start());
    // The title changes to the club's name once the record is loaded. Counting banners earlier
    // would let the "none" row pass only because the club's status was not known yet.
    QTRY_COMPARE(f.shell()->title(), ShellFixture::clubName);
    // Counts both kinds together, so a banner that the row does not list makes the total too high.
    QTRY_COMPARE(f.shell()->findChildren<QFrame *>(QStringLiteral("verifyEmailBanner")).size() +
                     f.shell()->findChildren<QFrame *>(QStringLiteral("verifyClubBanner")).size(),
                 banners.size());
    // Top to bottom, over the page.
    QList<QFrame *> shown;
    for (const QString &name : banners) {
      auto *banner = f.shell()->findChild<QFrame *>(name);
      QVERIFY2(banner, qPrintable(name));
      QTRY_VERIFY(banner->isVisible());
      shown << banner;
    }
    for (qsizetype i = 1; i < shown.size(); ++i) {
      // geometry() is relative to the parent widget, so this comparison depends on the banners
      // sharing one parent.
      QVERIFY(shown[i - 1]->geometry().bottom() < shown[i]->geometry().top());
    }
    if (!shown.isEmpty()) {
      // The last banner and the page need not share a parent, so both edges are mapped to the
      // window first. The banner's lower edge may touch the page's top but not overlap it.
      QVERIFY(shown.last()->mapTo(f.window(), QPoint(0, shown.last()->height())).y() <=
              f.topPage()->mapTo(f.window(), QPoint(0, 0)).y());
    }
  }

  void titleIsPanelUntilTheClubLoads() {
    ShellFixture::Options options;
    // Holds back the reply with the club record, so the shell stays in the state before the first
    // load for the whole test.
    options.holdClub = true;
    options.verificationStatus = QStringLiteral("pending");
    ShellFixture f(options);
    QVERIFY(f.start());
    // Waits until the record has been asked for, so the title is checked during the load and not
    // before it began.
    QTRY_COMPARE(f.fake.requestsTo(QStringLiteral("GET"), QStringLiteral("/api/clubs/c-1")).size(),
                 1);
    QCOMPARE(f.shell()->title(), QStringLiteral("Panel"));
    QCOMPARE(f.shell()->sideNavigation()->titleLabel()->toolTip(), QStringLiteral("Panel"));
    // The status is "pending", but the shell cannot know that yet, and an unknown status must not
    // show the banner.
    QVERIFY(!f.shell()->findChild<VerifyClubBanner *>());
  }

  // A page that saves the club invalidates its record; while it reloads the shell goes on with
  // the record it had: same title, the same banner, no redirect.
  void savingTheClubKeepsTitleAndBannerThroughTheReload() {
    ShellFixture::Options options;
    options.verificationStatus = QStringLiteral("pending");
    ShellFixture f(options);
    QVERIFY(f.start());
    VerifyClubBanner *banner = nullptr;
    QTRY_VERIFY((banner = f.shell()->findChild<VerifyClubBanner *>()));
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(f.shell()->title(), ShellFixture::clubName);
    // Turns null if this very banner is destroyed. Looking it up by type again would not notice
    // one that was taken down and built anew.
    const QPointer<VerifyClubBanner> shown(banner);
    // Set up after the start, so the moves that brought the shell to its first page are not
    // counted.
    QSignalSpy moves(&f.router(), &Router::locationChanged);

    // Taken before the invalidation, so that the reload can be checked as exactly one request
    // more, for example 2 after 1.
    const qsizetype loads =
        f.fake.requestsTo(QStringLiteral("GET"), QStringLiteral("/api/clubs/c-1")).size();
    f.container->invalidate(clubDetailProvider);
    // What the shell renders while the record is on its way again.
    QVERIFY(f.container->read(clubDetailProvider).isRefreshing());
    // Renders at once instead of waiting for the event loop, so the checks below see the shell as
    // it is drawn while the reload is still under way.
    f.shell()->scheduleRender();
    f.shell()->flushRender();
    QCOMPARE(f.shell()->title(), ShellFixture::clubName);
    QCOMPARE(f.shell()->sideNavigation()->titleLabel()->toolTip(), ShellFixture::clubName);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    // The kept banner must be the only one; a second one added by the render would pass the
    // pointer checks above.
    QCOMPARE(f.shell()->findChildren<VerifyClubBanner *>().size(), 1);
    QVERIFY(!f.container->read(isVerifiedClubProvider));
    QCOMPARE(f.router().location(), QStringLiteral("/today"));

    // And once it is back: the same banner, never taken down meanwhile.
    QTRY_COMPARE(f.fake.requestsTo(QStringLiteral("GET"), QStringLiteral("/api/clubs/c-1")).size(),
                 loads + 1);
    // The request being logged does not mean its reply was handled, so the provider has to finish
    // loading before the last render is checked.
    QTRY_VERIFY(!f.container->read(clubDetailProvider).isLoading());
    f.shell()->flushRender();
    QVERIFY(shown);
    QCOMPARE(f.shell()->title(), ShellFixture::clubName);
    // Catches a redirect that went away and came back, which comparing the location alone would
    // miss.
    QCOMPARE(moves.count(), 0);
  }

  // Success and failure differ only in the message. Both must leave the button usable again, with
  // a single request sent.
  void resendSendsOneRequest_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("sent") << 200 << "Te reenviamos el email de verificación.";
    QTest::newRow("failed") << 500 << "No se pudo reenviar. Probá más tarde.";
  }
  void resendSendsOneRequest() {
    QFETCH(int, status);
    QFETCH(QString, message);
    ShellFixture::Options options;
    options.emailVerified = false;
    ShellFixture f(options);
    const QString path = QStringLiteral("/api/auth/resend-verification");
    // The held reply keeps the banner in its sending state long enough to click again and check
    // the busy button.
    f.fake.on(QStringLiteral("POST"), path).hold().reply(status, QJsonObject{});
    QVERIFY(f.start());
    VerifyEmailBanner *banner = nullptr;
    QTRY_VERIFY((banner = f.shell()->findChild<VerifyEmailBanner *>()));
    MaterialButton *resend = banner->resendButton();
    QTRY_VERIFY(resend->isVisible());
    // Two clicks with no wait between them: the second comes while the first is still being sent
    // and must not cause another request.
    click(resend);
    click(resend);
    QVERIFY(banner->isSending());
    QVERIFY(resend->isBusy());
    // The reply is released only once the request has reached the fake and is held there.
    QTRY_COMPARE(f.fake.heldCount(), 1);
    f.fake.release();
    SnackBarHost *host = SnackBarHost::of(f.window());
    QTRY_COMPARE(host->currentText(), message);
    QVERIFY(!banner->isSending());
    QVERIFY(!resend->isBusy());
    // Counted after the reply was shown, so it covers both clicks and the whole exchange.
    QCOMPARE(f.fake.requestsTo(QStringLiteral("POST"), path).size(), 1);
  }

  // attempts is the number of launches expected and fallback tells whether the dialog with the
  // link to copy must appear. A refused launch and one that throws are treated alike: each moves
  // on to the next way, up to three.
  void supportChat_data() {
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("fallback");
    QTest::newRow("first way works") << true << QStringList{"ok"} << 1 << false;
    QTest::newRow("second way works") << true << QStringList{"fail", "ok"} << 2 << false;
    QTest::newRow("errors move on") << true << QStringList{"throw", "throw", "ok"} << 3 << false;
    QTest::newRow("three failures") << true << QStringList{"fail", "throw", "fail"} << 3 << true;
    QTest::newRow("no launcher at all") << false << QStringList{} << 0 << true;
  }
  void supportChat() {
    QFETCH(bool, registered);
    QFETCH(QStringList, script);
    QFETCH(int, attempts);
    QFETCH(bool, fallback);
    // Created even for the row that registers none, so that the checks below can show it was not
    // called: zero addresses and an empty list of modes.
    auto launcher = scriptedLauncher(script);
    if (registered) {
      platform::registry().set<LinkLauncher>(launcher);
    }
    ShellFixture::Options options;
    options.verificationStatus = QStringLiteral("pending");
    ShellFixture f(options);
    QVERIFY(f.start());
    VerifyClubBanner *banner = nullptr;
    QTRY_VERIFY((banner = f.shell()->findChild<VerifyClubBanner *>()));
    QTRY_VERIFY(banner->contactButton()->isVisible());
    click(banner->contactButton());

    // The club's name itself contains quotation marks, so they appear nested here, and the message
    // must carry the name unchanged.
    const QString message =
        QStringLiteral("Hola, soy del club \"Club \"Los Pinos\"\" y quiero verificarlo. ID: c-1");
    const QUrl link = supportWhatsappLink(message);
    QTRY_COMPARE(launcher->urls.size(), attempts);
    // The ways are tried in this fixed order and the trying stops at the first that works. With
    // "fail", "ok" the expected list is the first two, ExternalApplication and PlatformDefault;
    // with no launcher it is empty.
    const QList<LinkLauncher::Mode> order{LinkLauncher::Mode::ExternalApplication,
                                          LinkLauncher::Mode::PlatformDefault,
                                          LinkLauncher::Mode::ExternalNonBrowserApplication};
    QCOMPARE(launcher->modes, order.mid(0, attempts));
    // Changing the way must not change the link: each attempt opens the same address.
    for (const QUrl &url : launcher->urls) {
      QCOMPARE(url, link);
    }
    if (!fallback) {
      QVERIFY(!f.window()->findChild<QPlainTextEdit *>(QStringLiteral("whatsappLinkTextEdit")));
      return;
    }
    QPlainTextEdit *text = nullptr;
    QTRY_VERIFY(
        (text = f.window()->findChild<QPlainTextEdit *>(QStringLiteral("whatsappLinkTextEdit"))));
    // The dialog shows the link in its encoded form, so the copied text is a complete address with
    // no raw spaces or quotation marks from the message.
    QCOMPARE(text->toPlainText(), QStringLiteral("Copiá este link y pegalo en tu WhatsApp:\n\n") +
                                      QString::fromUtf8(link.toEncoded()));
    QVERIFY(text->isReadOnly());
    auto *title = f.window()->findChild<QLabel *>(QStringLiteral("dialogTitleLabel"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("No pudimos abrir WhatsApp"));
    click(f.window()->findChild<QPushButton *>(QStringLiteral("closeButton")));
    QTRY_VERIFY(!f.window()->findChild<QPlainTextEdit *>(QStringLiteral("whatsappLinkTextEdit")));
  }

  // The two widths reach the same entry by different paths: at 1280 it is in the permanent side
  // navigation, at 600 only in the drawer.
  void signOutEndsOnLoginWithNothingStored_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("side navigation") << 1280;
    QTest::newRow("drawer") << 600;
  }
  void signOutEndsOnLoginWithNothingStored() {
    QFETCH(int, width);
    ShellFixture f;
    QVERIFY(f.start(width));
    // Waits until the chosen club has been stored. Otherwise its absence after signing out could
    // just mean that it was never written.
    QTRY_COMPARE(f.storage->values.value(QStringLiteral("club_selected_club_id")),
                 ShellFixture::clubId);
    SideNavigation *navigation = f.shell()->sideNavigation();
    if (!f.shell()->usesSidebar()) {
      f.shell()->openDrawer();
      navigation = f.shell()->drawer()->findChild<SideNavigation *>();
    }
    click(navigation->entry(QStringLiteral("signOut")));
    QTRY_COMPARE(f.router().location(), QStringLiteral("/login"));
    // Removal is waited for on the access token only; the refresh token and the chosen club must
    // be gone by the same moment.
    QTRY_VERIFY(!f.storage->values.contains(QStringLiteral("club_auth_token")));
    QVERIFY(!f.storage->values.contains(QStringLiteral("club_refresh_token")));
    QVERIFY(!f.storage->values.contains(QStringLiteral("club_selected_club_id")));
    // The choice has to be cleared in memory as well as in storage. The location is then checked
    // again, so that this change does not lead away from the login page.
    QTRY_COMPARE(f.container->read(selectedClubIdProvider), std::nullopt);
    QCOMPARE(f.router().location(), QStringLiteral("/login"));
    // The shell is destroyed after signing out, so the navigation pointer taken above must not be
    // used from here on.
    QTRY_VERIFY(!f.shell());
  }

  // This entry is an action and not a destination: it opens a dialog over the current page, and
  // the location stays "/today".
  void reportingAProblemOpensTheDialog() {
    ShellFixture f;
    QVERIFY(f.start(1280));
    QVERIFY(!f.window()->findChild<QWidget *>(QStringLiteral("reportProblemDialog")));
    click(f.shell()->sideNavigation()->entry(QStringLiteral("reportProblem")));
    QTRY_VERIFY(f.window()->findChild<QWidget *>(QStringLiteral("reportProblemDialog")));
    QCOMPARE(f.router().location(), QStringLiteral("/today"));
  }
};

QTEST_MAIN(TestMainShell)
#include "test_main_shell.moc"

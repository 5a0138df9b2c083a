/*
 * Drives a real Router inside a shown RouterView over a small route table and checks the address,
 * page stack, branch and widgets that result. Each test builds a Fixture, navigates with calls
 * such as go, push, pop or goBranch, then reads back location(), stackLocations() or the top page.
 * The redirects read the globals hopLimit and signedIn while a navigation runs, so a test sets
 * them before the step that depends on them. Pages are labels holding the pattern of their route,
 * which shows which route was matched.
 */
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/router/shell_navigation.h"
#include "core/ui/app_error_screen.h"
#include "state/pending_answers.h"
#include "support/find_child.h"
#include "support/test_waits.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace {

// First number at which "/hop/:n" stops redirecting: with 0 "/hop/0" is shown at once, with 5 it
// takes five redirects to reach "/hop/5".
int hopLimit = 0;
// Read by the Fixture's redirect each time it runs. Changing it moves nothing by itself; a
// navigation or a refresh has to follow.
bool signedIn = true;

// The text is the pattern, such as "/players/:userId", not the address that was opened. The label
// has no parent yet, so the caller must take it over.
QWidget *page(const RouteState &state) {
  auto *label = new QLabel(state.fullPath);
  label->setObjectName(QStringLiteral("pageLabel"));
  return label;
}

// A route with a page and no redirect. Child paths carry no leading slash and extend the parent's:
// "new" under "/tournaments" answers "/tournaments/new".
Route leaf(QString path, std::vector<Route> children = {}) {
  return Route{std::move(path), page, nullptr, std::move(children)};
}

// Adding the branch container to the layout makes the frame its parent, so pages shown in a branch
// lie inside the frame. The tests find the frame by its object name.
QWidget *shellFrame(ShellNavigation &navigation) {
  auto *frame = new QWidget();
  frame->setObjectName(QStringLiteral("shellFrame"));
  auto *column = new QVBoxLayout(frame);
  column->addWidget(navigation.branchContainer());
  return frame;
}

// Order matters twice here. Fixed names such as "new" stand before ":tournamentId", which would
// fit them too, and the position of a branch is the index the tests use: 0 today, 1 tournaments, 2
// stats, 3 settings. A branch inserted in between shifts those numbers.
std::vector<RouteEntry> routeTable() {
  std::vector<RouteEntry> routes;
  routes.push_back(Route{QStringLiteral("/"),
                         nullptr,
                         [](const RouteState &) { return QStringLiteral("/boot"); },
                         {}});
  routes.push_back(leaf(QStringLiteral("/boot")));
  routes.push_back(leaf(QStringLiteral("/login")));
  routes.push_back(leaf(QStringLiteral("/onboarding")));
  // Redirects to itself with the number raised by one until hopLimit is reached. With hopLimit 2,
  // "/hop/0" leads to "/hop/1" and then "/hop/2", which gives no redirect and shows its page.
  routes.push_back(Route{QStringLiteral("/hop/:n"),
                         page,
                         [](const RouteState &state) -> std::optional<QString> {
                           const int n = state.pathParameter(QStringLiteral("n")).toInt();
                           if (n >= hopLimit) {
                             return std::nullopt;
                           }
                           return QStringLiteral("/hop/%1").arg(n + 1);
                         },
                         {}});
  // Matches like any other route but fails while its page is being built. The exception text is
  // what aThrowingPageShowsTheErrorPanel expects in the panel's details.
  routes.push_back(Route{QStringLiteral("/broken"),
                         [](const RouteState &) -> QWidget * {
                           throw std::runtime_error("la página no se pudo armar");
                         },
                         nullptr,
                         {}});

  ShellRoute shell;
  shell.builder = shellFrame;
  shell.branches.push_back(ShellBranch{{leaf(QStringLiteral("/today"))}, {}});
  // This branch names its initial location because its first route has no page and redirects to
  // "/today", which belongs to branch 0. Starting there would lead out of the branch.
  shell.branches.push_back(
      ShellBranch{{Route{QStringLiteral("/dashboard"),
                         nullptr,
                         [](const RouteState &) { return QStringLiteral("/today"); },
                         {}},
                   leaf(QStringLiteral("/tournaments"),
                        {leaf(QStringLiteral("new")), leaf(QStringLiteral("quick-create")),
                         leaf(QStringLiteral("new/:kind")),
                         leaf(QStringLiteral(":tournamentId"), {leaf(QStringLiteral("edit"))})}),
                   leaf(QStringLiteral("/players"), {leaf(QStringLiteral(":userId"))})},
                  QStringLiteral("/tournaments")});
  // "/stats/month" and "/stats/groups" are siblings of "/stats", so its page is not stacked under
  // them. "/stats/groups" has neither page nor redirect and only carries "weekly"; back() has to
  // pass over it.
  shell.branches.push_back(ShellBranch{
      {leaf(QStringLiteral("/stats"), {leaf(QStringLiteral("reviews"))}),
       // Addresses under "/stats" that are not its children: no page lies below.
       leaf(QStringLiteral("/stats/month")),
       Route{QStringLiteral("/stats/groups"), nullptr, nullptr, {leaf(QStringLiteral("weekly"))}}},
      {}});
  // "edit/:courtId" is one route of two segments, so no page exists at "/settings/courts/edit" and
  // the courts page lies directly under the edit page.
  shell.branches.push_back(
      ShellBranch{{leaf(QStringLiteral("/settings"),
                        {leaf(QStringLiteral("courts"),
                              {leaf(QStringLiteral("new")), leaf(QStringLiteral("edit/:courtId"))}),
                         leaf(QStringLiteral("shop"), {leaf(QStringLiteral("orders"))})})},
                  {}});
  routes.push_back(std::move(shell));
  return routes;
}

// A router shown in a view, with a sign-in rule like the panel's.
struct Fixture {
  // The router is given a pointer to this object, so it is declared first and outlives the router.
  RefreshListenable refresh;
  std::unique_ptr<Router> router;
  std::unique_ptr<RouterView> view;

  // The initial address passes through the redirects as well, so a Fixture built while signedIn is
  // false would not open on the page it was given.
  explicit Fixture(QString initial = QStringLiteral("/today")) {
    RouterConfig config;
    config.routes = routeTable();
    config.refresh = &refresh;
    config.initialLocation = std::move(initial);
    config.redirect = [](const RouteState &state) -> std::optional<QString> {
      // "/login" is left out so that the rule gives no redirect at its own target.
      if (!signedIn && state.matchedLocation != QStringLiteral("/login")) {
        return QStringLiteral("/login");
      }
      return std::nullopt;
    };
    router = std::make_unique<Router>(std::move(config));
    view = std::make_unique<RouterView>(*router);
    // isVisible() is true only when every ancestor is shown too, so the visibility checks need the
    // view on screen.
    view->resize(400, 300);
    view->show();
  }
  ~Fixture() {
    // The view was built on a reference to the router and must go before it.
    view.reset();
    router.reset();
  }

  // The last page of the stack is the one on top. The stack must not be empty, since last() has
  // nothing to return then.
  QWidget *top() const { return router->stackPages().last(); }
};

// The ways out of "/settings/courts/new" that the tests take.
void leaveBy(Fixture &fixture, const QString &way) {
  // A name that is not listed here moves nothing, so the names in the data tables must match these
  // strings exactly.
  if (way == QLatin1String("go")) {
    fixture.router->go(QStringLiteral("/settings/shop"));
  } else if (way == QLatin1String("pop")) {
    fixture.router->pop();
  } else if (way == QLatin1String("section again")) {
    // With true, a branch that is already current returns to its first page instead of keeping its
    // stack, which drops the form.
    fixture.router->goBranch(3, true);
  } else if (way == QLatin1String("child of a kept page")) {
    // Replaces only the form; "/settings/courts" is an ancestor of both addresses and stays in the
    // stack.
    fixture.router->go(QStringLiteral("/settings/courts/edit/4"));
  } else if (way == QLatin1String("other section")) {
    // Only hides the settings branch; its stack, form included, is kept for the next visit.
    fixture.router->goBranch(0);
  } else if (way == QLatin1String("signed out")) {
    // The flag comes first because the notification makes the router run its redirect, which reads
    // it.
    signedIn = false;
    fixture.refresh.notifyListeners();
  }
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class RouterTest : public QObject {
  Q_OBJECT
private slots:
  // QTest calls this before each test and each data row. Without it, a "signed out" row would
  // leave the next Fixture starting at "/login".
  void init() {
    hopLimit = 0;
    signedIn = true;
  }

  void matchesInDeclarationOrder_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("fullPath");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("value");
    // "new" would also fit ":tournamentId". The empty parameter name makes the test skip the
    // parameter check.
    QTest::newRow("fixed before parameter") << "/tournaments/new"
                                            << "/tournaments/new"
                                            << ""
                                            << "";
    QTest::newRow("fixed segment with parameter") << "/tournaments/new/americano"
                                                  << "/tournaments/new/:kind"
                                                  << "kind"
                                                  << "americano";
    QTest::newRow("other segment is an id") << "/tournaments/t-9"
                                            << "/tournaments/:tournamentId"
                                            << "tournamentId"
                                            << "t-9";
    QTest::newRow("child of a parameter") << "/tournaments/t-9/edit"
                                          << "/tournaments/:tournamentId/edit"
                                          << "tournamentId"
                                          << "t-9";
    QTest::newRow("two segments under a parent") << "/settings/courts/edit/7"
                                                 << "/settings/courts/edit/:courtId"
                                                 << "courtId"
                                                 << "7";
    // Parameters arrive decoded: "ana%20p" in the address is "ana p" for the page.
    QTest::newRow("encoded id") << "/players/ana%20p"
                                << "/players/:userId"
                                << "userId"
                                << "ana p";
    // The closing slash adds no empty segment, so the same route matches as without it.
    QTest::newRow("trailing slash") << "/settings/courts/"
                                    << "/settings/courts"
                                    << ""
                                    << "";
  }
  void matchesInDeclarationOrder() {
    QFETCH(QString, location);
    QFETCH(QString, fullPath);
    QFETCH(QString, parameter);
    QFETCH(QString, value);
    Fixture fixture;
    fixture.router->go(location);
    QCOMPARE(fixture.router->state().fullPath, fullPath);
    if (!parameter.isEmpty()) {
      QCOMPARE(fixture.router->state().pathParameter(parameter), value);
    }
    // The label was filled from the state given to the page builder, so this proves that the page
    // on top was built for the matched route and not only that the state names it.
    QCOMPARE(qobject_cast<QLabel *>(fixture.top())->text(), fullPath);
  }

  void queryParametersReachThePage() {
    Fixture fixture;
    fixture.router->go(QStringLiteral("/onboarding?club=1"));
    QCOMPARE(fixture.router->state().queryParameter(QStringLiteral("club")), QStringLiteral("1"));
    // matchedLocation() leaves out the query while location() keeps it. The Fixture's sign-in rule
    // can therefore compare with "/login" alone.
    QCOMPARE(fixture.router->matchedLocation(), QStringLiteral("/onboarding"));
    QCOMPARE(fixture.router->location(), QStringLiteral("/onboarding?club=1"));
  }

  void routeRedirects_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("landing");
    QTest::newRow("root") << "/"
                          << "/boot";
    QTest::newRow("dashboard") << "/dashboard"
                               << "/today";
  }
  void routeRedirects() {
    QFETCH(QString, location);
    QFETCH(QString, landing);
    // The address is given as the initial one instead of through go(), so this covers redirects
    // during start-up.
    Fixture fixture(location);
    QCOMPARE(fixture.router->location(), landing);
  }

  void goStacksAncestorsAndPopLeadsToTheParent() {
    Fixture fixture;
    // go() builds the stack from the address, one page for each matched ancestor, although neither
    // "/settings" nor "/settings/courts" was opened before.
    fixture.router->go(QStringLiteral("/settings/courts/new"));
    QCOMPARE(fixture.router->currentBranch(), 3);
    QCOMPARE(fixture.router->stackLocations(),
             QStringList({"/settings", "/settings/courts", "/settings/courts/new"}));
    QVERIFY(fixture.top()->isVisible());

    fixture.router->pop();
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings/courts"));
    fixture.router->pop();
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings"));
    // One page is left in the branch. The pop() that follows must change nothing instead of
    // emptying the stack.
    QVERIFY(!fixture.router->canPop());
    fixture.router->pop();
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings"));
  }

  void backReturnsWhereThePageWasOpened_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("landing");
    // True for the pushed rows, where back() must uncover the very widget that was on top before,
    // not a new page at the same address.
    QTest::addColumn<bool>("sameOpener");
    QTest::newRow("a child reached by go") << "/today"
                                           << "go"
                                           << "/settings/courts/new"
                                           << "/settings/courts" << false;
    QTest::newRow("pushed in its own section") << "/tournaments"
                                               << "push"
                                               << "/players/7"
                                               << "/tournaments" << true;
    // The orders page belongs to branch 3 but is laid over "/today", so branch 0 must stay current
    // after back().
    QTest::newRow("pushed over another section") << "/today"
                                                 << "pushOnShown"
                                                 << "/settings/shop/orders"
                                                 << "/today" << true;
    // Nothing lies below this page to return to, so back() goes to the nearest address above that
    // has a page.
    QTest::newRow("alone at its address") << "/today"
                                          << "go"
                                          << "/stats/month"
                                          << "/stats" << false;
    // The address directly above, "/stats/groups", has no page, so back() goes one step further up
    // to "/stats".
    QTest::newRow("under an address without a page") << "/today"
                                                     << "go"
                                                     << "/stats/groups/weekly"
                                                     << "/stats" << false;
    QTest::newRow("the error page of a section") << "/today"
                                                 << "go"
                                                 << "/settings/nowhere"
                                                 << "/settings" << false;
    // "/today" has no page below and no address above with one, so back() stays. It does not
    // return to "/stats", because go() keeps no trail of earlier sections.
    QTest::newRow("a section's first page") << "/stats"
                                            << "go"
                                            << "/today"
                                            << "/today" << false;
  }
  void backReturnsWhereThePageWasOpened() {
    QFETCH(QString, from);
    QFETCH(QString, way);
    QFETCH(QString, opened);
    QFETCH(QString, landing);
    QFETCH(bool, sameOpener);
    Fixture fixture(from);
    // Taken before the other page opens. A QPointer turns null if the widget is deleted, so a
    // rebuilt opener cannot pass the comparison below by chance.
    QPointer<QWidget> opener = fixture.top();
    const int openerBranch = fixture.router->currentBranch();
    // Both pushes return a task for the page's result. No row here needs that result, so it is
    // discarded.
    if (way == QLatin1String("push")) {
      (void)fixture.router->push(opened);
    } else if (way == QLatin1String("pushOnShown")) {
      (void)fixture.router->pushOnShown(opened);
    } else {
      fixture.router->go(opened);
    }
    QCOMPARE(fixture.router->matchedLocation(), opened);
    fixture.router->back();
    QCOMPARE(fixture.router->location(), landing);
    if (sameOpener) {
      QCOMPARE(fixture.router->currentBranch(), openerBranch);
      QCOMPARE(fixture.top(), opener.data());
    }
  }

  void goKeepsThePagesThatStay() {
    Fixture fixture;
    fixture.router->go(QStringLiteral("/settings/courts/new"));
    // The stack is "/settings", "/settings/courts", "/settings/courts/new", so index 1 is the
    // courts page and index 2 the form.
    QPointer<QWidget> courts = fixture.router->stackPages().at(1);
    QPointer<QWidget> form = fixture.router->stackPages().at(2);
    fixture.router->go(QStringLiteral("/settings/courts/edit/4"));
    QCOMPARE(fixture.router->stackPages().at(1), courts.data());
    // The form may be deleted only once the event loop runs, so the check retries instead of
    // looking once.
    QTRY_VERIFY(form.isNull());
  }

  void branchStacksSurviveSwitches() {
    Fixture fixture;
    // Created after the Fixture, so the opening of branch 0 at start-up is not counted.
    QSignalSpy branchSpy(fixture.router->shellNavigation(), &ShellNavigation::currentIndexChanged);
    fixture.router->go(QStringLiteral("/settings/shop/orders"));
    QPointer<QWidget> orders = fixture.top();
    QPointer<QWidget> shell = fixture.view->findChild<QWidget *>(QStringLiteral("shellFrame"));

    fixture.router->goBranch(0);
    QCOMPARE(fixture.router->location(), QStringLiteral("/today"));
    QCOMPARE(fixture.router->currentBranch(), 0);
    // A page of a branch that is not shown is hidden but stays alive, which is what lets
    // goBranch(3) bring back the same widget.
    QVERIFY(!orders.isNull());
    QVERIFY(!orders->isVisible());

    fixture.router->goBranch(3);
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings/shop/orders"));
    QCOMPARE(fixture.top(), orders.data());
    QVERIFY(orders->isVisible());
    QCOMPARE(fixture.view->findChild<QWidget *>(QStringLiteral("shellFrame")), shell.data());
    QCOMPARE(fixture.router->shellNavigation()->currentPage(), orders.data());

    // The branch is already current, so the reset drops the orders page without changing the index
    // and adds no signal to the count below.
    fixture.router->goBranch(3, true);
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings"));
    QTRY_VERIFY(orders.isNull());
    QCOMPARE(branchSpy.count(), 3); // to 3 by go, to 0, back to 3
  }

  void aBranchNeverVisitedOpensAtItsInitialLocation() {
    Fixture fixture;
    // Branch 1 has no stack yet. Its first route would redirect to "/today", so landing on
    // "/tournaments" shows that the initial location was used.
    fixture.router->goBranch(1);
    QCOMPARE(fixture.router->location(), QStringLiteral("/tournaments"));
  }

  void redirectChainAndItsLimit_data() {
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("lands");
    // From "/hop/0" five redirects pass through 1, 2, 3 and 4 to "/hop/5", which still opens. One
    // more is over the limit, so the two rows mark both sides of it.
    QTest::newRow("five in a row") << 5 << true;
    QTest::newRow("six in a row") << 6 << false;
  }
  void redirectChainAndItsLimit() {
    QFETCH(int, hops);
    QFETCH(bool, lands);
    hopLimit = hops;
    Fixture fixture;
    fixture.router->go(QStringLiteral("/hop/0"));
    auto *title = fixture.view->findChild<QLabel *>(QStringLiteral("routerErrorTitleLabel"));
    if (lands) {
      QCOMPARE(fixture.router->location(), QStringLiteral("/hop/%1").arg(hops));
      QVERIFY(!title);
    } else {
      QVERIFY(title);
      QCOMPARE(title->text(), QStringLiteral("Demasiadas redirecciones"));
    }
  }

  void anUnknownAddressShowsTheErrorPage() {
    Fixture fixture;
    // The address carries markup on purpose: a QLabel left to detect its format could render the
    // tags, so the page must set plain text to show the address as typed.
    fixture.router->go(QStringLiteral("/nada/<b>x</b>"));
    auto *title = fixture.view->findChild<QLabel *>(QStringLiteral("routerErrorTitleLabel"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("No se encontró la página"));
    FIND_CHILD(QLabel, address, fixture.view, "routerErrorLocationLabel");
    QCOMPARE(address->text(), QStringLiteral("/nada/<b>x</b>"));
    QCOMPARE(address->textFormat(), Qt::PlainText);
    QVERIFY(title->isVisible());
  }

  // An address inside the shell keeps the shell and its navigation around the error page,
  // over the pages of the nearest address that exists; one outside shows the page alone.
  void theErrorPageKeepsTheShellAroundIt_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("branch");
    QTest::addColumn<QStringList>("stack");
    QTest::newRow("under settings")
        << "/settings/nowhere" << 3 << QStringList{"/settings", "/settings/nowhere"};
    // "t-1" fits ":tournamentId", so that page is stacked. The unmatched rest, "nowhere/else",
    // becomes a single error entry under the full address, not one per segment.
    QTest::newRow("deep under a tournament")
        << "/tournaments/t-1/nowhere/else" << 1
        << QStringList{"/tournaments", "/tournaments/t-1", "/tournaments/t-1/nowhere/else"};
    // "/dashboard" has no page of its own, so the error page is alone in the stack, yet the
    // address still counts as part of branch 1.
    QTest::newRow("under a page that only redirects")
        << "/dashboard/nowhere" << 1 << QStringList{"/dashboard/nowhere"};
    QTest::newRow("outside the shell") << "/nowhere" << -1 << QStringList{"/nowhere"};
    QTest::newRow("below a page outside the shell")
        << "/login/nowhere" << -1 << QStringList{"/login/nowhere"};
  }
  void theErrorPageKeepsTheShellAroundIt() {
    QFETCH(QString, address);
    QFETCH(int, branch);
    QFETCH(QStringList, stack);
    Fixture fixture;
    fixture.router->go(address);
    QCOMPARE(fixture.router->location(), address);
    QCOMPARE(fixture.router->currentBranch(), branch);
    QCOMPARE(fixture.router->stackLocations(), stack);
    QWidget *errorPage = fixture.top();
    QCOMPARE(errorPage->objectName(), QStringLiteral("routerErrorPage"));
    QTRY_VERIFY(errorPage->isVisible());
    auto *frame = fixture.view->findChild<QWidget *>(QStringLiteral("shellFrame"));
    // The Fixture starts at "/today", so the frame has already been built. Outside the shell it
    // may be hidden or gone, and both count as not shown.
    QCOMPARE(frame && frame->isVisible(), branch >= 0);
    if (frame && branch >= 0) {
      QVERIFY(frame->isAncestorOf(errorPage));
    }

    // A refresh that leads to the same error leaves the page as it is.
    fixture.refresh.notifyListeners();
    QCOMPARE(fixture.top(), errorPage);

    // Back leads to the page above the unknown address.
    if (stack.size() > 1) {
      // For "/tournaments/t-1/nowhere/else" this lands on "/tournaments/t-1", the entry before the
      // last.
      fixture.router->pop();
      QCOMPARE(fixture.router->location(), stack.at(stack.size() - 2));
      QCOMPARE(fixture.router->currentBranch(), branch);
    }
  }

  void refreshAppliesTheRedirectAgain() {
    Fixture fixture;
    QSignalSpy locations(fixture.router.get(), &Router::locationChanged);
    // The next check shows that the flag alone moves nothing; only the notification makes the
    // router ask its redirect again.
    signedIn = false;
    QCOMPARE(fixture.router->location(), QStringLiteral("/today"));
    fixture.refresh.notifyListeners();
    QCOMPARE(fixture.router->location(), QStringLiteral("/login"));
    QCOMPARE(locations.count(), 1);
    fixture.refresh.notifyListeners(); // nothing new: stays, no signal
    QCOMPARE(locations.count(), 1);
  }

  void aPushedPageGivesItsResult() {
    Fixture fixture;
    // "/login" lies outside the shell, so the pushed page is the second entry over "/today". The
    // task stays open until that page is popped.
    auto result = fixture.router->push(QStringLiteral("/login"));
    QCOMPARE(fixture.router->location(), QStringLiteral("/login"));
    QCOMPARE(fixture.router->stackLocations().size(), 2);
    // The argument of pop() becomes the value of the task that push() returned.
    fixture.router->pop(QStringLiteral("listo"));
    QCOMPARE(runTask(std::move(result)).toString(), QStringLiteral("listo"));
    QCOMPARE(fixture.router->location(), QStringLiteral("/today"));
  }

  void aPushedRoutePageStaysInItsBranch() {
    Fixture fixture(QStringLiteral("/settings"));
    auto result = fixture.router->push(QStringLiteral("/settings/courts/new"));
    // Unlike go(), push() adds only the page asked for, so "/settings/courts" is missing between
    // the two.
    QCOMPARE(fixture.router->stackLocations(), QStringList({"/settings", "/settings/courts/new"}));
    // Leaving the branch and returning must neither drop the pushed page nor finish its task,
    // which still takes the 7 below.
    fixture.router->goBranch(0);
    fixture.router->goBranch(3);
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings/courts/new"));
    fixture.router->pop(7);
    QCOMPARE(runTask(std::move(result)).toInt(), 7);
  }

  // A page of another branch opened over the shown one: back returns there, and the other
  // branch keeps the pages it had.
  void aRoutePushedOnTheShownStackLeavesItsOwnBranchAlone() {
    Fixture fixture(QStringLiteral("/settings/courts"));
    // Branch 3 now holds two pages in the background. They are compared at the end to show that
    // the push left them alone.
    fixture.router->goBranch(0);
    auto result = fixture.router->pushOnShown(QStringLiteral("/settings/shop/orders"));
    QCOMPARE(fixture.router->currentBranch(), 0);
    QCOMPARE(fixture.router->stackLocations(), QStringList({"/today", "/settings/shop/orders"}));
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings/shop/orders"));
    fixture.router->pop(5);
    QCOMPARE(runTask(std::move(result)).toInt(), 5);
    QCOMPARE(fixture.router->location(), QStringLiteral("/today"));
    fixture.router->goBranch(3);
    QCOMPARE(fixture.router->stackLocations(), QStringList({"/settings", "/settings/courts"}));
  }

  void aPageWithoutRouteGivesItsResult() {
    Fixture fixture;
    QPointer<QLabel> sheet;
    // The builder runs within pushPage(), so sheet is set as soon as the call returns. The page
    // has no route, so the location stays "/today".
    auto result = fixture.router->pushPage([&sheet] {
      sheet = new QLabel(QStringLiteral("hoja"));
      return sheet.data();
    });
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(fixture.router->location(), QStringLiteral("/today"));
    QCOMPARE(&Router::of(sheet), fixture.router.get());
    fixture.router->pop(42);
    QCOMPARE(runTask(std::move(result)).toInt(), 42);
    QTRY_VERIFY(sheet.isNull());
  }

  void aPushedPageDroppedByGoGivesNothing() {
    Fixture fixture;
    auto result = fixture.router->push(QStringLiteral("/login"));
    // go() replaces the stack that held "/login". The task must still finish, with an invalid
    // value, or whoever waits for it would wait forever.
    fixture.router->go(QStringLiteral("/stats"));
    QVERIFY(!runTask(std::move(result)).isValid());
  }

  void aThrowingPageShowsTheErrorPanel() {
    Fixture fixture;
    fixture.router->go(QStringLiteral("/broken"));
    auto *panel = qobject_cast<AppErrorScreen *>(fixture.top());
    QVERIFY(panel);
    QCOMPARE(panel->details(), QStringLiteral("la página no se pudo armar"));
    // The router must remain usable after a builder has thrown.
    fixture.router->go(QStringLiteral("/today"));
    QVERIFY(qobject_cast<QLabel *>(fixture.top()));
  }

  void aGuardedPageAsksBeforeItIsLeft_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("landing");
    // A question that fails keeps the page, as "no" does.
    for (const auto &[answer, leave, fails] :
         {std::tuple{"kept", false, false}, {"dropped", true, false}, {"failed", false, true}}) {
      // Three answers with three ways out give nine rows. The landing is compared only where the
      // answer is to leave; in the others the form's address must stay.
      QTest::addRow("go, %s", answer) << "go" << leave << fails << "/settings/shop";
      QTest::addRow("pop, %s", answer) << "pop" << leave << fails << "/settings/courts";
      QTest::addRow("section again, %s", answer)
          << "section again" << leave << fails << "/settings";
    }
  }
  void aGuardedPageAsksBeforeItIsLeft() {
    QFETCH(QString, way);
    QFETCH(bool, leave);
    QFETCH(bool, fails);
    QFETCH(QString, landing);
    Fixture fixture;
    fixture.router->go(QStringLiteral("/settings/courts/new"));
    QPointer<QWidget> form = fixture.top();
    PendingAnswers<bool> answers;
    // The first function tells whether the page has something to lose, and only then is the second
    // one asked. Its answer stays open until the test gives it; true lets the page go.
    fixture.router->setLeaveGuard(form,
                                  LeaveGuard{[] { return true; }, [&] { return answers.next(); }});

    leaveBy(fixture, way);
    QCOMPARE(answers.calls(), 1);
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings/courts/new"));
    // A second way out while the question is open asks nothing more.
    fixture.router->go(QStringLiteral("/settings"));
    // The second go() is dropped, not queued: after a yes the router lands where the first way
    // led, such as "/settings/shop" for "go".
    QCOMPARE(answers.calls(), 1);
    if (fails) {
      answers.fail();
    } else {
      answers.answer(leave);
    }
    if (leave) {
      QTRY_COMPARE(fixture.router->location(), landing);
      QTRY_VERIFY(form.isNull());
      QCOMPARE(answers.calls(), 1);
      return;
    }
    // Once the question is closed, the next way out asks again: the page stayed meanwhile.
    QVERIFY(waitUntil([&] {
      // Tried repeatedly, because a way out taken before the router has closed the first question
      // is ignored. The wait ends at the first try that asks again.
      leaveBy(fixture, way);
      return answers.calls() == 2;
    }));
    QCOMPARE(fixture.router->location(), QStringLiteral("/settings/courts/new"));
    QCOMPARE(fixture.top(), form.data());
    // The second question was left unanswered, so the answers are reset while the fixture still
    // exists.
    answers.reset();
  }

  void aPageLeftWithoutItsGuardAsksNothing_data() {
    QTest::addColumn<bool>("holdsWork");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("landing");
    QTest::addColumn<bool>("dropped");
    // The guard's first function returns false here, so the page is dropped without a question.
    QTest::newRow("holds nothing") << false << "go"
                                   << "/settings/shop" << true;
    QTest::newRow("stays below") << true << "child of a kept page"
                                 << "/settings/courts/edit/4" << false;
    QTest::newRow("kept in its section") << true << "other section"
                                         << "/today" << false;
    // Losing the session goes ahead of the guard: the page is dropped although it holds work.
    QTest::newRow("signed out") << true << "signed out"
                                << "/login" << true;
  }
  void aPageLeftWithoutItsGuardAsksNothing() {
    QFETCH(bool, holdsWork);
    QFETCH(QString, way);
    QFETCH(QString, landing);
    QFETCH(bool, dropped);
    Fixture fixture;
    fixture.router->go(QStringLiteral("/settings/courts/new"));
    // Going to a child address, the guard is on the courts page under the form, which stays.
    QPointer<QWidget> guarded =
        fixture.router->stackPages().at(way == "child of a kept page" ? 1 : 2);
    int asked = 0;
    fixture.router->setLeaveGuard(guarded, LeaveGuard{[holdsWork] { return holdsWork; },
                                                      [&asked] {
                                                        // Counted outside the coroutine, so the call shows
                                                        // even if the task is never run. The inner lambda
                                                        // captures nothing because it is destroyed at the
                                                        // end of the statement, while its coroutine could
                                                        // live on.
                                                        ++asked;
                                                        return []() -> QCoro::Task<bool> {
                                                          co_return false;
                                                        }();
                                                      }});
    leaveBy(fixture, way);
    // At once, as without a guard.
    QCOMPARE(fixture.router->location(), landing);
    QCOMPARE(asked, 0);
    if (dropped) {
      QTRY_VERIFY(guarded.isNull());
    } else {
      QVERIFY(guarded);
    }
  }

  void pagesReachTheirRouter() {
    Fixture fixture;
    fixture.router->go(QStringLiteral("/players/9"));
    QCOMPARE(Router::maybeOf(fixture.top()), fixture.router.get());
    // A widget outside every view has no router: maybeOf() answers null and of() throws, so
    // callers that may run without one need maybeOf().
    QWidget stray;
    QCOMPARE(Router::maybeOf(&stray), nullptr);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Router::of(&stray));
  }
};

// Creates the application object that widgets need and runs the slots. The include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(RouterTest)
#include "router_test.moc"

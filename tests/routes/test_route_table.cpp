/*
 * Drives a real Router over the application's routes and checks the page, parameters, branch and
 * page stack that come out. Each test gets its own Panel, which holds the fake service, the
 * provider container, the router and a visible window with a RouterView. A test calls go() or
 * goBranch() on the router and then reads its state straight away, with screenOf() turning the top
 * page into a name that can be compared. The expected addresses come from addressRows(), and their
 * screen names are checked as a set against appScreenNames().
 */
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "routes/route_table_rows.h"
#include "screens/app_routes.h"
#include "screens/not_available/not_available_page.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/test_waits.h"

#include <QLabel>
#include <QSet>

#include <memory>

namespace {

// What a page is: the screen it is (or stands in for), "boot" or "error".
QString screenOf(const QWidget *page) {
  if (!page) {
    return QStringLiteral("(none)");
  }
  if (const auto *standIn = qobject_cast<const NotAvailablePage *>(page)) {
    return standIn->screenName();
  }
  if (page->objectName() == QLatin1String("bootPage")) {
    return QStringLiteral("boot");
  }
  if (page->objectName() == QLatin1String("routerErrorPage")) {
    return QStringLiteral("error");
  }
  // The meta-object gives the name of the most derived class that carries Q_OBJECT. A screen class
  // without that macro would be reported under its base class.
  return QString::fromLatin1(page->metaObject()->className());
}

QString parametersText(const QHash<QString, QString> &parameters) {
  QStringList parts;
  for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
    parts << it.key() + QLatin1Char('=') + it.value();
  }
  // QHash iterates in no fixed order. Sorting the parts makes the text comparable: b=2 and a=1
  // always give "a=1;b=2", and no parameters give an empty string.
  parts.sort();
  return parts.join(QLatin1Char(';'));
}

// The table alone, without the session's redirect, shown in a window; the shell and the
// sign-in pages watch the session, which a fake service on loopback keeps signed out.
struct Panel {
  // Members are initialized in the order they are declared. The service and the storage must stay
  // above the container, whose overrides call fake.url() and take the storage.
  FakeService fake;
  std::shared_ptr<InMemorySecureStorage> storage = std::make_shared<InMemorySecureStorage>();
  ProviderContainer container{std::vector<ProviderOverride>{
      secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage)),
      authedApiBaseUrlProvider.overrideWithValue(fake.url(QStringLiteral("/api"))),
      unauthedApiBaseUrlProvider.overrideWithValue(fake.url(QStringLiteral("/api"))),
  }};
  // Built on the container and declared after it, so it is destroyed before the container is.
  ProviderScope scope{container};
  std::unique_ptr<Router> router;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

  Panel() {
    RouterConfig config;
    config.routes = appRoutes();
    router = std::make_unique<Router>(std::move(config));
    window->resize(1280, 720);
    // The window is the Qt parent and therefore owns the view; no other deletion is needed.
    new RouterView(*router, window.get());
    window->show();
  }
  ~Panel() {
    // The view inside the window works on the router, so the window goes first. Both are gone
    // before the scope and container below them are torn down.
    window.reset();
    router.reset();
  }
  QWidget *top() const {
    const QList<QWidget *> pages = router->stackPages();
    // An empty stack gives a null page, which screenOf() reports as "(none)". A failed navigation
    // then shows up as a readable comparison instead of a crash.
    return pages.isEmpty() ? nullptr : pages.last();
  }
};

} // namespace

class TestRouteTable : public QObject {
  Q_OBJECT

  std::unique_ptr<Panel> panel_;

private slots:
  // A new panel for each row, so page stacks left by one address cannot influence the next.
  void init() { panel_ = std::make_unique<Panel>(); }
  void cleanup() { panel_.reset(); }

  void everyAddressShowsItsScreen_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<int>("branch");
    for (const AddressRow &row : addressRows()) {
      // The address doubles as the row name, so a failing address can be run on its own.
      QTest::newRow(row.address) << QString::fromUtf8(row.address) << QString::fromUtf8(row.screen)
                                 << QString::fromUtf8(row.parameters) << row.branch;
    }
  }
  void everyAddressShowsItsScreen() {
    QFETCH(QString, address);
    QFETCH(QString, screen);
    QFETCH(QString, parameters);
    QFETCH(int, branch);
    panel_->router->go(address);
    // The location must equal the address asked for, so addressRows() can hold only addresses that
    // do not redirect. Those that do belong in routeRedirects_data().
    QCOMPARE(panel_->router->location(), address);
    QCOMPARE(panel_->router->currentBranch(), branch);
    QCOMPARE(parametersText(panel_->router->state().pathParameters), parameters);
    QWidget *page = panel_->top();
    QCOMPARE(screenOf(page), screen);
    if (const auto *standIn = qobject_cast<const NotAvailablePage *>(page)) {
      // The stand-in hands on what the screen would get, and says what it stands for.
      QCOMPARE(parametersText(standIn->parameters()), parameters);
      QVERIFY(!standIn->title().isEmpty());
      auto *message = standIn->findChild<QLabel *>(QStringLiteral("notAvailableMessageLabel"));
      // Checked before the text is read, because findChild() returns null when no label has that
      // object name.
      QVERIFY(message);
      QCOMPARE(message->text(), QStringLiteral("Esta sección todavía no está disponible"));
      // Visibility is polled because showing a page may need a turn of the event loop.
      QTRY_VERIFY(standIn->isVisible());
    }
  }

  void everyScreenHasAnAddress() {
    QSet<QString> routed;
    for (const AddressRow &row : addressRows()) {
      routed.insert(QString::fromUtf8(row.screen));
    }
    const QStringList names = appScreenNames();
    // Comparing sets catches both directions: a screen with no address, and an address row naming
    // a screen that is not in the list. Several addresses for one screen count once.
    QCOMPARE(routed, QSet<QString>(names.cbegin(), names.cend()));
  }

  void routeRedirects_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("screen");
    QTest::newRow("/ waits on /boot") << "/"
                                      << "/boot"
                                      << "boot";
    QTest::newRow("/dashboard lands on /today") << "/dashboard"
                                                << "/today"
                                                << "TodayScreen";
    // An address without a route keeps its place as the location and shows the error page; it is
    // not sent elsewhere.
    QTest::newRow("unknown address") << "/nowhere"
                                     << "/nowhere"
                                     << "error";
    QTest::newRow("unknown settings page") << "/settings/nowhere"
                                           << "/settings/nowhere"
                                           << "error";
    // The first part fits a tournament with the id "xyz", but the rest fits nothing below it. A
    // partial match must not open the tournament.
    QTest::newRow("unknown tournament page") << "/tournaments/xyz/nowhere"
                                             << "/tournaments/xyz/nowhere"
                                             << "error";
    QTest::newRow("parameter without its page") << "/settings/courts/edit"
                                                << "/settings/courts/edit"
                                                << "error";
  }
  void routeRedirects() {
    QFETCH(QString, address);
    QFETCH(QString, location);
    QFETCH(QString, screen);
    panel_->router->go(address);
    // Read without waiting, so the test requires go() to have followed the redirect by the time it
    // returns.
    QCOMPARE(panel_->router->location(), location);
    QCOMPARE(screenOf(panel_->top()), screen);
  }

  void nestedPagesStackOverTheirParents_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("stack");
    QTest::newRow("court form") << "/settings/courts/new"
                                << QStringList{"/settings", "/settings/courts",
                                               "/settings/courts/new"};
    // The stack runs from the bottom page to the top one and holds real addresses, with the id
    // filled in, not patterns: /tournaments/t-1 lies under its agenda.
    QTest::newRow("tournament agenda")
        << "/tournaments/t-1/agenda"
        << QStringList{"/tournaments", "/tournaments/t-1", "/tournaments/t-1/agenda"};
    QTest::newRow("conversation") << "/settings/whatsapp/conversations/w-1"
                                  << QStringList{"/settings", "/settings/whatsapp",
                                                 "/settings/whatsapp/conversations",
                                                 "/settings/whatsapp/conversations/w-1"};
    // Sharing a prefix does not make a parent. /dashboard is an address of its own, yet it is not
    // placed under this page.
    QTest::newRow("top-level page of a section")
        << "/dashboard/matches/new" << QStringList{"/dashboard/matches/new"};
  }
  void nestedPagesStackOverTheirParents() {
    QFETCH(QString, address);
    QFETCH(QStringList, stack);
    panel_->router->go(address);
    QCOMPARE(panel_->router->stackLocations(), stack);
  }

  // Leaves the settings section two levels deep, visits two others and comes back. The section
  // must return with its location and with the same widget, so what a user had entered on the page
  // would still be there.
  void sectionsKeepTheirStacks() {
    Router &router = *panel_->router;
    router.go(QStringLiteral("/settings/shop/orders"));
    QWidget *orders = panel_->top();
    QCOMPARE(screenOf(orders), QStringLiteral("ShopOrdersScreen"));
    router.go(QStringLiteral("/stats/reviews"));
    // Section 0 has not been opened in this panel, so it starts at its first location, /today.
    router.goBranch(0);
    QCOMPARE(router.location(), QStringLiteral("/today"));
    router.goBranch(3);
    QCOMPARE(router.location(), QStringLiteral("/settings/shop/orders"));
    // Compares pointers, not names: a page rebuilt for the same address would have the right class
    // but fail here.
    QCOMPARE(panel_->top(), orders);
    router.goBranch(2);
    QCOMPARE(router.location(), QStringLiteral("/stats/reviews"));
    // Asking for the section's first location returns to its first page.
    router.goBranch(3, true);
    QCOMPARE(router.location(), QStringLiteral("/settings"));
  }
};

QTEST_MAIN(TestRouteTable)
#include "test_route_table.moc"

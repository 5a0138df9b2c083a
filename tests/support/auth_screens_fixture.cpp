/*
 * Builds the sign-in pages in a shown window, with a real provider container whose storage,
 * service addresses and link launcher are test doubles. The constructor prepares the answers and
 * overrides first, then the router and the window, so that pages find them in place; the
 * destructor takes things down from the window inwards. Tests then look at the result through the
 * current page and the message bar text.
 */
#include "support/auth_screens_fixture.h"

#include "core/platform/platform_registry.h"
#include "core/router/router_view.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "screens/auth/club_register_screen.h"
#include "screens/auth/login_screen.h"
#include "support/service_json.h"
#include "support/test_waits.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

// Gives the same list for any country code. The second field ties cities to provinces: Villa María
// carries "X", as Córdoba does here.
QCoro::Task<QList<PlaceProvince>> TwoCitiesDataSet::provinces(QString) {
  co_return QList<PlaceProvince>{{QStringLiteral("Neuquén"), QStringLiteral("Q")},
                                 {QStringLiteral("Córdoba"), QStringLiteral("X")}};
}

QCoro::Task<QList<PlaceCity>> TwoCitiesDataSet::cities(QString) {
  co_return QList<PlaceCity>{{QStringLiteral("Villa María"), QStringLiteral("X")},
                             {QStringLiteral("Neuquén"), QStringLiteral("Q")}};
}

AuthScreensFixture::AuthScreensFixture(const QString &initialLocation,
                                       std::optional<QString> unauthedAddress) {
  answerAccount(fake, userJson({{QStringLiteral("email"), QStringLiteral("ana@norte.example")}}),
                QJsonArray{clubRoleJson(QStringLiteral("c-1"), QStringLiteral("admin_club"))});

  // The registry is reached through a global accessor and the destructor resets this entry, so two
  // fixtures alive at once would disturb each other's launcher.
  platform::registry().set<LinkLauncher>(launcher);
  const QString address = fake.url(QStringLiteral("/api"));
  // Without unauthedAddress both addresses point at the fake. With it, only the calls made before
  // sign-in go elsewhere, and the authed ones still reach the fake.
  container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
      secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage)),
      authedApiBaseUrlProvider.overrideWithValue(address),
      unauthedApiBaseUrlProvider.overrideWithValue(unauthedAddress.value_or(address)),
  });
  scope = std::make_unique<ProviderScope>(*container);

  RouterConfig config;
  config.routes.push_back(Route{
      QStringLiteral("/login"), [](const RouteState &) { return new LoginScreen(); }, {}, {}});
  config.routes.push_back(Route{QStringLiteral("/register"),
                                [](const RouteState &) { return new ClubRegisterScreen(); },
                                {},
                                {}});
  config.initialLocation = initialLocation;

  window = std::make_unique<QWidget>();
  window->setObjectName(QStringLiteral("testWindow"));
  // The config is moved away here, so the routes and the initial location must be complete before
  // this line.
  router = new Router(std::move(config), window.get());
  auto *layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RouterView(*router, window.get()));
  window->resize(1280, 720);
  window->show();
  // Throwing from the constructor keeps a test from going on with a window that never appeared.
  if (!QTest::qWaitForWindowExposed(window.get())) {
    throw std::runtime_error("the test window was not shown");
  }
}

AuthScreensFixture::~AuthScreensFixture() {
  // The pages go before the container they watch, and the container before the fake that
  // its clients talk to.
  window.reset();
  // The scope was built on the container, so it is released first.
  scope.reset();
  container.reset();
  platform::registry().reset<LinkLauncher>();
}

// The last page of the stack is the one on top; an empty stack gives null.
QWidget *AuthScreensFixture::page() const {
  const QList<QWidget *> pages = router->stackPages();
  return pages.isEmpty() ? nullptr : pages.back();
}

// A window without a message bar host gives the same empty string as a host with no message.
QString AuthScreensFixture::snackBarText() const {
  const SnackBarHost *host = SnackBarHost::of(window.get(), false);
  return host ? host->currentText() : QString();
}

// The club id matches the "c-1" role that the constructor makes the fake answer with.
QJsonObject AuthScreensFixture::tokenJson() {
  return QJsonObject{{QStringLiteral("access_token"), QStringLiteral("access-1")},
                     {QStringLiteral("refresh_token"), QStringLiteral("refresh-1")},
                     {QStringLiteral("token_type"), QStringLiteral("bearer")},
                     {QStringLiteral("club_id"), QStringLiteral("c-1")}};
}

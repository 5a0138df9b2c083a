/*
 * Shows the login and register screens in a real window, with a fake server behind them and a stub
 * in place of the link launcher. The constructor works from the bottom up: server answers,
 * launcher, provider container and scope, then the router and the window with its pages. The
 * destructor goes the other way, because the pages use the container and its clients use the
 * server. The remaining functions are stubs and helpers with which tests read the current page and
 * snack bar and type into fields.
 */
#include "auth_screens/auth_screens_fixture.h"

#include "core/platform/platform_registry.h"
#include "core/router/router_view.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "screens/auth/club_register_screen.h"
#include "screens/auth/login_screen.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

// The address and mode are recorded before the outcome is decided, so a test sees the attempt even
// when it fails. As this is a coroutine, the exception reaches the caller when it awaits the task.
// An answer that is neither opened nor throws gives false.
QCoro::Task<bool> FakeLinkLauncher::launch(QUrl url, Mode mode) {
  urls.append(url);
  modes.append(mode);
  if (answer == Answer::throws) {
    throw std::runtime_error("no handler for the address");
  }
  co_return answer == Answer::opened;
}

QCoro::Task<QList<PlaceProvince>> TwoCitiesDataSet::provinces(QString) {
  co_return QList<PlaceProvince>{{QStringLiteral("Neuquén"), QStringLiteral("Q")},
                                 {QStringLiteral("Córdoba"), QStringLiteral("X")}};
}

// The codes tie the two lists together: Villa María carries "X" like Córdoba, and the city of
// Neuquén "Q" like the province of the same name. The argument is ignored in both functions.
QCoro::Task<QList<PlaceCity>> TwoCitiesDataSet::cities(QString) {
  co_return QList<PlaceCity>{{QStringLiteral("Villa María"), QStringLiteral("X")},
                             {QStringLiteral("Neuquén"), QStringLiteral("Q")}};
}

AuthScreensFixture::AuthScreensFixture(const QString &initialLocation,
                                       std::optional<QString> unauthedAddress) {
  const QJsonObject user{{QStringLiteral("id"), QStringLiteral("u-1")},
                         {QStringLiteral("email"), QStringLiteral("ana@norte.example")},
                         {QStringLiteral("email_verified"), true},
                         {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}};
  // The ids have to agree: the role below is for the same "u-1" and for club "c-1", which is also
  // the club in tokenJson().
  fake.on(QStringLiteral("GET"), QStringLiteral("/api/auth/me")).reply(200, user);
  fake.on(QStringLiteral("GET"), QStringLiteral("/api/auth/me/club-roles"))
      .reply(200, QJsonArray{QJsonObject{
                      {QStringLiteral("user_id"), QStringLiteral("u-1")},
                      {QStringLiteral("club_id"), QStringLiteral("c-1")},
                      {QStringLiteral("role"), QStringLiteral("admin_club")},
                      {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}}});

  // The registry is shared by the whole process, so the destructor has to take the launcher out
  // again for the next fixture.
  platform::registry().set<LinkLauncher>(launcher);
  const QString address = fake.url(QStringLiteral("/api"));
  // The secure store is built on the fixture's own storage, so what the screens save can be read
  // there. Without unauthedAddress both clients talk to the fake; with it, only the signed-out one
  // goes elsewhere.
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
  // The window is the parent of the router, the layout and the view, so it deletes them; the
  // router pointer is valid only as long as the window.
  router = new Router(std::move(config), window.get());
  auto *layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RouterView(*router, window.get()));
  window->resize(1280, 720);
  window->show();
  // Throws at once when the window does not appear, so that a test does not go on to type into
  // fields that are not on screen.
  if (!QTest::qWaitForWindowExposed(window.get())) {
    throw std::runtime_error("the test window was not shown");
  }
}

AuthScreensFixture::~AuthScreensFixture() {
  // The pages go before the container they watch, and the container before the fake that
  // its clients talk to.
  window.reset();
  scope.reset();
  container.reset();
  platform::registry().reset<LinkLauncher>();
}

QWidget *AuthScreensFixture::page() const {
  // The last page of the stack is the one on top; an empty stack gives null.
  const QList<QWidget *> pages = router->stackPages();
  return pages.isEmpty() ? nullptr : pages.back();
}

QString AuthScreensFixture::snackBarText() const {
  // The window may have no host, and that reads as an empty text, the same as a host showing
  // nothing.
  const SnackBarHost *host = SnackBarHost::of(window.get(), false);
  return host ? host->currentText() : QString();
}

QJsonObject AuthScreensFixture::tokenJson() {
  return QJsonObject{{QStringLiteral("access_token"), QStringLiteral("access-1")},
                     {QStringLiteral("refresh_token"), QStringLiteral("refresh-1")},
                     {QStringLiteral("token_type"), QStringLiteral("bearer")},
                     {QStringLiteral("club_id"), QStringLiteral("c-1")}};
}

void type(QLineEdit *edit, const QString &text) {
  // Focus comes first, as it would for a person typing.
  edit->setFocus();
  // One event per character, a pair of surrogates being one character.
  for (qsizetype i = 0; i < text.size(); ++i) {
    // For "a", one emoji and "b" the size is 4: the steps start at 0, 1 and 3 with lengths 1, 2
    // and 1. A high surrogate at the very end counts as one, so mid() stays within the text.
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    // The character travels as the text of the event, so no key code has to be found for letters
    // such as "ñ".
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length - 1;
  }
}

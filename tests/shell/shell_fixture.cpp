/*
 * Signs a manager in against a fake service and shows the panel's real router in a window. The
 * constructor prepares the account, the club and the stored tokens, then builds the provider
 * container, whose overrides point both API addresses at the fake service. start() reads the
 * router from that container and waits for the shell; topPage() and resize() need it to have run
 * first. The destructor takes the pieces down in the opposite order.
 */
#include "shell/shell_fixture.h"

#include "core/router/router_view.h"
#include "providers/http_client_providers.h"
#include "providers/router_providers.h"
#include "providers/secure_store_provider.h"
#include "support/service_json.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QVBoxLayout>

namespace {
const QString goodToken = QStringLiteral("good-token");
}

ShellFixture::ShellFixture(Options options) : options_(options) {
  QJsonObject user = userJson();
  if (options.emailVerified) {
    user.insert(QStringLiteral("email_verified"), *options.emailVerified);
  } else {
    // Taking the field out gives a record without it, which is not the same as one that says
    // false.
    user.remove(QStringLiteral("email_verified"));
  }
  answerAccount(fake, user, QJsonArray{clubRoleJson(clubId, QStringLiteral("admin_club"))});
  FakeAnswer &club = fake.on(QStringLiteral("GET"), QStringLiteral("/api/clubs/") + clubId);
  if (options.holdClub) {
    club.hold();
  }
  club.reply(200, clubJson(options.verificationStatus, options.clubFields));
  storage->values.insert(QStringLiteral("club_auth_token"), goodToken);
  storage->values.insert(QStringLiteral("club_refresh_token"), QStringLiteral("refresh-token"));
  const QString address = fake.url(QStringLiteral("/api"));
  container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
      secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage)),
      authedApiBaseUrlProvider.overrideWithValue(address),
      unauthedApiBaseUrlProvider.overrideWithValue(address),
  });
  scope_ = std::make_unique<ProviderScope>(*container);
}

// The window's widgets use the router, and the router comes from the container, so users go before
// what they rely on.
ShellFixture::~ShellFixture() {
  window_.reset();
  router_.reset();
  scope_.reset();
  container.reset();
}

QJsonObject ShellFixture::clubJson(const QString &verificationStatus, const QJsonObject &fields) {
  QJsonObject extra{{QStringLiteral("id"), clubId},
                    {QStringLiteral("name"), clubName},
                    {QStringLiteral("onboarding_completed"), true},
                    {QStringLiteral("verification_status"), verificationStatus}};
  // A field given by the caller replaces the fixture's own of the same name, since insert()
  // overwrites: passing "name" changes the club's name.
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    extra.insert(field.key(), field.value());
  }
  return ::clubJson(extra);
}

bool ShellFixture::start(int width) {
  router_ = container->read(appRouterProvider);
  window_ = std::make_unique<QWidget>();
  auto *layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RouterView(*router_, window_.get()));
  window_->resize(width, 720);
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get())) {
    return false;
  }
  // The address can be right before the shell is found in the window, so both are awaited, for up
  // to five seconds.
  return waitUntil([this] { return router_->location() == QLatin1String("/today") && shell(); },
                   5000);
}

MainShell *ShellFixture::shell() const {
  return window_ ? window_->findChild<MainShell *>() : nullptr;
}

QWidget *ShellFixture::topPage() const {
  const QList<QWidget *> pages = router_->stackPages();
  return pages.isEmpty() ? nullptr : pages.last();
}

void ShellFixture::resize(int width) {
  window_->resize(width, 720);
}

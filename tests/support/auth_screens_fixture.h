#pragma once

#include "core/platform/places_data_set.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "providers/auth_controller.h"
#include "support/fake_link_launcher.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/typing.h"

#include <QList>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class AuthFormFrame;

// Two cities, enough to pick one in the registration form.
class TwoCitiesDataSet : public PlacesDataSet {
public:
  QCoro::Task<QList<PlaceProvince>> provinces(QString countryCode) override;
  QCoro::Task<QList<PlaceCity>> cities(QString countryCode) override;
};

// The sign-in pages as the panel runs them: a window with a router for "/login" and
// "/register", a real session controller on a container whose clients talk to a fake service
// on loopback, and an in-memory secure store. "/api/auth/me" and "/api/auth/me/club-roles"
// always answer for the signed-in club.
class AuthScreensFixture {
public:
  // `unauthedAddress` replaces the fake's address for the sign-in calls (an unreachable one).
  explicit AuthScreensFixture(const QString &initialLocation,
                              std::optional<QString> unauthedAddress = std::nullopt);
  ~AuthScreensFixture();

  FakeService fake;
  std::shared_ptr<InMemorySecureStorage> storage = std::make_shared<InMemorySecureStorage>();
  std::shared_ptr<FakeLinkLauncher> launcher = std::make_shared<FakeLinkLauncher>();
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<ProviderScope> scope;
  std::unique_ptr<QWidget> window;
  Router *router = nullptr;

  AsyncValue<AuthState> session() { return container->read(authControllerProvider); }
  // The page the router shows now.
  QWidget *page() const;
  // Whether the window holds that child now (null when not); a test that uses the child finds
  // it with FIND_CHILD, which fails the test when it is missing.
  template <class T> T *child(const char *name) const {
    return window->findChild<T *>(QString::fromLatin1(name));
  }
  // What the window's transient message bar shows now (empty when nothing).
  QString snackBarText() const;

  static QJsonObject tokenJson();
};

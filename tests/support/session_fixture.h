#pragma once

#include "core/state/state.h"
#include "providers/auth_controller.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// A fake service that knows which access tokens are good, an in-memory secure store, and a
// provider container wired to both. "/auth/me" and "/auth/me/club-roles" answer for a good
// token and answer `rejectStatus` (or drop the connection, for 0) for any other.
class SessionFixture {
public:
  static inline const QString userEmail = QStringLiteral("ana@padel.example");
  static inline const QString userId = QStringLiteral("u-1");

  explicit SessionFixture(std::optional<QString> unauthedAddress = std::nullopt,
                          std::vector<ProviderOverride> moreOverrides = {});
  ~SessionFixture();

  FakeService fake;
  std::shared_ptr<InMemorySecureStorage> storage = std::make_shared<InMemorySecureStorage>();
  QSet<QString> goodTokens;
  int rejectStatus = 401;
  // The roles "/auth/me/club-roles" answers with.
  QJsonArray roles;
  std::unique_ptr<ProviderContainer> container;

  AuthController &auth() { return container->notifier(authControllerProvider); }
  AsyncValue<AuthState> state() { return container->read(authControllerProvider); }
  // Runs the restore (or waits for the current state) to its value.
  AuthState settledSession();

  void store(const QString &key, const QString &value) { storage->values.insert(key, value); }
  // "key=value" for every stored key, sorted.
  QStringList storedKeys() const;

  // The requests that reached the fake, without the sign-in checks.
  QList<RecordedRequest> requestsTo(const QString &method, const QString &path) const {
    return fake.requestsTo(method, path);
  }

  static QJsonObject roleJson(const QString &clubId, const QString &role);
  static QJsonObject tokenJson(const QString &access, std::optional<QString> refresh,
                               std::optional<QString> clubId = std::nullopt);
  static QString bearerOf(const RecordedRequest &request);

private:
  bool accepts(const RecordedRequest &request) const;
  void answerCheck(const RecordedRequest &request, FakeAnswer &answer, const QJsonValue &good);
};

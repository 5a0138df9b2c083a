/*
 * Wires a provider container to a scripted fake service and to a storage that the test can read.
 * Both base URLs lead to the fake unless another unauthenticated address is given, and the two
 * account handlers go through answerCheck, which looks the bearer token up in goodTokens. The
 * handlers read the fixture's members when a request arrives, so a test can change goodTokens,
 * roles or rejectStatus between two steps.
 */
#include "support/session_fixture.h"

#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "support/service_json.h"
#include "support/task_runner.h"

#include <algorithm>
#include <iterator>

SessionFixture::SessionFixture(std::optional<QString> unauthedAddress,
                               std::vector<ProviderOverride> moreOverrides) {
  roles = QJsonArray{roleJson(QStringLiteral("c-1"), QStringLiteral("admin_club"))};
  // The handlers hold a pointer to this fixture, so it must outlive any answer the fake still
  // gives.
  fake.on(QStringLiteral("GET"), QStringLiteral("/api/auth/me"))
      .respond([this](const RecordedRequest &request, FakeAnswer &answer) {
        answerCheck(
            request, answer,
            userJson({{QStringLiteral("id"), userId}, {QStringLiteral("email"), userEmail}}));
      });
  fake.on(QStringLiteral("GET"), QStringLiteral("/api/auth/me/club-roles"))
      .respond([this](const RecordedRequest &request, FakeAnswer &answer) {
        answerCheck(request, answer, roles);
      });
  const QString address = fake.url(QStringLiteral("/api"));
  // The secure store wraps the same storage object that store() and storedKeys() use, so the test
  // and the container work on one set of values.
  std::vector<ProviderOverride> overrides{
      secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage)),
      authedApiBaseUrlProvider.overrideWithValue(address),
      unauthedApiBaseUrlProvider.overrideWithValue(unauthedAddress.value_or(address)),
  };
  std::move(moreOverrides.begin(), moreOverrides.end(), std::back_inserter(overrides));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
}

SessionFixture::~SessionFixture() {
  // The container goes first: nothing it holds may answer into a fake that is gone.
  container.reset();
}

AuthState SessionFixture::settledSession() {
  return runTask(container->future(authControllerProvider));
}

QStringList SessionFixture::storedKeys() const {
  QStringList keys;
  for (auto it = storage->values.cbegin(); it != storage->values.cend(); ++it) {
    keys.append(it.key() + QLatin1Char('=') + it.value());
  }
  // Sorting frees the expected list in a test from the storage's iteration order.
  std::sort(keys.begin(), keys.end());
  return keys;
}

QJsonObject SessionFixture::roleJson(const QString &clubId, const QString &role) {
  return clubRoleJson(clubId, role, userId);
}

QJsonObject SessionFixture::tokenJson(const QString &access, std::optional<QString> refresh,
                                      std::optional<QString> clubId) {
  QJsonObject json{{QStringLiteral("access_token"), access},
                   {QStringLiteral("token_type"), QStringLiteral("bearer")}};
  // An absent refresh token or club id leaves its key out of the record; it is not sent as null.
  if (refresh) {
    json.insert(QStringLiteral("refresh_token"), *refresh);
  }
  if (clubId) {
    json.insert(QStringLiteral("club_id"), *clubId);
  }
  return json;
}

QString SessionFixture::bearerOf(const RecordedRequest &request) {
  const QString header = request.header(QStringLiteral("Authorization"));
  // The prefix is seven characters long, so "Bearer abc" gives "abc". A missing header or another
  // scheme gives an empty string, which accepts() then looks up like any token.
  return header.startsWith(QLatin1String("Bearer ")) ? header.mid(7) : QString();
}

bool SessionFixture::accepts(const RecordedRequest &request) const {
  return goodTokens.contains(bearerOf(request));
}

void SessionFixture::answerCheck(const RecordedRequest &request, FakeAnswer &answer,
                                 const QJsonValue &good) {
  if (accepts(request)) {
    // A QJsonValue has to be turned into the array or object that reply takes: the roles come as
    // an array, the user as an object.
    if (good.isArray()) {
      answer.reply(200, good.toArray());
    } else {
      answer.reply(200, good.toObject());
    }
  } else if (rejectStatus == 0) {
    answer.drop();
  } else {
    answer.reply(rejectStatus,
                 QJsonObject{{QStringLiteral("detail"), QStringLiteral("rechazado")}});
  }
}

#include "support/standin_fixture.h"

#include "demo_data.h"

StandinOptions cheapStandinOptions() {
  StandinOptions options;
  options.passwordKeyRounds = cheapPasswordKeyRounds;
  return options;
}

StandinFixture::StandinFixture(const StandinOptions &options)
    : server(std::make_unique<StandinServer>(options)) {
  // The server starts before its address is read, so that the client gets the port it listens on.
  server->start();
  client.setRootUrl(server->baseUrl());
}

QJsonObject StandinFixture::login(const QString &clubName, const QString &password) {
  const StandinReply reply = client.sendJson(
      "POST", QStringLiteral("/api/auth/club-login"),
      QJsonObject{{QStringLiteral("club_name"), clubName}, {QStringLiteral("password"), password}});
  // A refused sign-in gives an empty object, so demoToken() and newClubToken() return an empty
  // string and do not fail by themselves.
  return reply.status == 200 ? reply.object() : QJsonObject{};
}

QString StandinFixture::demoToken() {
  return login(demo::demoClubName, demo::demoClubPassword)
      .value(QStringLiteral("access_token"))
      .toString();
}

QString StandinFixture::newClubToken() {
  return login(demo::newClubName, demo::newClubPassword)
      .value(QStringLiteral("access_token"))
      .toString();
}

QString StandinFixture::tokenFor(const QString &email) {
  // The status is not checked: a refusal without an access_token also ends as an empty string.
  return client
      .sendJson("POST", QStringLiteral("/__standin/sign-in"),
                QJsonObject{{QStringLiteral("email"), email}})
      .object()
      .value(QStringLiteral("access_token"))
      .toString();
}

QString StandinFixture::addDemoProduct(const QString &token, const QString &name,
                                       qint64 priceCents) {
  const StandinReply made = client.sendJson(
      "POST", QStringLiteral("/api/clubs/") + demo::demoClubId + QStringLiteral("/store-products"),
      QJsonObject{{QStringLiteral("name"), name},
                  {QStringLiteral("price_cents"), priceCents},
                  {QStringLiteral("stock_qty"), 10}},
      token);
  return made.status == 201 ? made.object().value(QStringLiteral("id")).toString() : QString();
}

void StandinFixture::forgetRequests() {
  client.send("DELETE", QStringLiteral("/__standin/requests"));
}

/*
 * Makes JSON records with fixed default values and scripts a fake service to answer with them. The
 * club and user builders lay the caller's keys over their defaults through merged, while the role
 * builder takes its varying values as parameters. The defaults fit together: the default user id
 * of a role, "u-1", is the id in the default user.
 */
#include "support/service_json.h"

#include "support/fake_service.h"

namespace {

const QString createdAt = QStringLiteral("2025-03-01T12:00:00Z");

QJsonObject merged(QJsonObject json, const QJsonObject &extra) {
  // insert replaces the value of a key already present: an extra of {"id": "c-2"} changes a club's
  // id and keeps its other four defaults. A nested object is replaced whole, not merged.
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    json.insert(it.key(), it.value());
  }
  return json;
}

} // namespace

QJsonObject clubJson(const QJsonObject &extra) {
  return merged(
      QJsonObject{{QStringLiteral("id"), QStringLiteral("c-1")},
                  {QStringLiteral("name"), QStringLiteral("Club Norte")},
                  {QStringLiteral("city"), QStringLiteral("Rosario")},
                  {QStringLiteral("timezone"), QStringLiteral("America/Argentina/Buenos_Aires")},
                  {QStringLiteral("created_at"), createdAt}},
      extra);
}

QJsonObject userJson(const QJsonObject &extra) {
  return merged(QJsonObject{{QStringLiteral("id"), QStringLiteral("u-1")},
                            {QStringLiteral("email"), QStringLiteral("ana@padel.example")},
                            {QStringLiteral("email_verified"), true},
                            {QStringLiteral("created_at"), createdAt}},
                extra);
}

QJsonObject clubRoleJson(const QString &clubId, const QString &role, const QString &userId) {
  return QJsonObject{{QStringLiteral("user_id"), userId},
                     {QStringLiteral("club_id"), clubId},
                     {QStringLiteral("role"), role},
                     {QStringLiteral("created_at"), createdAt}};
}

void answerAccount(FakeService &fake, const QJsonObject &user, const QJsonArray &roles) {
  fake.on(QStringLiteral("GET"), QStringLiteral("/api/auth/me")).reply(200, user);
  fake.on(QStringLiteral("GET"), QStringLiteral("/api/auth/me/club-roles")).reply(200, roles);
}

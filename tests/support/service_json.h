#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class FakeService;

// Records as the club service sends them, for scripting a fake service. Each holds the keys
// that the record requires; `extra` adds keys or replaces those values.
QJsonObject clubJson(const QJsonObject &extra = {});
QJsonObject userJson(const QJsonObject &extra = {});
QJsonObject clubRoleJson(const QString &clubId, const QString &role,
                         const QString &userId = QStringLiteral("u-1"));

// The signed-in account: "/api/auth/me" answers `user` and "/api/auth/me/club-roles" answers
// `roles`, to every request.
void answerAccount(FakeService &fake, const QJsonObject &user, const QJsonArray &roles);

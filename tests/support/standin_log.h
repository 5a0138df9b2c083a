#pragma once

#include "support/standin_fixture.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The requests the stand-in logged with this method whose path (without its query) is `path`,
// or starts with it when `prefix` is set; oldest first.
QList<QJsonObject> loggedRequests(StandinFixture &standin, const QString &method,
                                  const QString &path, bool prefix = false);
// A logged request's body read as a JSON object.
QJsonObject loggedBody(const QJsonObject &request);

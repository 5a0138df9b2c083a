#pragma once

#include "core/http/http_request.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// One path segment that comes from data (an id): every character other than letters, digits
// and "-._~" is percent-encoded, "/" included, so an id can never reach another path.
QString pathSegment(const QString &segment);

// "/" followed by the segments, each percent-encoded: apiPath({"clubs", clubId, "bookings"}).
QString apiPath(const QStringList &segments);

// A query key or value, percent-encoded ("+" as %2B, a space as %20).
QByteArray encodeQueryComponent(const QString &text);

// The address a request goes to: the path appended to the base address (one "/" between
// them), or the path itself when it is an absolute http or https address; then the query.
QUrl requestUrl(const QString &baseUrl, const QString &path, const QueryParams &query);

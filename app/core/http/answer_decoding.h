#pragma once

#include "core/http/http_request.h"
#include "core/http/http_response.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

// How the bytes of an answer become the value that the client hands on. Pure functions of
// the answer, so that they can be exercised on any input without a network.

// "application/json", "application/problem+json", with or without parameters.
bool isJsonContentType(const QString &contentType);

// Any JSON text, a bare value included; an empty or blank body is null. None when the text
// is not JSON.
std::optional<QJsonValue> parseJsonText(const QByteArray &raw);

// The body of a failed answer: decoded JSON when the answer says it is JSON and parses, else
// its text. Never fails: a broken error page is still worth showing.
QJsonValue decodeFailureBody(const HttpResponse &response);

// The body of a successful answer as the call asked for it. An answer that says it is JSON
// but does not parse is unusable, and fails with a FormatError: the request went through,
// what came back cannot be read.
QJsonValue decodeSuccessBody(const HttpResponse &response, ResponseType type);

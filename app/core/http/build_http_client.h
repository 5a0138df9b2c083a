#pragma once

#include "core/http/http_client.h"

#include <QString>

#include <memory>
#include <optional>

// A client for the service at `baseUrl` with the default time-outs (connect 15 s, send and
// receive 30 s) unless others are given, and the request hook that every request needs:
// "Accept: application/json" always, and "Authorization: Bearer <token>" when a token is given
// and not empty. The token is the one given here; a client never learns a newer one, so a new
// session means a new client.
std::shared_ptr<HttpClient>
buildHttpClient(const QString &baseUrl, std::optional<QString> accessToken,
                std::optional<ReplyPhaseWatch::Limits> limits = std::nullopt);

#pragma once

#include "core/state/state.h"

#include <QString>

#include <memory>
#include <vector>

// A provider container whose authenticated client talks to `baseUrl` with the token and whose
// secure store is in memory: the area providers then run against the fake service ("tok"), or
// against the stand-in with a token it gave. `more` overrides other providers too.
std::unique_ptr<ProviderContainer>
containerOverService(const QString &baseUrl, const QString &token = QStringLiteral("tok"),
                     std::vector<ProviderOverride> more = {});

// Selects a club as the redirect rules would, waiting until it is stored.
void selectClub(ProviderContainer &container, const QString &clubId);

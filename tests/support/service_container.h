#pragma once

#include "core/state/state.h"

#include <QString>

#include <memory>

// A provider container whose authenticated client talks to `baseUrl` with the token "tok" and
// whose secure store is in memory: the area providers then run against the fake service.
std::unique_ptr<ProviderContainer> containerOverService(const QString &baseUrl);

// Selects a club as the redirect rules would, waiting until it is stored.
void selectClub(ProviderContainer &container, const QString &clubId);

#pragma once

#include "core/state/state.h"
#include "providers/http_client_providers.h"
#include "repositories/players_repository.h"

#include <memory>

inline const auto playersRepositoryProvider =
    Provider<std::shared_ptr<PlayersRepository>>([](Ref &ref) {
      return std::make_shared<PlayersRepository>(ref.watch(authedHttpClientProvider));
    });

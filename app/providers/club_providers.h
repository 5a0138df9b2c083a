#pragma once

#include "core/state/state.h"
#include "models/club_records.h"
#include "providers/http_client_providers.h"
#include "providers/selected_club_provider.h"
#include "repositories/clubs_repository.h"

#include <memory>
#include <optional>

// Club-wide state that the screens watch. The data providers watch only the selected club: a
// new client (sign-in, token refresh) rebuilds the repositories but refetches nothing, while
// selecting another club or invalidating a provider fetches again. With no club selected they
// yield nothing at once and send no request.

inline const auto clubsRepositoryProvider =
    Provider<std::shared_ptr<ClubsRepository>>([](Ref &ref) {
      return std::make_shared<ClubsRepository>(ref.watch(authedHttpClientProvider));
    });

// The selected club's record, read by almost every screen and by the redirect rules; screens
// that change the club invalidate it after a successful save.
inline const auto clubDetailProvider =
    FutureProvider<std::optional<ClubOut>>([](Ref &ref) -> QCoro::Task<std::optional<ClubOut>> {
      const std::optional<QString> clubId = ref.watch(selectedClubIdProvider);
      if (!clubId) {
        co_return std::nullopt;
      }
      const auto repository = ref.read(clubsRepositoryProvider);
      co_return co_await repository->getClub(*clubId);
    });

// Whether the service has approved the club. Until a record is at hand (still loading, failed,
// no club) the club counts as approved, so that the approval banner never shows on a guess.
// While a saved club reloads, the record it had still answers.
inline const auto isVerifiedClubProvider = Provider<bool>([](Ref &ref) {
  const AsyncValue<std::optional<ClubOut>> detail = ref.watch(clubDetailProvider);
  if (detail.hasError()) {
    return true;
  }
  const std::optional<ClubOut> *club = detail.valueOrNull();
  return club && *club ? (*club)->isVerified() : true;
});

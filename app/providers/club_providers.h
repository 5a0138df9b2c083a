#pragma once

#include "core/state/state.h"
#include "models/club_records.h"
#include "models/club_settings_records.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/clubs_repository.h"

#include <memory>
#include <optional>

// Club-wide state that the screens watch (see club_scoped.h for how they follow the selected
// club and why a new client refetches nothing).

inline const auto clubsRepositoryProvider =
    Provider<std::shared_ptr<ClubsRepository>>([](Ref &ref) {
      return std::make_shared<ClubsRepository>(ref.watch(authedHttpClientProvider));
    });

// The selected club's record, read by almost every screen and by the redirect rules; screens
// that change the club invalidate it after a successful save.
inline const auto clubDetailProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getClub);

// The one reading of the club record that the shell's title, the approval banner, the
// redirect rules and the problem report share: the record while it is loaded, and the record
// it had while it reloads after a save (so nothing flickers); none while it first loads (also
// for a newly selected club, whose state starts over), after a failure, or with no club.
inline std::optional<ClubOut> loadedClub(const AsyncValue<std::optional<ClubOut>> &detail) {
  if (detail.hasError()) {
    return std::nullopt;
  }
  const std::optional<ClubOut> *club = detail.valueOrNull();
  return club ? *club : std::nullopt;
}

// Whether the service has approved the club. Until a record is at hand (still loading, failed,
// no club) the club counts as approved, so that the approval banner never shows on a guess.
inline const auto isVerifiedClubProvider = Provider<bool>([](Ref &ref) {
  const std::optional<ClubOut> club = loadedClub(ref.watch(clubDetailProvider));
  return club ? club->isVerified() : true;
});

// The booking and payment policy, and which payment means besides cash are ready; the payment
// settings save the policy and invalidate the first.
inline const auto clubPolicyProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getPolicy);
inline const auto clubCheckoutConfigProvider =
    clubScopedProvider(clubsRepositoryProvider, &ClubsRepository::getCheckoutConfig);

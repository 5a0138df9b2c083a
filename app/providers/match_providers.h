#pragma once

#include "core/state/state.h"
#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"
#include "repositories/matches_repository.h"
#include "repositories/open_matches_repository.h"
#include "repositories/reviews_repository.h"

#include <QString>

#include <memory>

// Matches, open matches and reviews; a new client gives new repositories.

inline const auto matchesRepositoryProvider =
    Provider<std::shared_ptr<MatchesRepository>>([](Ref &ref) {
      return std::make_shared<MatchesRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto openMatchesRepositoryProvider =
    Provider<std::shared_ptr<OpenMatchesRepository>>([](Ref &ref) {
      return std::make_shared<OpenMatchesRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto reviewsRepositoryProvider =
    Provider<std::shared_ptr<ReviewsRepository>>([](Ref &ref) {
      return std::make_shared<ReviewsRepository>(ref.watch(authedHttpClientProvider));
    });

inline const auto matchesListProvider =
    clubScopedProvider(matchesRepositoryProvider, &MatchesRepository::listMatches);

inline const auto openMatchesListProvider =
    clubScopedProvider(openMatchesRepositoryProvider, &OpenMatchesRepository::listOpenMatches);

inline const auto clubReviewsProvider =
    clubScopedProvider(reviewsRepositoryProvider, &ReviewsRepository::listClubReviews);

inline const auto clubReviewSummaryProvider =
    clubScopedProvider(reviewsRepositoryProvider, &ReviewsRepository::clubReviewSummary);

// Keyed by the court id.
inline const auto courtReviewsProvider =
    clubScopedFamily<QString>(reviewsRepositoryProvider, &ReviewsRepository::listCourtReviews);

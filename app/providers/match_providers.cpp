/*
 * Provides the repositories for matches, open matches and reviews, and the selected club's data
 * read through them. The lists and the summary have one state each, while court reviews have one
 * state per court.
 */
#include "providers/match_providers.h"

#include "providers/club_scoped.h"
#include "providers/http_client_providers.h"

// The repository keeps the client it was built with, so it has to be rebuilt when that client is
// replaced.
const Provider<std::shared_ptr<MatchesRepository>> matchesRepositoryProvider([](Ref &ref) {
  return std::make_shared<MatchesRepository>(ref.watch(authedHttpClientProvider));
});

const Provider<std::shared_ptr<OpenMatchesRepository>> openMatchesRepositoryProvider([](Ref &ref) {
  return std::make_shared<OpenMatchesRepository>(ref.watch(authedHttpClientProvider));
});

const Provider<std::shared_ptr<ReviewsRepository>> reviewsRepositoryProvider([](Ref &ref) {
  return std::make_shared<ReviewsRepository>(ref.watch(authedHttpClientProvider));
});

const FutureProvider<QList<MatchOut>> matchesListProvider =
    clubScopedProvider(matchesRepositoryProvider, &MatchesRepository::listMatches);

const FutureProvider<QList<OpenMatchOut>> openMatchesListProvider =
    clubScopedProvider(openMatchesRepositoryProvider, &OpenMatchesRepository::listOpenMatches);

const FutureProvider<QList<ClubReviewOut>> clubReviewsProvider =
    clubScopedProvider(reviewsRepositoryProvider, &ReviewsRepository::listClubReviews);

// A single record, so it is none without a club. It is fetched apart from clubReviewsProvider: a
// change that affects both needs both invalidated.
const FutureProvider<std::optional<ReviewSummary>> clubReviewSummaryProvider =
    clubScopedProvider(reviewsRepositoryProvider, &ReviewsRepository::clubReviewSummary);

// The key goes after the club id: key "c1" under club "k7" calls listCourtReviews("k7", "c1").
const FutureProviderFamily<QList<CourtReviewOut>, QString> courtReviewsProvider =
    clubScopedFamily<QString>(reviewsRepositoryProvider, &ReviewsRepository::listCourtReviews);

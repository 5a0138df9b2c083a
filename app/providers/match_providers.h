/*
 * Declares the repositories and the club-bound data that the match and review screens share.
 */
#pragma once

#include "core/state/state.h"
#include "models/match_records.h"
#include "models/review_records.h"
#include "repositories/matches_repository.h"
#include "repositories/open_matches_repository.h"
#include "repositories/reviews_repository.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Matches, open matches and reviews; a new client gives new repositories.

extern const Provider<std::shared_ptr<MatchesRepository>> matchesRepositoryProvider;

extern const Provider<std::shared_ptr<OpenMatchesRepository>> openMatchesRepositoryProvider;

extern const Provider<std::shared_ptr<ReviewsRepository>> reviewsRepositoryProvider;

// Empty without a selected club, so an empty list alone does not prove that the club has no
// matches.
extern const FutureProvider<QList<MatchOut>> matchesListProvider;

extern const FutureProvider<QList<OpenMatchOut>> openMatchesListProvider;

// The reviews themselves; their summary is a separate request with its own loading and error
// state.
extern const FutureProvider<QList<ClubReviewOut>> clubReviewsProvider;

// None while no club is selected.
extern const FutureProvider<std::optional<ReviewSummary>> clubReviewSummaryProvider;

// Keyed by the court id.
extern const FutureProviderFamily<QList<CourtReviewOut>, QString> courtReviewsProvider;

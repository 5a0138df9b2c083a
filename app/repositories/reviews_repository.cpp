/*
 * Reads a club's reviews, their summary and the reviews of one court, each with a single GET.
 */
#include "repositories/reviews_repository.h"

#include "repositories/service_call.h"

#include <utility>

namespace {

const QString reviews = QStringLiteral("reviews");

} // namespace

ReviewsRepository::ReviewsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<ClubReviewOut>> ReviewsRepository::listClubReviews(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {reviews})).listOrEmpty<ClubReviewOut>();
}

QCoro::Task<ReviewSummary> ReviewsRepository::clubReviewSummary(const QString &clubId) const {
  // The summary comes ready from the service; it is not computed from the list of reviews.
  return ServiceCall::get(client_, clubPath(clubId, {reviews, QStringLiteral("summary")}))
      .record<ReviewSummary>();
}

QCoro::Task<QList<CourtReviewOut>>
ReviewsRepository::listCourtReviews(const QString &clubId, const QString &courtId) const {
  // Here reviews closes the path after the court, while in the club's own paths it follows the
  // club id.
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("courts"), courtId, reviews}))
      .listOrEmpty<CourtReviewOut>();
}

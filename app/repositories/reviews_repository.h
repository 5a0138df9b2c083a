/*
 * Offers the reviews of a club and of its courts, read through a shared HTTP client.
 */
#pragma once

#include "core/http/http_client.h"
#include "models/review_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class ReviewsRepository {
public:
  explicit ReviewsRepository(std::shared_ptr<HttpClient> client);

  // An empty answer is no review.
  QCoro::Task<QList<ClubReviewOut>> listClubReviews(const QString &clubId) const;
  // One record, not a list, so the empty-answer rule of the two lists does not apply.
  QCoro::Task<ReviewSummary> clubReviewSummary(const QString &clubId) const;
  // An empty answer is no review.
  QCoro::Task<QList<CourtReviewOut>> listCourtReviews(const QString &clubId,
                                                      const QString &courtId) const;

private:
  // Each call gets its own share, so a request under way does not need this repository to stay
  // alive.
  std::shared_ptr<HttpClient> client_{};
};

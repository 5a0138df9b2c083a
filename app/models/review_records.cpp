/*
 * Reads club reviews, court reviews and their summary from JSON. Each type has a static table of
 * its fields, built on first use, and fromJson passes the object to it. Both review tables take a
 * created_at without a zone as local time, so the two kinds can be sorted together.
 */
#include "models/review_records.h"

const RecordFields<ClubReviewOut> &ClubReviewOut::fields() {
  using R = ClubReviewOut;
  // The club's and the reviewer's ids are checked but bound to no member, so a caller that needs
  // the club must remember which one it asked for.
  static const RecordFields<R> table(
      "ClubReviewOut", {
                           field::required("id", &R::id),
                           field::required("rating", &R::rating),
                           field::optional("comment", &R::comment),
                           field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                           field::checkRequired<QString>("club_id"),
                           field::checkRequired<QString>("reviewer_user_id"),
                       });
  return table;
}

ClubReviewOut ClubReviewOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<CourtReviewOut> &CourtReviewOut::fields() {
  using R = CourtReviewOut;
  // Differs from the club review by the checked court_id, which is not kept either.
  static const RecordFields<R> table(
      "CourtReviewOut", {
                            field::required("id", &R::id),
                            field::required("rating", &R::rating),
                            field::optional("comment", &R::comment),
                            field::required("created_at", &R::createdAt, TimeZoneRule::Local),
                            field::checkRequired<QString>("court_id"),
                            field::checkRequired<QString>("club_id"),
                            field::checkRequired<QString>("reviewer_user_id"),
                        });
  return table;
}

CourtReviewOut CourtReviewOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<ReviewSummary> &ReviewSummary::fields() {
  using R = ReviewSummary;
  // The average is optional while the count has a default, so test the average before showing it.
  static const RecordFields<R> table("ReviewSummary",
                                     {
                                         field::optional("average_rating", &R::averageRating),
                                         field::byDefault("total_reviews", &R::totalReviews),
                                     });
  return table;
}

ReviewSummary ReviewSummary::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

/*
 * Plain value records for a single club or court review and for the averages over many, each with
 * a table of its JSON names and a factory that takes a JSON object.
 */
#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// Players' reviews of the club and of its courts. Times without a zone are the computer's own
// wall-clock time.

struct ClubReviewOut {
  QString id{};
  int rating = 0;
  std::optional<QString> comment{};
  QDateTime createdAt{};

  static const RecordFields<ClubReviewOut> &fields();
  static ClubReviewOut fromJson(const QJsonObject &json);

  // Compares member by member, so an edited comment or rating makes two copies with the same id
  // unequal.
  friend bool operator==(const ClubReviewOut &, const ClubReviewOut &) = default;
};

struct CourtReviewOut {
  QString id{};
  int rating = 0;
  std::optional<QString> comment{};
  QDateTime createdAt{};

  static const RecordFields<CourtReviewOut> &fields();
  static CourtReviewOut fromJson(const QJsonObject &json);

  friend bool operator==(const CourtReviewOut &, const CourtReviewOut &) = default;
};

struct ReviewSummary {
  // Optional, so that having no average stays apart from an average of 0.
  std::optional<double> averageRating{};
  int totalReviews = 0;

  static const RecordFields<ReviewSummary> &fields();
  static ReviewSummary fromJson(const QJsonObject &json);

  friend bool operator==(const ReviewSummary &, const ReviewSummary &) = default;
};

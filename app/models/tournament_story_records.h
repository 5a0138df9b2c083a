#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Announcements staff post on a tournament, the promotion image players see in their app's
// stories with its audience, and the service's count of players available for a planned
// tournament. Times without a zone are UTC.

struct TournamentAnnouncement {
  QString id{};
  QString body{};
  QDateTime createdAt{};

  static const RecordFields<TournamentAnnouncement> &fields();
  static TournamentAnnouncement fromJson(const QJsonObject &json);

  friend bool operator==(const TournamentAnnouncement &, const TournamentAnnouncement &) = default;
};

struct TournamentStoryOut {
  QString id{};
  QString imageUrl{};
  // Only players of the categories involved see it.
  bool onlyInvolvedCategories = true;
  // "auto" follows the tournament's gender and categories; "custom" is chosen by staff.
  QString audienceMode = QStringLiteral("auto");
  // "masculino", "femenino" or "all"; none is shown as "all".
  std::optional<QString> audienceGender{};
  std::optional<int> audienceMinCategory{};
  std::optional<int> audienceMaxCategory{};
  QDateTime createdAt{};

  static const RecordFields<TournamentStoryOut> &fields();
  static TournamentStoryOut fromJson(const QJsonObject &json);

  // Anything but exactly "custom" follows the tournament.
  bool isAutoAudience() const;

  friend bool operator==(const TournamentStoryOut &, const TournamentStoryOut &) = default;
};

// One suggestion that widens the candidates query.
struct CandidateRecommendation {
  QString label{};
  QString kind{};
  // Players that would match with the suggestion applied.
  int projectedCount = 0;
  // Changes to the query: any of "category_min", "category_max", "gender_type" (null for
  // mixed) and "end_date".
  QJsonObject patch{};

  static const RecordFields<CandidateRecommendation> &fields();
  static CandidateRecommendation fromJson(const QJsonObject &json);

  friend bool operator==(const CandidateRecommendation &,
                         const CandidateRecommendation &) = default;
};

struct TournamentCandidatesResponse {
  int matching = 0;
  // Matching players per gender key as the service names them; read by fromJson.
  QMap<QString, int> byGender{};
  QList<CandidateRecommendation> recommendations{};

  // The keys with a plain rule; "by_gender" is read by fromJson.
  static const RecordFields<TournamentCandidatesResponse> &fields();
  static TournamentCandidatesResponse fromJson(const QJsonObject &json);

  friend bool operator==(const TournamentCandidatesResponse &,
                         const TournamentCandidatesResponse &) = default;
};

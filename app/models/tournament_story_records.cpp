/*
 * Reads announcements, promotion stories and the count of available players from the service's
 * JSON. Each record has a static table of key rules, and its fromJson runs the object through that
 * table. The candidates response does one thing more: its counts per gender have keys that are not
 * fixed in the code, so fromJson walks them itself after the table is done.
 */
#include "models/tournament_story_records.h"

#include "core/json/format_error.h"
#include "models/tournament_fields.h"

const RecordFields<TournamentAnnouncement> &TournamentAnnouncement::fields() {
  using R = TournamentAnnouncement;
  static const RecordFields<R> table(
      "TournamentAnnouncement", {
                                    field::required("id", &R::id),
                                    field::required("body", &R::body),
                                    field::required("created_at", &R::createdAt, TimeZoneRule::Utc),
                                    field::checkRequired<QString>("tournament_id"),
                                });
  return table;
}

TournamentAnnouncement TournamentAnnouncement::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<TournamentStoryOut> &TournamentStoryOut::fields() {
  using R = TournamentStoryOut;
  // "updated_at" has no time zone rule, unlike "created_at", because no member receives it.
  static const RecordFields<R> table(
      "TournamentStoryOut",
      {
          field::required("id", &R::id),
          field::required("image_url", &R::imageUrl),
          field::byDefault("only_involved_categories", &R::onlyInvolvedCategories),
          field::byDefault("audience_mode", &R::audienceMode),
          field::optional("audience_gender", &R::audienceGender),
          field::optional("audience_min_category", &R::audienceMinCategory),
          field::optional("audience_max_category", &R::audienceMaxCategory),
          field::required("created_at", &R::createdAt, TimeZoneRule::Utc),
          field::checkRequired<QString>("tournament_id"),
          field::checkOptional<QDateTime>("updated_at"),
      });
  return table;
}

TournamentStoryOut TournamentStoryOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

// The comparison is case-sensitive, so "Custom" or an empty mode counts as automatic.
bool TournamentStoryOut::isAutoAudience() const {
  return audienceMode != QLatin1StringView("custom");
}

const RecordFields<CandidateRecommendation> &CandidateRecommendation::fields() {
  using R = CandidateRecommendation;
  // The patch stays a JSON object because a null "gender_type" means mixed, which differs from the
  // key being absent.
  static const RecordFields<R> table("CandidateRecommendation",
                                     {
                                         field::required("label", &R::label),
                                         field::required("kind", &R::kind),
                                         field::required("projected_count", &R::projectedCount),
                                         field::byDefault("patch", &R::patch),
                                     });
  return table;
}

CandidateRecommendation CandidateRecommendation::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<TournamentCandidatesResponse> &TournamentCandidatesResponse::fields() {
  using R = TournamentCandidatesResponse;
  static const RecordFields<R> table("TournamentCandidatesResponse",
                                     {
                                         field::required("matching", &R::matching),
                                         field::byDefault("recommendations", &R::recommendations),
                                     });
  return table;
}

TournamentCandidatesResponse TournamentCandidatesResponse::fromJson(const QJsonObject &json) {
  TournamentCandidatesResponse response = fields().read(json);
  // Built with the table's record name, so an error in "by_gender" is reported under the same
  // record as the other keys.
  const JsonReader reader(json, fields().record());
  const QJsonObject counts = reader.object("by_gender");
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    // One value that cannot be read as a number rejects the whole response. The test is for
    // presence, so a count of 0 is kept. The dereference below relies on fail not returning.
    const std::optional<int> count = tournament_fields::truncatedInt(it.value());
    if (!count) {
      reader.fail("by_gender", QStringLiteral("must hold numbers"));
    }
    // QMap orders its entries by key, so the counts do not keep the service's order.
    response.byGender.insert(it.key(), *count);
  }
  return response;
}

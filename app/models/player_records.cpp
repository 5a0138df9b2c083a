/*
 * Reads the player records of the club's staff from JSON. Each record type has one static table
 * pairing wire keys with members, and its fromJson passes the object to that table's read.
 * PlayerDetail and PlayerLeaderboard contain other records of this file, so a change to an inner
 * table also changes how the outer record is read. Two fields need more tolerance than the tables
 * give and go through the helper functions at the top: the club figures of a detail and the start
 * of a tournament.
 */
#include "models/player_records.h"

namespace {

// Shared by the note table and the tournament start reader, so both take a time without a zone the
// same way: "T10:00" means ten o'clock on the local clock. Payments use the UTC rule instead, so a
// table copied from there would shift the hours by the local offset.
constexpr TimeZoneRule local = TimeZoneRule::Local;

// The service has sent other shapes than an object here; the detail is still worth showing.
std::optional<PlayerClubStats> clubStatsOf(const JsonReader &reader, const char *key) {
  // Tested before the record is read, because a list, a text or a number should give no figures
  // instead of failing the whole detail. An absent key and a null end here too. The tolerance
  // covers the outer shape only: once the value is an object, its entries go through the
  // PlayerClubStats table like those of any other record.
  if (!reader.value(key).isObject()) {
    return std::nullopt;
  }
  return reader.optionalRecord<PlayerClubStats>(key);
}

// A start that does not read as a time leaves the result without one rather than losing the
// player's history; another type than a text still fails.
std::optional<QDateTime> lenientTimeOf(const JsonReader &reader, const char *key) {
  const QJsonValue value = reader.value(key);
  // Absent and null are handled ahead of the type test below; otherwise a tournament without a
  // start would be reported as having the wrong type.
  if (value.isUndefined() || value.isNull()) {
    return std::nullopt;
  }
  // A number or an object is reported under its key together with the type that came, for instance
  // a number where a text was due. Only the content of a text is treated leniently, not its type.
  if (!value.isString()) {
    reader.fail(key, QStringLiteral("must be a text, not ") + jsonTypeName(value));
  }
  // The optional result is passed on as it is, so a text such as "soon" leaves startsAt empty and
  // the rest of the tournament is kept. The local rule has to be given here, since the custom
  // table entry carries no zone rule of its own.
  return parseIsoDateTime(value.toString(), local);
}

} // namespace

const RecordFields<PlayerClubStats> &PlayerClubStats::fields() {
  using R = PlayerClubStats;
  // The averages are optional members while the counts are plain numbers starting at 0. A screen
  // can tell an absent average from a low one, but cannot tell an absent count from zero. The
  // self_category_level entry has no member, so that level cannot be read from this record.
  static const RecordFields<R> table(
      "PlayerClubStats",
      {
          field::optional("club_assigned_category_level", &R::clubAssignedCategoryLevel),
          field::optional("computed_category_level", &R::computedCategoryLevel),
          field::optional("computed_category_source", &R::computedCategorySource),
          field::byDefault("rating_count", &R::ratingCount),
          field::optional("avg_skill_rating", &R::avgSkillRating),
          field::optional("avg_fair_play_rating", &R::avgFairPlayRating),
          field::optional("avg_punctuality_rating", &R::avgPunctualityRating),
          field::byDefault("late_cancel_count", &R::lateCancelCount),
          field::byDefault("no_show_count", &R::noShowCount),
          field::byDefault("reputation_score", &R::reputationScore),
          field::checkOptional<int>("self_category_level"),
      });
  return table;
}

PlayerClubStats PlayerClubStats::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerNote> &PlayerNote::fields() {
  using R = PlayerNote;
  // The author's name is optional, so code that shows a note must cope with none. The ids of the
  // club and the author are checked but not kept; only the note's own id and the player's remain.
  static const RecordFields<R> table("PlayerNote",
                                     {
                                         field::required("id", &R::id),
                                         field::required("user_id", &R::userId),
                                         field::optional("author_name", &R::authorName),
                                         field::byDefault("content", &R::content),
                                         field::required("created_at", &R::createdAt, local),
                                         field::checkRequired<QString>("club_id"),
                                         field::checkOptional<QString>("author_user_id"),
                                     });
  return table;
}

PlayerNote PlayerNote::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerTournamentResult> &PlayerTournamentResult::fields() {
  using R = PlayerTournamentResult;
  // The start goes through lenientTimeOf, with FieldKind::time stating what sort of value it
  // yields. Making it a plain optional time would bring back the failure that the helper avoids,
  // and one unreadable start could then cost the whole PlayerDetail around it.
  static const RecordFields<R> table(
      "PlayerTournamentResult",
      {
          field::byDefault("name", &R::name),
          field::optional("club_name", &R::clubName),
          field::byDefault("is_my_club", &R::isMyClub),
          field::custom("starts_at", &R::startsAt, FieldKind::time, lenientTimeOf),
          field::byDefault("modality", &R::modality),
          field::byDefault("total_participants", &R::totalParticipants),
          field::optional("position", &R::position),
          field::optional("status", &R::status),
          field::checkRequired<QString>("tournament_id"),
          // Its time is never shown, so an unreadable one is not worth a failure.
          field::checkOptional<QString>("ends_at"),
      });
  return table;
}

PlayerTournamentResult PlayerTournamentResult::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerClubCategory> &PlayerClubCategory::fields() {
  using R = PlayerClubCategory;
  // The level is required but the club's name is not, so an entry may carry a level beside an
  // empty clubName.
  static const RecordFields<R> table("PlayerClubCategory",
                                     {
                                         field::byDefault("club_name", &R::clubName),
                                         field::required("category_level", &R::categoryLevel),
                                         field::checkRequired<QString>("club_id"),
                                     });
  return table;
}

PlayerClubCategory PlayerClubCategory::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerDetail> &PlayerDetail::fields() {
  using R = PlayerDetail;
  // The widest table, and the one that nests others: categories, notes and tournament results are
  // lists of records, and club_stats is a single record read through clubStatsOf. City and global
  // ranks are each a position that may be absent beside a total that starts at 0, so test the
  // position before showing "3 of 40". The elo_games_played entry is checked without being kept.
  static const RecordFields<R> table(
      "PlayerDetail",
      {
          field::required("user_id", &R::userId),
          field::optional("display_name", &R::displayName),
          field::optional("avatar_url", &R::avatarUrl),
          field::optional("city", &R::city),
          field::optional("province", &R::province),
          field::optional("bio", &R::bio),
          field::optional("gender", &R::gender),
          field::optional("dominant_hand", &R::dominantHand),
          field::optional("preferred_side", &R::preferredSide),
          field::optional("self_declared_category", &R::selfDeclaredCategory),
          field::byDefault("other_club_categories", &R::otherClubCategories),
          field::byDefault("club_notes", &R::clubNotes),
          field::custom("club_stats", &R::clubStats, FieldKind::record, clubStatsOf),
          field::optional("elo_rating", &R::eloRating),
          field::byDefault("matches_in_club", &R::matchesInClub),
          field::byDefault("matches_other_clubs", &R::matchesOtherClubs),
          field::byDefault("tournaments_in_club", &R::tournamentsInClub),
          field::byDefault("tournaments_other_clubs", &R::tournamentsOtherClubs),
          field::byDefault("rank_meets_threshold", &R::rankMeetsThreshold),
          field::optional("rank_city_name", &R::rankCityName),
          field::optional("rank_city_position", &R::rankCityPosition),
          field::byDefault("rank_city_total", &R::rankCityTotal),
          field::optional("rank_global_position", &R::rankGlobalPosition),
          field::byDefault("rank_global_total", &R::rankGlobalTotal),
          field::byDefault("tournament_results", &R::tournamentResults),
          field::checkOptional<int>("elo_games_played"),
      });
  return table;
}

PlayerDetail PlayerDetail::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerDirectoryItem> &PlayerDirectoryItem::fields() {
  using R = PlayerDirectoryItem;
  // Only user_id is required, so a directory entry may have neither name nor level. The gender is
  // checked but has no member here, unlike in PlayerDetail, which keeps it.
  static const RecordFields<R> table("PlayerDirectoryItem",
                                     {
                                         field::required("user_id", &R::userId),
                                         field::optional("display_name", &R::displayName),
                                         field::optional("avatar_url", &R::avatarUrl),
                                         field::optional("city", &R::city),
                                         field::optional("province", &R::province),
                                         field::optional("category_level", &R::categoryLevel),
                                         field::checkOptional<QString>("gender"),
                                     });
  return table;
}

PlayerDirectoryItem PlayerDirectoryItem::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerSearchResult> &PlayerSearchResult::fields() {
  using R = PlayerSearchResult;
  // The name is required here though optional in the directory and the detail, so code showing
  // search hits needs no fallback for an absent name.
  static const RecordFields<R> table("PlayerSearchResult",
                                     {
                                         field::required("user_id", &R::userId),
                                         field::required("display_name", &R::displayName),
                                         field::optional("email", &R::email),
                                     });
  return table;
}

PlayerSearchResult PlayerSearchResult::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerLeaderboardItem> &PlayerLeaderboardItem::fields() {
  using R = PlayerLeaderboardItem;
  // One item type serves the four boards, so value is a double that holds either a count or cents.
  // Whole numbers up to 2^53 are exact in a double, which leaves cents unrounded at ordinary
  // amounts.
  static const RecordFields<R> table("PlayerLeaderboardItem",
                                     {
                                         field::required("user_id", &R::userId),
                                         field::required("display_name", &R::displayName),
                                         field::optional("avatar_url", &R::avatarUrl),
                                         field::required("value", &R::value),
                                     });
  return table;
}

PlayerLeaderboardItem PlayerLeaderboardItem::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerLeaderboard> &PlayerLeaderboard::fields() {
  using R = PlayerLeaderboard;
  // Each board has its own key and list, and spend_currency applies to by_spend_cents alone. The
  // unit of an item's value depends on the list it came from, so keep the two together when
  // passing items on.
  static const RecordFields<R> table("PlayerLeaderboard",
                                     {
                                         field::byDefault("by_matches", &R::byMatches),
                                         field::byDefault("by_spend_cents", &R::bySpendCents),
                                         field::byDefault("by_no_show", &R::byNoShow),
                                         field::byDefault("by_new_players", &R::byNewPlayers),
                                         field::byDefault("spend_currency", &R::spendCurrency),
                                     });
  return table;
}

PlayerLeaderboard PlayerLeaderboard::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<PlayerRankingEntry> &PlayerRankingEntry::fields() {
  using R = PlayerRankingEntry;
  // The score is the one entry whose member is not named after its key: avg_score fills rating.
  // Renaming the member is harmless to the wire, renaming the key is not.
  static const RecordFields<R> table("PlayerRankingEntry",
                                     {
                                         field::required("user_id", &R::userId),
                                         field::optional("display_name", &R::displayName),
                                         field::required("avg_score", &R::rating),
                                         field::required("events", &R::events),
                                     });
  return table;
}

PlayerRankingEntry PlayerRankingEntry::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

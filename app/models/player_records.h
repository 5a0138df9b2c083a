#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The players the club's staff sees: a player's detail within the club, the global directory,
// the club's search, leaderboards and ranking. Times without a zone are local wall-clock time.

// The player's figures within this club.
struct PlayerClubStats {
  // What this club assigned.
  std::optional<int> clubAssignedCategoryLevel{};
  std::optional<int> computedCategoryLevel{};
  std::optional<QString> computedCategorySource{};
  int ratingCount = 0;
  std::optional<double> avgSkillRating{};
  std::optional<double> avgFairPlayRating{};
  std::optional<double> avgPunctualityRating{};
  int lateCancelCount = 0;
  int noShowCount = 0;
  double reputationScore = 0.0;

  static const RecordFields<PlayerClubStats> &fields();
  static PlayerClubStats fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerClubStats &, const PlayerClubStats &) = default;
};

// A staff note on a player.
struct PlayerNote {
  QString id{};
  QString userId{};
  std::optional<QString> authorName{};
  QString content{};
  QDateTime createdAt{};

  static const RecordFields<PlayerNote> &fields();
  static PlayerNote fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerNote &, const PlayerNote &) = default;
};

// One tournament in the player's history.
struct PlayerTournamentResult {
  QString name{};
  std::optional<QString> clubName{};
  bool isMyClub = false;
  // None also when the service's text does not read as a time.
  std::optional<QDateTime> startsAt{};
  QString modality = QStringLiteral("doubles");
  int totalParticipants = 0;
  std::optional<int> position{};
  std::optional<QString> status{};

  static const RecordFields<PlayerTournamentResult> &fields();
  static PlayerTournamentResult fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerTournamentResult &, const PlayerTournamentResult &) = default;
};

// A category the player holds in another club.
struct PlayerClubCategory {
  QString clubName{};
  int categoryLevel = 0;

  static const RecordFields<PlayerClubCategory> &fields();
  static PlayerClubCategory fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerClubCategory &, const PlayerClubCategory &) = default;
};

// A player's profile as the club sees it.
struct PlayerDetail {
  QString userId{};
  std::optional<QString> displayName{};
  std::optional<QString> avatarUrl{};
  std::optional<QString> city{};
  std::optional<QString> province{};
  std::optional<QString> bio{};
  std::optional<QString> gender{};
  std::optional<QString> dominantHand{};
  std::optional<QString> preferredSide{};
  std::optional<int> selfDeclaredCategory{};
  QList<PlayerClubCategory> otherClubCategories{};
  // In the service's order.
  QList<PlayerNote> clubNotes{};
  // None also when the service sends something that is not an object.
  std::optional<PlayerClubStats> clubStats{};
  std::optional<double> eloRating{};
  int matchesInClub = 0;
  int matchesOtherClubs = 0;
  int tournamentsInClub = 0;
  int tournamentsOtherClubs = 0;
  // Whether the player has played enough to be placed in the rankings.
  bool rankMeetsThreshold = false;
  std::optional<QString> rankCityName{};
  std::optional<int> rankCityPosition{};
  int rankCityTotal = 0;
  std::optional<int> rankGlobalPosition{};
  int rankGlobalTotal = 0;
  QList<PlayerTournamentResult> tournamentResults{};

  static const RecordFields<PlayerDetail> &fields();
  static PlayerDetail fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerDetail &, const PlayerDetail &) = default;
};

// One entry of the global player directory.
struct PlayerDirectoryItem {
  QString userId{};
  std::optional<QString> displayName{};
  std::optional<QString> avatarUrl{};
  std::optional<QString> city{};
  std::optional<QString> province{};
  std::optional<int> categoryLevel{};

  static const RecordFields<PlayerDirectoryItem> &fields();
  static PlayerDirectoryItem fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerDirectoryItem &, const PlayerDirectoryItem &) = default;
};

// One hit of the club's player search, as the player pickers list it.
struct PlayerSearchResult {
  QString userId{};
  QString displayName{};
  std::optional<QString> email{};

  static const RecordFields<PlayerSearchResult> &fields();
  static PlayerSearchResult fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerSearchResult &, const PlayerSearchResult &) = default;
};

struct PlayerLeaderboardItem {
  QString userId{};
  QString displayName{};
  std::optional<QString> avatarUrl{};
  // A count, or cents on the spending board.
  double value = 0.0;

  static const RecordFields<PlayerLeaderboardItem> &fields();
  static PlayerLeaderboardItem fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerLeaderboardItem &, const PlayerLeaderboardItem &) = default;
};

// The club's leaderboards for a period.
struct PlayerLeaderboard {
  QList<PlayerLeaderboardItem> byMatches{};
  QList<PlayerLeaderboardItem> bySpendCents{};
  // No-shows and late cancellations.
  QList<PlayerLeaderboardItem> byNoShow{};
  QList<PlayerLeaderboardItem> byNewPlayers{};
  QString spendCurrency = QStringLiteral("ARS");

  static const RecordFields<PlayerLeaderboard> &fields();
  static PlayerLeaderboard fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerLeaderboard &, const PlayerLeaderboard &) = default;
};

// One row of the club ranking.
struct PlayerRankingEntry {
  QString userId{};
  std::optional<QString> displayName{};
  // "avg_score" on the wire.
  double rating = 0.0;
  int events = 0;

  static const RecordFields<PlayerRankingEntry> &fields();
  static PlayerRankingEntry fromJson(const QJsonObject &json);

  friend bool operator==(const PlayerRankingEntry &, const PlayerRankingEntry &) = default;
};

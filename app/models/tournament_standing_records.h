#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the service computes once a tournament is drawn and played: group tables, the
// elimination bracket, league and americano tables, and final placements entered by hand.

// One pair's row in a group table or a league table.
struct GroupStandingRowOut {
  std::optional<QString> pairId{};
  std::optional<QString> pairLabel{};
  int played = 0;
  int wins = 0;
  int setsWon = 0;
  int setsLost = 0;
  int points = 0;
  int position = 0;
  // The pair goes on to the playoff.
  bool qualified = false;

  static const RecordFields<GroupStandingRowOut> &fields();
  static GroupStandingRowOut fromJson(const QJsonObject &json);

  friend bool operator==(const GroupStandingRowOut &, const GroupStandingRowOut &) = default;
};

struct GroupOut {
  QString name{};
  QList<GroupStandingRowOut> standings{};
  // The group windows given to the group, each id as text.
  QStringList windowIds{};

  static const RecordFields<GroupOut> &fields();
  static GroupOut fromJson(const QJsonObject &json);

  friend bool operator==(const GroupOut &, const GroupOut &) = default;
};

struct GroupsOut {
  QList<GroupOut> groups{};
  // The service's remarks about the draw.
  QStringList warnings{};

  static const RecordFields<GroupsOut> &fields();
  static GroupsOut fromJson(const QJsonObject &json);

  friend bool operator==(const GroupsOut &, const GroupsOut &) = default;
};

struct LeagueStandingsOut {
  QString tournamentId{};
  QList<GroupStandingRowOut> rows{};

  static const RecordFields<LeagueStandingsOut> &fields();
  static LeagueStandingsOut fromJson(const QJsonObject &json);

  friend bool operator==(const LeagueStandingsOut &, const LeagueStandingsOut &) = default;
};

// One player's row in an americano, where players rather than pairs gather points.
struct AmericanoStandingRow {
  QString userId{};
  std::optional<QString> userLabel{};
  int played = 0;
  int wins = 0;
  int points = 0;
  int position = 0;

  static const RecordFields<AmericanoStandingRow> &fields();
  static AmericanoStandingRow fromJson(const QJsonObject &json);

  friend bool operator==(const AmericanoStandingRow &, const AmericanoStandingRow &) = default;
};

struct AmericanoStandingsOut {
  QList<AmericanoStandingRow> rows{};

  static const RecordFields<AmericanoStandingsOut> &fields();
  static AmericanoStandingsOut fromJson(const QJsonObject &json);

  friend bool operator==(const AmericanoStandingsOut &, const AmericanoStandingsOut &) = default;
};

// One match position of a bracket. Its start and end read as the tournament's matches' do (UTC
// when they carry no zone); one that does not read is left out rather than failing the whole
// bracket.
struct BracketSlotOut {
  std::optional<QString> tournamentMatchId{};
  int round = 0;
  int matchOrder = 0;
  std::optional<QString> roundLabel{};
  std::optional<QString> pairAId{};
  std::optional<QString> pairBId{};
  std::optional<QString> pairALabel{};
  std::optional<QString> pairBLabel{};
  std::optional<QString> winnerPairId{};
  bool isBye = false;
  std::optional<int> pairANumber{};
  std::optional<int> pairBNumber{};
  std::optional<QDateTime> startsAt{};
  std::optional<QDateTime> endsAt{};
  std::optional<QString> courtName{};

  // The keys with a plain rule; the start and end are read by fromJson.
  static const RecordFields<BracketSlotOut> &fields();
  static BracketSlotOut fromJson(const QJsonObject &json);

  friend bool operator==(const BracketSlotOut &, const BracketSlotOut &) = default;
};

struct BracketOut {
  QString kind{};
  int totalRounds = 0;
  // In the service's order, each round a list of its positions.
  QList<QList<BracketSlotOut>> rounds{};
  std::optional<int> drawSize{};
  bool published = false;
  std::optional<BracketSlotOut> thirdPlace{};

  // The keys with a plain rule; the rounds are read by fromJson.
  static const RecordFields<BracketOut> &fields();
  static BracketOut fromJson(const QJsonObject &json);

  // The draw numbers of the pairs placed in the rounds (not the third-place match), in order
  // of first appearance.
  QList<int> takenPairNumbers() const;

  friend bool operator==(const BracketOut &, const BracketOut &) = default;
};

// One final placement entered by hand.
struct TournamentStandingOut {
  QString id{};
  QString pairId{};
  int placement = 0;
  // Ranking points the service gave for it.
  int pointsAwarded = 0;

  static const RecordFields<TournamentStandingOut> &fields();
  static TournamentStandingOut fromJson(const QJsonObject &json);

  friend bool operator==(const TournamentStandingOut &, const TournamentStandingOut &) = default;
};

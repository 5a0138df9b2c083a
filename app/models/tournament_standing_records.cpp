/*
 * Turns the service's JSON for group, league and americano tables, brackets and final placements
 * into typed records. Each record pairs a static table of key rules, returned by fields(), with a
 * fromJson that runs the object through it. Brackets need a second step: after the table has been
 * read, fromJson fills in what the table leaves out, the slot times leniently and the rounds
 * strictly. A FormatError raised inside a bracket position is thrown again with that position's
 * place in the rounds. The tables are the only shared state, and each is built on first use.
 */
#include "models/tournament_standing_records.h"

#include "core/json/format_error.h"
#include "core/json/iso_time.h"
#include "models/tournament_fields.h"

#include <QJsonArray>

namespace {

// A bracket position's time that does not read is left out: the bracket still shows. Its times
// are those of the match's court slot, so a time without a zone reads as the slots' and the
// matches' do (UTC): the order check compares them with the group matches' ends.
std::optional<QDateTime> lenientTime(const QJsonObject &json, const char *key) {
  // An absent key gives an undefined value here, so absent, null and non-text times all fail the
  // text test below and come back as no time.
  const QJsonValue value = json.value(QLatin1StringView(key));
  if (!value.isString()) {
    return std::nullopt;
  }
  return parseIsoDateTime(value.toString(), TimeZoneRule::Utc);
}

// Reads the rounds strictly, unlike the slot times: one bad round or position throws, and no
// partial list is returned. An empty "rounds" list is accepted and gives no rounds.
QList<QList<BracketSlotOut>> roundsOf(const QJsonObject &json) {
  const QString record = QStringLiteral("BracketOut");
  const QJsonValue value = json.value(QLatin1StringView("rounds"));
  // Tested before the list check so that an absent key and a null one each get their own wording
  // instead of "must be a list".
  if (value.isUndefined() || value.isNull()) {
    throw FormatError(record, QStringLiteral("rounds"),
                      value.isNull() ? QStringLiteral("is null") : QStringLiteral("is missing"));
  }
  if (!value.isArray()) {
    throw FormatError(record, QStringLiteral("rounds"),
                      QStringLiteral("must be a list, not ") + jsonTypeName(value));
  }
  QList<QList<BracketSlotOut>> rounds;
  const QJsonArray stored = value.toArray();
  for (qsizetype i = 0; i < stored.size(); ++i) {
    // Indexes count from zero in the error path: the first position of the second round is
    // reported as "rounds[1][0]", and a second round that is not a list as "rounds[1]".
    const QString where = QStringLiteral("rounds[%1]").arg(i);
    if (!stored.at(i).isArray()) {
      throw FormatError(record, where,
                        QStringLiteral("must be a list, not ") + jsonTypeName(stored.at(i)));
    }
    const QJsonArray positions = stored.at(i).toArray();
    QList<BracketSlotOut> round;
    for (qsizetype j = 0; j < positions.size(); ++j) {
      const QString at = where + QStringLiteral("[%1]").arg(j);
      if (!positions.at(j).isObject()) {
        throw FormatError(
            record, at, QStringLiteral("must be an object, not ") + jsonTypeName(positions.at(j)));
      }
      // The position's own reader knows nothing of where it sits in the bracket, so its error is
      // caught here to add the place. Only FormatError is caught; other exceptions pass through
      // unchanged.
      try {
        round.append(BracketSlotOut::fromJson(positions.at(j).toObject()));
      } catch (const FormatError &inner) {
        throw FormatError(record, at, QStringLiteral("> ") + inner.message());
      }
    }
    // A round without positions is still appended, so an index in the result matches the index in
    // the JSON.
    rounds.append(round);
  }
  return rounds;
}

} // namespace

const RecordFields<GroupStandingRowOut> &GroupStandingRowOut::fields() {
  using R = GroupStandingRowOut;
  // The static local is built on the first call and lives until the program ends, so the returned
  // reference stays valid for callers. The last three keys name a type but no member: their values
  // do not reach the row, and two rows that differ only in "losses" compare equal.
  static const RecordFields<R> table("GroupStandingRowOut",
                                     {
                                         field::optional("pair_id", &R::pairId),
                                         field::optional("pair_label", &R::pairLabel),
                                         field::byDefault("played", &R::played),
                                         field::byDefault("wins", &R::wins),
                                         field::byDefault("sets_won", &R::setsWon),
                                         field::byDefault("sets_lost", &R::setsLost),
                                         field::byDefault("points", &R::points),
                                         field::byDefault("position", &R::position),
                                         field::byDefault("qualified", &R::qualified),
                                         field::checkOptional<int>("losses"),
                                         field::checkOptional<int>("games_won"),
                                         field::checkOptional<int>("games_lost"),
                                     });
  return table;
}

GroupStandingRowOut GroupStandingRowOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<GroupOut> &GroupOut::fields() {
  using R = GroupOut;
  // "standings" fills a list of GroupStandingRowOut, the same row type the league table uses, so a
  // change to that row's rules affects both. "window_ids" is converted by textsOf because the
  // member holds each id as text.
  static const RecordFields<R> table(
      "GroupOut", {
                      field::required("name", &R::name),
                      field::required("standings", &R::standings),
                      field::custom("window_ids", &R::windowIds, FieldKind::textList,
                                    tournament_fields::textsOf),
                  });
  return table;
}

GroupOut GroupOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<GroupsOut> &GroupsOut::fields() {
  using R = GroupsOut;
  // "tournament_id" and "qualifiers_per_group" have rules here but no member, so code holding a
  // GroupsOut cannot get them back from it.
  static const RecordFields<R> table(
      "GroupsOut",
      {
          field::required("groups", &R::groups),
          field::custom("warnings", &R::warnings, FieldKind::textList, tournament_fields::textsOf),
          field::checkRequired<QString>("tournament_id"),
          field::checkRequired<int>("qualifiers_per_group"),
      });
  return table;
}

GroupsOut GroupsOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<LeagueStandingsOut> &LeagueStandingsOut::fields() {
  using R = LeagueStandingsOut;
  // Unlike the groups and americano tables, this one stores "tournament_id" in the record, so it
  // also counts when two league tables are compared.
  static const RecordFields<R> table("LeagueStandingsOut",
                                     {
                                         field::required("tournament_id", &R::tournamentId),
                                         field::byDefault("rows", &R::rows),
                                     });
  return table;
}

LeagueStandingsOut LeagueStandingsOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<AmericanoStandingRow> &AmericanoStandingRow::fields() {
  using R = AmericanoStandingRow;
  // Rows here are keyed by player: "user_id" is required, whereas the pair id of a group row is
  // optional. No set counts are read, and the three keys at the end are not stored.
  static const RecordFields<R> table("AmericanoStandingRow",
                                     {
                                         field::required("user_id", &R::userId),
                                         field::optional("user_label", &R::userLabel),
                                         field::byDefault("played", &R::played),
                                         field::byDefault("wins", &R::wins),
                                         field::byDefault("points", &R::points),
                                         field::byDefault("position", &R::position),
                                         field::checkOptional<int>("losses"),
                                         field::checkOptional<int>("games_won"),
                                         field::checkOptional<int>("games_lost"),
                                     });
  return table;
}

AmericanoStandingRow AmericanoStandingRow::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<AmericanoStandingsOut> &AmericanoStandingsOut::fields() {
  using R = AmericanoStandingsOut;
  static const RecordFields<R> table("AmericanoStandingsOut",
                                     {
                                         field::byDefault("rows", &R::rows),
                                         field::checkRequired<QString>("tournament_id"),
                                     });
  return table;
}

AmericanoStandingsOut AmericanoStandingsOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

const RecordFields<BracketSlotOut> &BracketSlotOut::fields() {
  using R = BracketSlotOut;
  // "starts_at" and "ends_at" are left out on purpose: they are read by lenientTime in fromJson,
  // so a bad time does not cost the whole slot. Adding them here would put them under the table's
  // rules as well.
  static const RecordFields<R> table(
      "BracketSlotOut", {
                            field::optional("tournament_match_id", &R::tournamentMatchId),
                            field::required("round", &R::round),
                            field::required("match_order", &R::matchOrder),
                            field::optional("round_label", &R::roundLabel),
                            field::optional("pair_a_id", &R::pairAId),
                            field::optional("pair_b_id", &R::pairBId),
                            field::optional("pair_a_label", &R::pairALabel),
                            field::optional("pair_b_label", &R::pairBLabel),
                            field::optional("winner_pair_id", &R::winnerPairId),
                            field::byDefault("is_bye", &R::isBye),
                            field::optional("pair_a_number", &R::pairANumber),
                            field::optional("pair_b_number", &R::pairBNumber),
                            field::optional("court_name", &R::courtName),
                            field::checkOptional<QString>("match_id"),
                            field::checkOptional<QString>("status"),
                            field::checkOptional<QString>("court_id"),
                            field::checkOptional<QString>("booking_id"),
                        });
  return table;
}

// Reading a slot with fields().read alone would leave both times empty, so callers that need them
// must come through here. A slot whose "starts_at" is a number, for example, keeps its other
// values and simply has no start.
BracketSlotOut BracketSlotOut::fromJson(const QJsonObject &json) {
  BracketSlotOut slot = fields().read(json);
  slot.startsAt = lenientTime(json, "starts_at");
  slot.endsAt = lenientTime(json, "ends_at");
  return slot;
}

const RecordFields<BracketOut> &BracketOut::fields() {
  using R = BracketOut;
  // "rounds" has no rule here because its errors need the round and position in their path, which
  // roundsOf builds.
  static const RecordFields<R> table("BracketOut",
                                     {
                                         field::required("kind", &R::kind),
                                         field::required("total_rounds", &R::totalRounds),
                                         field::optional("draw_size", &R::drawSize),
                                         field::byDefault("published", &R::published),
                                         field::optional("third_place", &R::thirdPlace),
                                         field::checkRequired<QString>("tournament_id"),
                                     });
  return table;
}

// The table goes first, so if it throws, the rounds are not looked at. Without the second step the
// bracket would have its kind and size but an empty list of rounds.
BracketOut BracketOut::fromJson(const QJsonObject &json) {
  BracketOut bracket = fields().read(json);
  bracket.rounds = roundsOf(json);
  return bracket;
}

// Walks the rounds in order and, within a slot, takes pair A before pair B. With 1 against 2 and 4
// against 3 in the first round, then 1 against 4 in the next, the result is 1, 2, 4, 3: the later
// round adds nothing. A bracket without rounds gives an empty list.
QList<int> BracketOut::takenPairNumbers() const {
  QList<int> taken;
  const auto take = [&taken](const std::optional<QString> &pair, std::optional<int> number) {
    // A number counts only when the slot also has a pair id, so a numbered side with no pair
    // placed yet does not take its number. The tests are for presence, not value: a number of 0
    // would be kept. The contains check drops pairs that advance and so appear again in later
    // rounds.
    if (pair && number && !taken.contains(*number)) {
      taken.append(*number);
    }
  };
  for (const QList<BracketSlotOut> &round : rounds) {
    for (const BracketSlotOut &slot : round) {
      take(slot.pairAId, slot.pairANumber);
      take(slot.pairBId, slot.pairBNumber);
    }
  }
  return taken;
}

const RecordFields<TournamentStandingOut> &TournamentStandingOut::fields() {
  using R = TournamentStandingOut;
  // The tournament and club ids have rules but no member, so a placement in memory does not say
  // which tournament it belongs to; the caller has to keep that.
  static const RecordFields<R> table("TournamentStandingOut",
                                     {
                                         field::required("id", &R::id),
                                         field::required("pair_id", &R::pairId),
                                         field::required("placement", &R::placement),
                                         field::byDefault("points_awarded", &R::pointsAwarded),
                                         field::checkRequired<QString>("tournament_id"),
                                         field::checkRequired<QString>("club_id"),
                                     });
  return table;
}

TournamentStandingOut TournamentStandingOut::fromJson(const QJsonObject &json) {
  return fields().read(json);
}

/*
 * Translates between a tournament and the club's available players: the query that finds them, the
 * number to reach, and the update that applies a suggestion. candidatePatchChange() reads each key
 * of the patch with the tournament's current value as fallback, then writes the results over a
 * copy of the tournament.
 */
#include "screens/tournaments/registrations/candidate_patch.h"

#include "screens/tournaments/tournament_update_copy.h"

#include <QJsonValue>
#include <QTime>

namespace {

// Any JSON number counts and loses its fraction, so 4.7 becomes 4. A missing key, a null or a
// number sent as text keeps the current level.
int levelFrom(const QJsonObject &patch, const QString &key, int current) {
  const QJsonValue value = patch.value(key);
  return value.isDouble() ? int(value.toDouble()) : current;
}

// The day the text names, at its last minute in local time; none when it names no day.
std::optional<QDateTime> endOfNamedDay(const QJsonValue &value) {
  if (!value.isString()) {
    return std::nullopt;
  }
  const QString text = value.toString().trimmed();
  QDate day = QDate::fromString(text, Qt::ISODate);
  if (!day.isValid()) {
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
      return std::nullopt;
    }
    day = moment.toLocalTime().date();
  }
  return QDateTime(day, QTime(23, 59));
}

} // namespace

std::optional<CandidatesQuery> candidatesQueryFor(const TournamentOut &tournament) {
  if (!tournament.startsAt || !tournament.endsAt) {
    return std::nullopt;
  }
  return CandidatesQuery{.categoryMin = tournament.minCategoryLevel,
                         .categoryMax = tournament.maxCategoryLevel,
                         .gender = tournament.genderType,
                         .startDate = *tournament.startsAt,
                         .endDate = *tournament.endsAt};
}

// With a maximum of 6 pairs, an americano needs 6 players and any other kind 12. Without a maximum
// the targets are 8 and 16.
int candidatesTarget(const TournamentOut &tournament) {
  if (tournament.kind == u"americano") {
    return tournament.maxPairs.value_or(8);
  }
  return tournament.maxPairs ? *tournament.maxPairs * 2 : 16;
}

TournamentUpdateInput candidatePatchChange(const TournamentOut &tournament,
                                           const QJsonObject &patch) {
  const int minimum = levelFrom(patch, QStringLiteral("category_min"), tournament.minCategoryLevel);
  const int maximum = levelFrom(patch, QStringLiteral("category_max"), tournament.maxCategoryLevel);
  std::optional<QString> gender = tournament.genderType;
  // contains() tells a null, which clears the gender, from an absent key, which keeps it. A value
  // that is neither null nor text also keeps it.
  if (patch.contains(QStringLiteral("gender_type"))) {
    const QJsonValue value = patch.value(QStringLiteral("gender_type"));
    if (value.isNull()) {
      gender.reset();
    } else if (value.isString()) {
      gender = value.toString();
    }
  }
  std::optional<QDateTime> end = tournament.endsAt;
  if (const std::optional<QDateTime> named =
          endOfNamedDay(patch.value(QStringLiteral("end_date")))) {
    end = named;
  }
  // The copy comes first, so that the assignments below override it and not the other way round.
  TournamentUpdateInput change = tournamentUpdateCopy(tournament);
  // The mode follows from the merged levels: if both are 5 and the patch lowers only the minimum
  // to 4, "single" becomes "range".
  change.categoryMode = minimum == maximum ? QStringLiteral("single") : QStringLiteral("range");
  change.minCategoryLevel = minimum;
  change.maxCategoryLevel = maximum;
  // A tournament that used a sum of categories becomes one category or a range.
  change.categorySum.reset();
  change.genderType = gender;
  change.endsAt = end;
  return change;
}

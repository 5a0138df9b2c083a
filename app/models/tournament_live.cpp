/*
 * Decides from status first and dates second whether a tournament or match counts as current. A
 * running tournament gets a widened window, one still scheduled or open a strict one, and any
 * other status is not live. Matches go through the finished check first, so a result outweighs
 * their dates and an in_progress status.
 */
#include "models/tournament_live.h"

namespace {

constexpr qint64 marginSecs = 12 * 3600;
constexpr qint64 openEndedSecs = 48 * 3600;

bool matchFinished(const TournamentMatchOut &match) {
  if (match.status == QStringLiteral("confirmed") || match.status == QStringLiteral("cancelled"))
    return true;
  return match.hasResult();
}

// A running tournament's dates are a guide only: play often starts early or runs late.
bool inProgressLive(const TournamentOut &tournament, const QDateTime &now) {
  const auto &start = tournament.startsAt;
  const auto &end = tournament.endsAt;
  if (!start && !end)
    return true;
  // With only a start of Saturday 10:00 the window runs from Friday 22:00 to Monday 22:00 (48 + 12
  // hours after the start); with only an end it spans 12 hours either side.
  const QDateTime opening = (start ? *start : *end).addSecs(-marginSecs);
  const QDateTime closing = (end ? *end : start->addSecs(openEndedSecs)).addSecs(marginSecs);
  return opening <= now && now < closing;
}

// A tournament not yet marked as running counts only inside its own dates.
bool startedLive(const TournamentOut &tournament, const QDateTime &now) {
  if (!tournament.startsAt || !(*tournament.startsAt < now))
    return false;
  if (tournament.endsAt)
    return *tournament.endsAt > now;
  return tournament.startsAt->secsTo(now) < openEndedSecs;
}

} // namespace

bool isTournamentLive(const TournamentOut &tournament, const QDateTime &now) {
  if (tournament.status == QStringLiteral("in_progress"))
    return inProgressLive(tournament, now);
  if (tournament.status == QStringLiteral("scheduled") ||
      tournament.status == QStringLiteral("open"))
    return startedLive(tournament, now);
  return false;
}

bool isMatchOngoing(const TournamentMatchOut &match, const QDateTime &now) {
  if (matchFinished(match))
    return false;
  if (match.status == QStringLiteral("in_progress"))
    return true;
  if (!match.startsAt || !match.endsAt)
    return false;
  return *match.startsAt <= now && now < *match.endsAt;
}

bool isMatchUpcoming(const TournamentMatchOut &match, const QDateTime &now) {
  // A match can be neither ongoing nor upcoming: one without a result or an in_progress status,
  // once its start has passed and its end is missing or over.
  if (matchFinished(match) || isMatchOngoing(match, now))
    return false;
  if (!match.startsAt)
    return true;
  return *match.startsAt > now;
}

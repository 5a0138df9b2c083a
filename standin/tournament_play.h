#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// How the stand-in plays a tournament: the draw from its registrations (groups, league
// matchdays, americano rounds, an elimination bracket), results, tables computed with the
// tournament's own points, and the playoff after the groups. Pure functions over the stored
// JSON, so that the routes only load and store.
namespace tournament_play {

// A drawn tournament: its matches (without ids yet), its groups ({"name", "pair_ids",
// "window_ids"}) and, for an elimination, its draw ({"draw_size", "seeds", "round_offset",
// "prefix"}).
struct Draw {
  QList<QJsonObject> matches;
  QJsonArray groups;
  QJsonObject bracket;
};

// Pairs (or, for an americano, players) that take part: registered, in order of pair number
// and then of registration. Throws HttpError 409 when there are too few.
Draw drawTournament(const QJsonObject &tournament, const QList<QJsonObject> &registrations);

// The playoff after the groups: the first qualifiers of every group against the last ones of
// another. Throws HttpError 409 while a group match has no result.
Draw drawPlayoff(const QJsonObject &tournament, const QJsonArray &groups,
                 const QList<QJsonObject> &matches, const QList<QJsonObject> &registrations);

// The match with the result entered; throws HttpError 422 for sets that do not decide it.
QJsonObject withResult(QJsonObject match, const QJsonArray &sets, bool tiesAllowed);

// Puts the winner (and, from a semifinal, the loser into the third place) of a decided
// elimination match into the match it feeds. Returns the indexes of the matches changed.
QList<int> advance(QList<QJsonObject> &matches, const QJsonObject &decided);

// Whether the tournament has nothing left to play: every match has its result, and a groups
// tournament has played its playoff too.
bool playedOut(const QJsonObject &tournament, const QList<QJsonObject> &matches);

QJsonObject groupsAnswer(const QJsonObject &tournament, const QJsonArray &groups,
                         const QList<QJsonObject> &matches,
                         const QList<QJsonObject> &registrations);
QJsonObject leagueAnswer(const QJsonObject &tournament, const QList<QJsonObject> &matches,
                         const QList<QJsonObject> &registrations);
QJsonObject americanoAnswer(const QJsonObject &tournament, const QList<QJsonObject> &matches,
                            const QList<QJsonObject> &registrations);
QJsonObject bracketAnswer(const QJsonObject &tournament, const QJsonObject &bracket,
                          const QList<QJsonObject> &matches,
                          const QList<QJsonObject> &registrations);

// "A", "B" … "Z", "AA" …
QString groupLetter(int index);

} // namespace tournament_play

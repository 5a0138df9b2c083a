/*
 * Works out draws, results and standings from JSON matches and registrations, with no state of its
 * own: functions return new values, except advance, which edits the list it is given.
 * drawTournament makes the first matches, and for a tournament by groups drawPlayoff makes the
 * knockout once the groups are complete. withResult checks the sets of a match and names its
 * winner, and advance then seats the pairs that result sends on. The answer functions compute
 * their tables afresh from the matches. Phase, round and match_order hold it together, since
 * advance and bracketAnswer find matches by those three values.
 */
#include "tournament_play.h"

#include "standin_http.h"

#include <QHash>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace tournament_play {

namespace {

// One side of a match, as place writes it. An americano makes one up for a single match out of two
// players, with no number. The number stays a JSON value so that "none" can be told from 0.
struct Pair {
  QString id;
  QString label;
  QJsonValue number = QJsonValue::Null;
};

// Whole numbers of the settings: a number truncated, else the fallback.
int settingInt(const QJsonObject &object, const QString &key, int fallback) {
  // The comparison is negated so that NaN also falls back, and its bound keeps the conversion to
  // int in range. 4.9 gives 4, while "4" as text gives the fallback.
  const QJsonValue value = object.value(key);
  if (!value.isDouble() || !(std::abs(value.toDouble()) < 1e6))
    return fallback;
  return int(std::trunc(value.toDouble()));
}

QJsonObject settingsOf(const QJsonObject &tournament) {
  return tournament.value(u"settings"_s).toObject();
}

QString labelOf(const QJsonObject &registration) {
  const QString holder = registration.value(u"holder_label"_s).toString();
  const QString partner = registration.value(u"partner_label"_s).toString();
  return partner.isEmpty() ? holder : holder + u" / "_s + partner;
}

// Any other status leaves a registration out of draws and tables alike, since pairsOf and both
// americano functions ask here.
bool takesPart(const QJsonObject &registration) {
  return registration.value(u"status"_s).toString() == u"registered"_s;
}

// Registered pairs by pair number (those without one last), then by registration.
QList<Pair> pairsOf(const QList<QJsonObject> &registrations) {
  // The resulting order is the seeding: a pair's position decides its byes, its group and its
  // rivals, so a change here changes the draws made from pairs.
  QList<QJsonObject> registered;
  for (const QJsonObject &registration : registrations) {
    if (takesPart(registration) && registration.value(u"pair_id"_s).isString())
      registered.append(registration);
  }
  std::stable_sort(registered.begin(), registered.end(),
                   [](const QJsonObject &a, const QJsonObject &b) {
                     const QJsonValue x = a.value(u"pair_number"_s);
                     const QJsonValue y = b.value(u"pair_number"_s);
                     // Two pairs without a number both read as 0 below and compare equal, so the
                     // sort has to be stable for them to keep their order.
                     if (x.isDouble() != y.isDouble())
                       return x.isDouble();
                     return x.toDouble() < y.toDouble();
                   });
  QList<Pair> pairs;
  for (const QJsonObject &registration : registered) {
    pairs.append({registration.value(u"pair_id"_s).toString(), labelOf(registration),
                  registration.value(u"pair_number"_s)});
  }
  return pairs;
}

// Holds registered pairs only. Groups and brackets store ids that may outlive a registration, so
// callers have to cope with an id that isn't here.
QHash<QString, Pair> pairIndex(const QList<QJsonObject> &registrations) {
  QHash<QString, Pair> index;
  for (const Pair &pair : pairsOf(registrations))
    index.insert(pair.id, pair);
  return index;
}

// Every field exists from the start, with null for what isn't known yet: withResult looks for text
// in the pair ids and decided looks for an array in the sets. Rounds count from 1, and order
// counts from 0 within its round.
QJsonObject newMatch(const QString &label, int round, int order, const QString &phase) {
  return {{u"round"_s, round},
          {u"match_order"_s, order},
          {u"round_label"_s, label},
          {u"phase"_s, phase},
          {u"group"_s, QJsonValue::Null},
          {u"slot_id"_s, QJsonValue::Null},
          {u"pair_a_id"_s, QJsonValue::Null},
          {u"pair_b_id"_s, QJsonValue::Null},
          {u"pair_a_label"_s, QJsonValue::Null},
          {u"pair_b_label"_s, QJsonValue::Null},
          {u"pair_a_number"_s, QJsonValue::Null},
          {u"pair_b_number"_s, QJsonValue::Null},
          {u"winner_pair_id"_s, QJsonValue::Null},
          {u"sets"_s, QJsonValue::Null},
          {u"status"_s, u"scheduled"_s},
          {u"starts_at"_s, QJsonValue::Null},
          {u"ends_at"_s, QJsonValue::Null},
          {u"court_id"_s, QJsonValue::Null},
          {u"court_name"_s, QJsonValue::Null},
          {u"duration_minutes"_s, QJsonValue::Null},
          {u"played_at"_s, QJsonValue::Null}};
}

// Touches three fields of one side and leaves the other side and the result alone, so a knockout
// match can be filled in two steps, one for each match that feeds it.
void place(QJsonObject &match, const QString &side, const Pair &pair) {
  match.insert(u"pair_"_s + side + u"_id"_s, pair.id);
  match.insert(u"pair_"_s + side + u"_label"_s, pair.label);
  match.insert(u"pair_"_s + side + u"_number"_s, pair.number);
}

// Every pair against every other, by matchdays (the circle method); an odd count gives each
// pair one matchday of rest.
QList<QList<std::pair<int, int>>> roundRobin(int count) {
  // With 4 pairs the seats 0 1 2 3 give 0-3 and 1-2; then 0 3 1 2 gives 2-0 and 1-3; then 0 2 3 1
  // gives 0-1 and 2-3. That makes one matchday fewer than there are seats.
  QList<int> seats;
  for (int i = 0; i < count; ++i)
    seats.append(i);
  // -1 is an empty seat, and whoever faces it rests. With 3 pairs, pair 0 rests on the first day
  // while 1 plays 2.
  if (count % 2)
    seats.append(-1);
  const int size = int(seats.size());
  QList<QList<std::pair<int, int>>> days;
  for (int day = 0; day < size - 1; ++day) {
    QList<std::pair<int, int>> games;
    for (int i = 0; i < size / 2; ++i) {
      const int a = seats.at(i);
      const int b = seats.at(size - 1 - i);
      // Sides are exchanged every other day because pair 0 never leaves the first seat and would
      // otherwise be side a in all its matches.
      if (a >= 0 && b >= 0)
        games.append(day % 2 ? std::pair(b, a) : std::pair(a, b));
    }
    days.append(games);
    // Seat 0 stays put and the last one moves in behind it. This turn is what makes every couple
    // meet exactly once.
    seats.insert(1, seats.takeLast());
  }
  return days;
}

// The label receives day and match counted from 1, while match_order keeps k from 0. roundOffset
// moves the round but not the label: with 4 pairs and an offset of 3, the rounds are 4 to 6 and
// the labels start again at day 1.
QList<QJsonObject> roundRobinMatches(const QList<Pair> &pairs, const QString &phase,
                                     const std::function<QString(int day, int k)> &label,
                                     int roundOffset = 0, bool swapSides = false) {
  QList<QJsonObject> matches;
  const auto days = roundRobin(int(pairs.size()));
  for (int day = 0; day < days.size(); ++day) {
    for (int k = 0; k < days.at(day).size(); ++k) {
      QJsonObject match = newMatch(label(day + 1, k + 1), roundOffset + day + 1, k, phase);
      const auto [a, b] = days.at(day).at(k);
      place(match, u"a"_s, pairs.at(swapSides ? b : a));
      place(match, u"b"_s, pairs.at(swapSides ? a : b));
      matches.append(match);
    }
  }
  return matches;
}

// The smallest power of two that is not below n: 6 gives 8 and 8 stays 8.
int nextPowerOfTwo(int n) {
  int power = 1;
  while (power < n)
    power *= 2;
  return power;
}

// A knockout round by the matches it has in a full draw.
QString roundName(int matches) {
  switch (matches) {
  case 1:
    return u"Final"_s;
  case 2:
    return u"Semi"_s;
  case 4:
    return u"4tos"_s;
  case 8:
    return u"8vos"_s;
  case 16:
    return u"16vos"_s;
  default:
    // Larger rounds are named by the pairs in them, so 32 matches give "R64".
    return u"R"_s + QString::number(2 * matches);
  }
}

// Seed i meets seed size - 1 - i; the first positions are byes when the draw is not full, and
// their pairs go straight to the second round.
Draw elimination(const QList<Pair> &seeds, const QString &prefix, int roundOffset,
                 const QString &phase, bool thirdPlace) {
  Draw draw;
  // Never below 2, so there is at least one round. Six seeds make a draw of 8 with two byes.
  const int size = nextPowerOfTwo(std::max(2, int(seeds.size())));
  int round = roundOffset;
  for (int matches = size / 2; matches >= 1; matches /= 2) {
    ++round;
    for (int k = 0; k < matches; ++k) {
      const QString label = matches == 1
                                ? prefix + u"Final"_s
                                : prefix + roundName(matches) + u'-' + QString::number(k + 1);
      QJsonObject match = newMatch(label, round, k, phase);
      if (matches == size / 2) {
        const int b = size - 1 - k;
        // With 6 seeds in a draw of 8, positions 0 and 1 would meet seeds 7 and 6, who don't
        // exist, so no match is made; seed 2 meets 5 and seed 3 meets 4. Those two keep orders 2
        // and 3, because halving the order has to lead to the right match of the next round.
        if (b >= seeds.size())
          continue; // a bye: the pair is placed in the next round below
        place(match, u"a"_s, seeds.at(k));
        place(match, u"b"_s, seeds.at(b));
      }
      draw.matches.append(match);
    }
  }
  // After the loop, round is the final's. Order 1 and a phase of its own keep this match from
  // being taken for the final. With 3 seeds only one semifinal is played, which leaves a single
  // loser, hence the minimum of 4.
  if (thirdPlace && seeds.size() >= 4) {
    draw.matches.append(newMatch(prefix + u"3P"_s, round, 1, phase + u"-third"_s));
  }
  QJsonArray seedIds;
  for (const Pair &pair : seeds)
    seedIds.append(pair.id);
  // bracketAnswer needs this to rebuild the draw, because a bye leaves no match from which it
  // could be deduced.
  draw.bracket = {{u"draw_size"_s, size},
                  {u"seeds"_s, seedIds},
                  {u"round_offset"_s, roundOffset},
                  {u"phase"_s, phase}};
  // Byes go through at once.
  for (int k = 0; k < size / 2; ++k) {
    if (size - 1 - k < seeds.size())
      continue;
    // Seats the pair by the rule advance uses: match k / 2 of the second round, side a for an even
    // k and b for an odd one. With 6 seeds, seeds 0 and 1 fill both sides of the first semifinal.
    for (QJsonObject &next : draw.matches) {
      if (next.value(u"phase"_s).toString() == phase &&
          next.value(u"round"_s).toInt() == roundOffset + 2 &&
          next.value(u"match_order"_s).toInt() == k / 2)
        place(next, k % 2 ? u"b"_s : u"a"_s, seeds.at(k));
    }
  }
  return draw;
}

// Deals players and not pairs: registrations count if they have a user id, in the order given, and
// partners last one match. Those left over after filling groups of four sit the round out, so 10
// players make 2 matches and 2 rest.
Draw americano(const QJsonObject &tournament, const QList<QJsonObject> &registrations) {
  QList<QJsonObject> players;
  for (const QJsonObject &registration : registrations) {
    if (takesPart(registration) && registration.value(u"user_id"_s).isString())
      players.append(registration);
  }
  if (players.size() < 4)
    throw HttpError(409, u"Un americano necesita al menos 4 jugadores anotados"_s);
  const int rounds = std::clamp(settingInt(settingsOf(tournament), u"rounds"_s, 1), 1, 15);
  const int perRound = int(players.size()) / 4;
  Draw draw;
  for (int round = 1; round <= rounds; ++round) {
    // The first player stays, the others turn one seat per round.
    QList<QJsonObject> seats = players;
    // The seats are turned from the starting order each time, once less than the round number.
    // With 8 players, round 2 sits 0 7 1 2 3 4 5 6, so its first match is 0 and 2 against 7 and 1.
    for (int turn = 1; turn < round; ++turn)
      seats.insert(1, seats.takeLast());
    for (int k = 0; k < perRound; ++k) {
      const QList<QJsonObject> four = seats.mid(k * 4, 4);
      QJsonObject match = newMatch(u"R%1-P%2"_s.arg(round).arg(k + 1), round, k, u"americano"_s);
      const auto side = [&](const QString &name, const QJsonObject &x, const QJsonObject &y) {
        const QString a = x.value(u"user_id"_s).toString();
        const QString b = y.value(u"user_id"_s).toString();
        // The joined id lets winner_pair_id name the winning side as in any other match. The
        // separate ids are stored next to it because americanoAnswer credits each player.
        place(match, name,
              {a + u'+' + b,
               x.value(u"holder_label"_s).toString() + u" / "_s +
                   y.value(u"holder_label"_s).toString(),
               QJsonValue::Null});
        match.insert(u"players_"_s + name, QJsonArray{a, b});
      };
      side(u"a"_s, four.at(0), four.at(3));
      side(u"b"_s, four.at(1), four.at(2));
      draw.matches.append(match);
    }
  }
  return draw;
}

// Makes the group matches only; the knockout has to wait for their results and comes from
// drawPlayoff.
Draw groupStage(const QJsonObject &tournament, const QList<Pair> &pairs) {
  const QJsonObject settings = settingsOf(tournament);
  const int groupSize = std::max(2, settingInt(settings, u"group_size"_s, 4));
  int count = settingInt(settings, u"groups_count"_s, 0);
  // Without a usable groups_count the number comes from the group size: 16 pairs by 4 make 4
  // groups. 5 pairs by 2 make 3, which the limit below cuts to 2.
  if (count <= 0)
    count = std::max(1, int(std::ceil(double(pairs.size()) / groupSize)));
  // More groups than pairs would leave groups without anyone.
  count = std::min(count, int(pairs.size()) / 2 > 0 ? int(pairs.size()) / 2 : 1);
  QJsonArray windowIds;
  for (const QJsonValue window : settings.value(u"group_windows"_s).toArray())
    windowIds.append(window.toObject().value(u"id"_s));
  Draw draw;
  for (int g = 0; g < count; ++g) {
    QList<Pair> members;
    // Pairs are dealt out one by one, so with 4 groups the first gets positions 0, 4, 8 and 12.
    // This spreads the lowest pair numbers over the groups and keeps group sizes within one of
    // each other.
    for (int i = g; i < pairs.size(); i += count)
      members.append(pairs.at(i));
    const QString letter = groupLetter(g);
    QJsonArray ids;
    for (const Pair &pair : members)
      ids.append(pair.id);
    // Each group plays in one of the offered windows, in turn.
    QJsonArray windows;
    // With two windows, groups A and C get the first and B and D the second. Without windows the
    // list stays empty.
    if (!windowIds.isEmpty())
      windows.append(windowIds.at(g % windowIds.size()));
    draw.groups.append(
        QJsonObject{{u"name"_s, letter}, {u"pair_ids"_s, ids}, {u"window_ids"_s, windows}});
    for (QJsonObject match : roundRobinMatches(members, u"groups"_s, [&](int day, int k) {
           return u"G%1-F%2-P%3"_s.arg(letter).arg(day).arg(k);
         })) {
      // ofGroup finds the matches of a group by this letter, so it must equal the name stored in
      // the group.
      match.insert(u"group"_s, letter);
      draw.matches.append(match);
    }
  }
  return draw;
}

// A line of a table, for a pair or for an americano player. number only breaks ties and starts out
// huge, so that pairs without one come last.
struct Row {
  QString id;
  QString label;
  int number = 1 << 30;
  int played = 0;
  int wins = 0;
  int losses = 0;
  int setsWon = 0;
  int setsLost = 0;
  int gamesWon = 0;
  int gamesLost = 0;
  int points = 0;
};

// A match counts as played by its sets and not by its status, which no table looks at.
bool decided(const QJsonObject &match) {
  return match.value(u"sets"_s).isArray() && !match.value(u"sets"_s).toArray().isEmpty();
}

// Games and sets of one side of a played match.
struct Tally {
  int setsWon = 0;
  int setsLost = 0;
  int gamesWon = 0;
  int gamesLost = 0;
};
// Sets of 6-3, 4-6 and 10-7 give side a 20 games to 16 and two sets to one. A set with equal games
// adds to neither side's sets.
Tally tallyOf(const QJsonObject &match, bool sideA) {
  Tally tally;
  for (const QJsonValue set : match.value(u"sets"_s).toArray()) {
    const int mine = set.toObject().value(sideA ? u"a"_s : u"b"_s).toInt();
    const int theirs = set.toObject().value(sideA ? u"b"_s : u"a"_s).toInt();
    tally.gamesWon += mine;
    tally.gamesLost += theirs;
    tally.setsWon += mine > theirs;
    tally.setsLost += theirs > mine;
  }
  return tally;
}

// Points as the tournament counts them: per match won or lost, per game or per set.
int pointsFor(const QJsonObject &points, bool won, const Tally &tally) {
  // With one point per unit, a 6-3 6-4 win is worth 12 points by games and 2 by sets, and the
  // loser gets 7 and 0. Any other mode pays the win and loss values, 2 and 0 unless the settings
  // say otherwise.
  const QString mode = points.value(u"mode"_s).toString(u"match"_s);
  const int unit = settingInt(points, u"points_per_unit"_s, 1);
  if (mode == u"games"_s)
    return unit * tally.gamesWon;
  if (mode == u"sets"_s)
    return unit * tally.setsWon;
  return won ? settingInt(points, u"win"_s, 2) : settingInt(points, u"loss"_s, 0);
}

// Gives each pair a row, even before its first match, and adds up the played matches from both
// sides. The separate order list is needed because a QHash has no fixed order, and full ties would
// otherwise come out differently from one run to the next.
QList<Row> table(const QList<Pair> &pairs, const QList<QJsonObject> &matches,
                 const QJsonObject &points) {
  QHash<QString, Row> rows;
  QStringList order;
  for (const Pair &pair : pairs) {
    Row row{pair.id, pair.label};
    if (pair.number.isDouble())
      row.number = pair.number.toInt();
    rows.insert(pair.id, row);
    order.append(pair.id);
  }
  for (const QJsonObject &match : matches) {
    if (!decided(match))
      continue;
    const QString winner = match.value(u"winner_pair_id"_s).toString();
    for (const bool sideA : {true, false}) {
      const QString id = match.value(sideA ? u"pair_a_id"_s : u"pair_b_id"_s).toString();
      // A side whose pair isn't in the list is passed over, yet its rival still gets the match
      // counted.
      if (!rows.contains(id))
        continue;
      Row &row = rows[id];
      const Tally tally = tallyOf(match, sideA);
      const bool won = winner == id;
      ++row.played;
      row.wins += won;
      row.losses += !won;
      row.setsWon += tally.setsWon;
      row.setsLost += tally.setsLost;
      row.gamesWon += tally.gamesWon;
      row.gamesLost += tally.gamesLost;
      row.points += pointsFor(points, won, tally);
    }
  }
  QList<Row> sorted;
  for (const QString &id : order)
    sorted.append(rows.value(id));
  // Each criterion is looked at only when the ones before are equal. With the same points and
  // wins, sets of 4-1 go ahead of 4-2; the lower pair number decides last.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Row &a, const Row &b) {
    if (a.points != b.points)
      return a.points > b.points;
    if (a.wins != b.wins)
      return a.wins > b.wins;
    if (a.setsWon - a.setsLost != b.setsWon - b.setsLost)
      return a.setsWon - a.setsLost > b.setsWon - b.setsLost;
    if (a.gamesWon - a.gamesLost != b.gamesWon - b.gamesLost)
      return a.gamesWon - a.gamesLost > b.gamesWon - b.gamesLost;
    return a.number < b.number;
  });
  return sorted;
}

// The rows must come sorted, since position and qualified are read off the index. With qualifiers
// at 0 nobody is marked.
QJsonArray rowsJson(const QList<Row> &rows, int qualifiers) {
  QJsonArray list;
  for (int i = 0; i < rows.size(); ++i) {
    const Row &row = rows.at(i);
    list.append(QJsonObject{{u"pair_id"_s, row.id},
                            {u"pair_label"_s, row.label},
                            {u"played"_s, row.played},
                            {u"wins"_s, row.wins},
                            {u"losses"_s, row.losses},
                            {u"sets_won"_s, row.setsWon},
                            {u"sets_lost"_s, row.setsLost},
                            {u"games_won"_s, row.gamesWon},
                            {u"games_lost"_s, row.gamesLost},
                            {u"points"_s, row.points},
                            {u"position"_s, i + 1},
                            {u"qualified"_s, i < qualifiers}});
  }
  return list;
}

// A pair that is no longer registered keeps its row, with its id as the label, so its results
// don't vanish from the group.
QList<Pair> membersOf(const QJsonObject &group, const QHash<QString, Pair> &pairs) {
  QList<Pair> members;
  for (const QJsonValue id : group.value(u"pair_ids"_s).toArray()) {
    members.append(pairs.value(id.toString(), Pair{id.toString(), id.toString()}));
  }
  return members;
}

QList<QJsonObject> ofGroup(const QList<QJsonObject> &matches, const QString &name) {
  QList<QJsonObject> found;
  for (const QJsonObject &match : matches) {
    if (match.value(u"phase"_s).toString() == u"groups"_s &&
        match.value(u"group"_s).toString() == name)
      found.append(match);
  }
  return found;
}

// True for an empty list as well, so a group of one pair, which has no matches, doesn't hold up
// the playoff. playedOut rules out the empty case by itself.
bool allDecided(const QList<QJsonObject> &matches) {
  return std::all_of(matches.begin(), matches.end(), decided);
}

// drawPlayoff and groupsAnswer both take the number from here, so they agree on the default of 2
// and the minimum of 1.
int qualifiersPerGroup(const QJsonObject &tournament) {
  return std::max(1, settingInt(settingsOf(tournament), u"qualifiers_per_group"_s, 2));
}

} // namespace

// Counts like spreadsheet columns: 0 is A, 25 is Z, 26 is AA and 52 is BA. There is no digit for
// zero in this system, hence the - 1 at each step. The index must not be negative.
QString groupLetter(int index) {
  QString letters(QChar(u'A' + index % 26));
  while (index / 26 != 0) {
    index = index / 26 - 1;
    letters.prepend(QChar(u'A' + index % 26));
  }
  return letters;
}

// The americano goes first because it has its own minimum and works from user ids, while the check
// on pairs below looks at pair ids. A kind that no branch names ends up as an elimination.
Draw drawTournament(const QJsonObject &tournament, const QList<QJsonObject> &registrations) {
  const QString kind = tournament.value(u"kind"_s).toString();
  if (kind == u"americano"_s)
    return americano(tournament, registrations);
  const QList<Pair> pairs = pairsOf(registrations);
  if (pairs.size() < 2)
    throw HttpError(409, u"Hacen falta al menos 2 parejas anotadas para armar el cuadro"_s);
  if (kind == u"groups_playoff"_s)
    return groupStage(tournament, pairs);
  const bool league = kind == u"league"_s;
  // A round_robin format of another kind is drawn like a league with a single leg, as only a
  // league reads the home_away mode.
  if (league || tournament.value(u"format"_s).toString() == u"round_robin"_s) {
    Draw draw;
    const auto matchday = [](int day, int k) { return u"Fecha%1-P%2"_s.arg(day).arg(k); };
    draw.matches = roundRobinMatches(pairs, u"league"_s, matchday);
    if (league && settingsOf(tournament).value(u"mode"_s).toString() == u"home_away"_s) {
      // The return leg starts where the first ends: 4 pairs play rounds 1 to 3 and then 4 to 6
      // with sides exchanged, the first return match being labelled "V-Fecha1-P1".
      const int firstLeg = int(roundRobin(int(pairs.size())).size());
      draw.matches += roundRobinMatches(
          pairs, u"league"_s, [&](int day, int k) { return u"V-"_s + matchday(day, k); }, firstLeg,
          true);
    }
    return draw;
  }
  return elimination(pairs, QString(), 0, u"elimination"_s,
                     settingsOf(tournament).value(u"third_place"_s).toBool());
}

// Needs drawn groups with all their results and no playoff yet, and answers 409 otherwise. The
// returned draw holds only the knockout matches, without the group matches it was given.
Draw drawPlayoff(const QJsonObject &tournament, const QJsonArray &groups,
                 const QList<QJsonObject> &matches, const QList<QJsonObject> &registrations) {
  if (groups.isEmpty())
    throw HttpError(409, u"El torneo todavía no tiene zonas armadas"_s);
  for (const QJsonObject &match : matches) {
    if (match.value(u"phase"_s).toString() == u"playoff"_s)
      throw HttpError(409, u"Los playoffs ya están armados"_s);
  }
  const QHash<QString, Pair> pairs = pairIndex(registrations);
  const QJsonObject points = settingsOf(tournament).value(u"points"_s).toObject();
  const int qualifiers = qualifiersPerGroup(tournament);
  // All firsts, then all seconds…, so that seed i meets seed n - 1 - i of another group.
  QList<QList<Row>> tables;
  int matchdays = 0;
  for (const QJsonValue group : groups) {
    const QString name = group.toObject().value(u"name"_s).toString();
    const QList<QJsonObject> played = ofGroup(matches, name);
    if (!allDecided(played))
      throw HttpError(409, u"Faltan resultados de la zona %1"_s.arg(name));
    // The longest group sets the offset, so that playoff rounds never share a number with a
    // matchday. After groups of four, with 3 matchdays, the playoff begins at round 4.
    for (const QJsonObject &match : played)
      matchdays = std::max(matchdays, match.value(u"round"_s).toInt());
    tables.append(table(membersOf(group.toObject(), pairs), played, points));
  }
  // A group goes through with no more pairs than it has, and a lone pair, who played nobody,
  // goes nowhere: the agenda plans the same playoff.
  QList<Pair> seeds;
  // With groups A to D and 2 qualifiers the seeds are A1 B1 C1 D1 A2 B2 C2 D2, so A1 meets D2 and
  // D1 meets A2.
  for (int place = 0; place < qualifiers; ++place) {
    for (const QList<Row> &rows : tables) {
      if (rows.size() >= 2 && place < rows.size())
        seeds.append(pairs.value(rows.at(place).id, Pair{rows.at(place).id, rows.at(place).label}));
    }
  }
  const bool thirdPlace =
      settingsOf(tournament).value(u"playoff"_s).toObject().value(u"third_place"_s).toBool();
  return elimination(seeds, u"PO-"_s, matchdays, u"playoff"_s, thirdPlace);
}

// Works on its own copy of the match, so an error leaves the caller's as it was. The returned
// match still has to be stored and passed to advance.
QJsonObject withResult(QJsonObject match, const QJsonArray &sets, bool tiesAllowed) {
  if (!match.value(u"pair_a_id"_s).isString() || !match.value(u"pair_b_id"_s).isString())
    throw HttpError(409, u"El partido todavía no tiene las dos parejas"_s);
  if (sets.isEmpty())
    throw HttpError(422, u"Cargá al menos un set"_s);
  for (const QJsonValue set : sets) {
    const QJsonObject games = set.toObject();
    for (const QString &side : {u"a"_s, u"b"_s}) {
      const QJsonValue value = games.value(side);
      // Games must be whole numbers from 0 to 99. A missing side isn't a number and fails here
      // too.
      if (!set.isObject() || !value.isDouble() ||
          value.toDouble() != std::trunc(value.toDouble()) || value.toDouble() < 0 ||
          value.toDouble() > 99)
        throw HttpError(422,
                        u"Cada set lleva los games de las dos parejas: {\"a\": 6, \"b\": 4}"_s);
    }
  }
  // The sets go in before the count because tallyOf reads them from the match.
  match.insert(u"sets"_s, sets);
  const Tally a = tallyOf(match, true);
  // An americano is decided by games, everything else by sets.
  const bool byGames = match.value(u"phase"_s).toString() == u"americano"_s;
  const int mine = byGames ? a.gamesWon : a.setsWon;
  const int theirs = byGames ? a.gamesLost : a.setsLost;
  if (mine == theirs && !tiesAllowed)
    throw HttpError(422, u"El resultado no define un ganador"_s);
  // Sets of 6-4 and 4-6 are one each: an error above when ties aren't allowed, and a null winner
  // here when they are. In an americano the same score is 10 games each, also a tie.
  match.insert(u"winner_pair_id"_s, mine == theirs  ? QJsonValue(QJsonValue::Null)
                                    : mine > theirs ? match.value(u"pair_a_id"_s)
                                                    : match.value(u"pair_b_id"_s));
  match.insert(u"status"_s, u"confirmed"_s);
  return match;
}

// Seats the winner in the next round and, after a semifinal, the loser in the match for third
// place. It returns the positions it changed in the list, so the caller knows which matches to
// save. The final finds no next match and changes nothing, and phases outside the knockout return
// at once.
QList<int> advance(QList<QJsonObject> &matches, const QJsonObject &decidedMatch) {
  QList<int> changed;
  const QString phase = decidedMatch.value(u"phase"_s).toString();
  if (phase != u"elimination"_s && phase != u"playoff"_s)
    return changed;
  const int round = decidedMatch.value(u"round"_s).toInt();
  const int order = decidedMatch.value(u"match_order"_s).toInt();
  const QString winner = decidedMatch.value(u"winner_pair_id"_s).toString();
  const bool aWon = winner == decidedMatch.value(u"pair_a_id"_s).toString();
  // True gives the winner's side and false the loser's: when a won, true matches aWon and picks a,
  // while false picks b.
  const auto sideOf = [&](bool winnerSide) {
    const QString side = winnerSide == aWon ? u"a"_s : u"b"_s;
    return Pair{decidedMatch.value(u"pair_"_s + side + u"_id"_s).toString(),
                decidedMatch.value(u"pair_"_s + side + u"_label"_s).toString(),
                decidedMatch.value(u"pair_"_s + side + u"_number"_s)};
  };
  // The match for third place carries the final's round, so the semifinals are one before it.
  // Without such a match this stays 0, which is no round's number.
  int semifinalRound = 0;
  for (const QJsonObject &match : matches) {
    if (match.value(u"phase"_s).toString() == phase + u"-third"_s)
      semifinalRound = match.value(u"round"_s).toInt() - 1;
  }
  for (int i = 0; i < matches.size(); ++i) {
    QJsonObject &match = matches[i];
    const QString matchPhase = match.value(u"phase"_s).toString();
    // Matches 2k and 2k + 1 feed match k of the next round, so quarterfinals 2 and 3 lead to
    // semifinal 1.
    const bool next = matchPhase == phase && match.value(u"round"_s).toInt() == round + 1 &&
                      match.value(u"match_order"_s).toInt() == order / 2;
    const bool third = matchPhase == phase + u"-third"_s && round == semifinalRound;
    if (next || third) {
      // An even order takes side a and an odd one side b, so the two feeding matches never claim
      // the same seat. A repeated call with a changed result writes over that seat again.
      place(match, order % 2 ? u"b"_s : u"a"_s, sideOf(next));
      changed.append(i);
    }
  }
  return changed;
}

// A tournament without matches isn't over. One by groups also needs a playoff match, or it would
// look finished in the pause between the last group result and the playoff draw.
bool playedOut(const QJsonObject &tournament, const QList<QJsonObject> &matches) {
  if (matches.isEmpty() || !allDecided(matches))
    return false;
  if (tournament.value(u"kind"_s).toString() != u"groups_playoff"_s)
    return true;
  return std::any_of(matches.begin(), matches.end(), [](const QJsonObject &match) {
    return match.value(u"phase"_s).toString() == u"playoff"_s;
  });
}

// Shows the standings of each group at any moment, with the table drawPlayoff uses for seeding, so
// the positions on view are those that decide the seeds.
QJsonObject groupsAnswer(const QJsonObject &tournament, const QJsonArray &groups,
                         const QList<QJsonObject> &matches,
                         const QList<QJsonObject> &registrations) {
  const QHash<QString, Pair> pairs = pairIndex(registrations);
  const QJsonObject points = settingsOf(tournament).value(u"points"_s).toObject();
  const int qualifiers = qualifiersPerGroup(tournament);
  QJsonArray answer;
  for (const QJsonValue stored : groups) {
    const QJsonObject group = stored.toObject();
    const QString name = group.value(u"name"_s).toString();
    const QList<QJsonObject> played = ofGroup(matches, name);
    // Nobody is through before the group has played every match.
    const int through = allDecided(played) ? qualifiers : 0;
    answer.append(QJsonObject{
        {u"name"_s, name},
        {u"window_ids"_s, group.value(u"window_ids"_s)},
        {u"standings"_s, rowsJson(table(membersOf(group, pairs), played, points), through)}});
  }
  QJsonArray warnings;
  if (groups.isEmpty())
    warnings.append(u"El torneo todavía no tiene zonas armadas"_s);
  for (const QJsonValue stored : groups) {
    if (stored.toObject().value(u"pair_ids"_s).toArray().size() < 2)
      warnings.append(u"La zona %1 tiene menos de 2 parejas"_s.arg(
          stored.toObject().value(u"name"_s).toString()));
  }
  return {{u"tournament_id"_s, tournament.value(u"id"_s)},
          {u"qualifiers_per_group"_s, qualifiers},
          {u"groups"_s, answer},
          {u"warnings"_s, warnings}};
}

// Starts from all registered pairs, so those yet to play appear with zeros. The 0 passed on means
// that nobody qualifies for anything in a league.
QJsonObject leagueAnswer(const QJsonObject &tournament, const QList<QJsonObject> &matches,
                         const QList<QJsonObject> &registrations) {
  QList<QJsonObject> league;
  for (const QJsonObject &match : matches) {
    if (match.value(u"phase"_s).toString() == u"league"_s)
      league.append(match);
  }
  const QJsonObject points = settingsOf(tournament).value(u"points"_s).toObject();
  return {{u"tournament_id"_s, tournament.value(u"id"_s)},
          {u"rows"_s, rowsJson(table(pairsOf(registrations), league, points), 0)}};
}

// Credits the players one by one, since partners change from round to round; table can't serve
// because it counts by pair.
QJsonObject americanoAnswer(const QJsonObject &tournament, const QList<QJsonObject> &matches,
                            const QList<QJsonObject> &registrations) {
  const int perGame = std::max(1, settingInt(settingsOf(tournament), u"points_per_game"_s, 1));
  QList<Row> rows;
  QHash<QString, int> at;
  for (const QJsonObject &registration : registrations) {
    const QString user = registration.value(u"user_id"_s).toString();
    // Only the first registration of a user makes a row; a second would split or repeat their
    // results.
    if (takesPart(registration) && !user.isEmpty() && !at.contains(user)) {
      at.insert(user, int(rows.size()));
      rows.append(Row{user, registration.value(u"holder_label"_s).toString()});
    }
  }
  for (const QJsonObject &match : matches) {
    if (match.value(u"phase"_s).toString() != u"americano"_s || !decided(match))
      continue;
    for (const bool sideA : {true, false}) {
      const Tally tally = tallyOf(match, sideA);
      const QString pair = match.value(sideA ? u"pair_a_id"_s : u"pair_b_id"_s).toString();
      // Both sides of this comparison are the joined id of two players, not the id of either one.
      const bool won = match.value(u"winner_pair_id"_s).toString() == pair;
      for (const QJsonValue user : match.value(sideA ? u"players_a"_s : u"players_b"_s).toArray()) {
        if (!at.contains(user.toString()))
          continue;
        Row &row = rows[at.value(user.toString())];
        ++row.played;
        row.wins += won;
        row.losses += !won;
        row.gamesWon += tally.gamesWon;
        row.gamesLost += tally.gamesLost;
        // Each player earns the games of their side: after a 6-2 at one point per game, the
        // winners add 6 each and the losers 2 each.
        row.points += perGame * tally.gamesWon;
      }
    }
  }
  // Sorting must come after the counting, because at holds positions in the unsorted list. Full
  // ties stay in registration order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
    if (a.points != b.points)
      return a.points > b.points;
    return a.gamesWon - a.gamesLost > b.gamesWon - b.gamesLost;
  });
  QJsonArray list;
  for (int i = 0; i < rows.size(); ++i) {
    const Row &row = rows.at(i);
    list.append(QJsonObject{{u"user_id"_s, row.id},
                            {u"user_label"_s, row.label},
                            {u"played"_s, row.played},
                            {u"wins"_s, row.wins},
                            {u"losses"_s, row.losses},
                            {u"games_won"_s, row.gamesWon},
                            {u"games_lost"_s, row.gamesLost},
                            {u"points"_s, row.points},
                            {u"position"_s, i + 1}});
  }
  return {{u"tournament_id"_s, tournament.value(u"id"_s)}, {u"rows"_s, list}};
}

// Rebuilds the whole draw from the stored bracket, looking up the match of each position. A draw
// of 8 gives rounds of 4, 2 and 1 positions, whether or not a match exists for each.
QJsonObject bracketAnswer(const QJsonObject &tournament, const QJsonObject &bracket,
                          const QList<QJsonObject> &matches,
                          const QList<QJsonObject> &registrations) {
  const int size = std::max(2, bracket.value(u"draw_size"_s).toInt(2));
  const int offset = bracket.value(u"round_offset"_s).toInt();
  const QString phase = bracket.value(u"phase"_s).toString(u"elimination"_s);
  const QJsonArray seeds = bracket.value(u"seeds"_s).toArray();
  const QHash<QString, Pair> pairs = pairIndex(registrations);
  // Copies a chosen set of fields, so anything else stored in a match, such as its sets, stays out
  // of the answer.
  const auto slotOf = [&](const QJsonObject &match) {
    QJsonObject slot;
    for (const QString &key :
         {u"round"_s, u"match_order"_s, u"round_label"_s, u"pair_a_id"_s, u"pair_b_id"_s,
          u"pair_a_label"_s, u"pair_b_label"_s, u"pair_a_number"_s, u"pair_b_number"_s,
          u"winner_pair_id"_s, u"starts_at"_s, u"ends_at"_s, u"court_id"_s, u"court_name"_s,
          u"status"_s})
      slot.insert(key, match.value(key));
    slot.insert(u"tournament_match_id"_s, match.value(u"id"_s));
    slot.insert(u"match_id"_s, match.value(u"id"_s));
    slot.insert(u"is_bye"_s, false);
    return slot;
  };
  QJsonArray rounds;
  QJsonValue thirdPlace = QJsonValue::Null;
  int round = offset;
  // Without seeds there are no rounds, and the answer goes out as not published, with a null draw
  // size.
  for (int count = size / 2; count >= 1 && !seeds.isEmpty(); count /= 2) {
    ++round;
    QJsonArray positions;
    for (int k = 0; k < count; ++k) {
      // The round includes the offset, so a playoff after 3 matchdays looks for its first matches
      // in round 4.
      const auto found = std::find_if(matches.begin(), matches.end(), [&](const QJsonObject &m) {
        return m.value(u"phase"_s).toString() == phase && m.value(u"round"_s).toInt() == round &&
               m.value(u"match_order"_s).toInt() == k;
      });
      if (found != matches.end()) {
        positions.append(slotOf(*found));
        continue;
      }
      // A later position without a match gets only its round and order, which keeps the grid
      // complete.
      if (round != offset + 1) {
        positions.append(QJsonObject{{u"round"_s, round}, {u"match_order"_s, k}});
        continue;
      }
      // Only a first-round bye has no match.
      const Pair pair = pairs.value(seeds.at(k).toString());
      // Position k of the first round belongs to seed k, who is shown as the winner already. In a
      // draw of 8 with 6 seeds these are positions 0 and 1.
      positions.append(QJsonObject{{u"tournament_match_id"_s, QJsonValue::Null},
                                   {u"round"_s, round},
                                   {u"match_order"_s, k},
                                   {u"round_label"_s, QJsonValue::Null},
                                   {u"pair_a_id"_s, seeds.at(k)},
                                   {u"pair_a_label"_s, pair.label},
                                   {u"pair_a_number"_s, pair.number},
                                   {u"pair_b_id"_s, QJsonValue::Null},
                                   {u"winner_pair_id"_s, seeds.at(k)},
                                   {u"is_bye"_s, true}});
    }
    rounds.append(positions);
  }
  for (const QJsonObject &match : matches) {
    if (match.value(u"phase"_s).toString() == phase + u"-third"_s)
      thirdPlace = slotOf(match);
  }
  return {{u"tournament_id"_s, tournament.value(u"id"_s)},
          {u"kind"_s, phase == u"playoff"_s ? u"playoff"_s : u"single_elimination"_s},
          {u"total_rounds"_s, rounds.size()},
          {u"draw_size"_s, seeds.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(size)},
          {u"published"_s, !seeds.isEmpty()},
          {u"rounds"_s, rounds},
          {u"third_place"_s, thirdPlace}};
}

} // namespace tournament_play

/*
 * Works out the list of matches a tournament will need before any of them exists, from the number
 * of entrants, the kind, the format and loosely typed JSON settings. generateMatchSlots picks one
 * planner by kind, then by format; each planner returns its slots in placing order with a label, a
 * round number and a phase key. The planners share the helpers that read settings, name rounds and
 * size the draw, and nothing is stored between calls.
 */
#include "models/match_slots.h"

#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// A whole number of the settings: a number truncated; anything else read as decimal text; the
// default where that fails.
int settingInt(const std::optional<QJsonObject> &settings, const QString &key, int fallback) {
  const QJsonValue value = settings ? settings->value(key) : QJsonValue();
  if (value.isDouble()) {
    const double number = std::trunc(value.toDouble());
    return std::abs(number) < 1e9 ? int(number) : fallback;
  }
  QString text;
  if (value.isString()) {
    text = value.toString();
  } else if (value.isBool()) {
    text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  }
  bool ok = false;
  const int parsed = text.toInt(&ok, 10);
  return ok ? parsed : fallback;
}

QJsonObject playoffOf(const std::optional<QJsonObject> &settings) {
  if (!settings) {
    return {};
  }
  const QJsonValue playoff = settings->value(QStringLiteral("playoff"));
  return playoff.isObject() ? playoff.toObject() : QJsonObject();
}

// The flag sits at the top level for single elimination but inside "playoff" for groups. Only a
// JSON true counts, not a text or a 1.
bool hasThirdPlace(const QString &kind, const std::optional<QJsonObject> &settings) {
  if (!settings) {
    return false;
  }
  if (kind == u"single_elimination") {
    const QJsonValue third = settings->value(QStringLiteral("third_place"));
    return third.isBool() && third.toBool();
  }
  if (kind == u"groups_playoff") {
    const QJsonValue third = playoffOf(settings).value(QStringLiteral("third_place"));
    return third.isBool() && third.toBool();
  }
  return false;
}

QList<MatchSlot> americanoSlots(int players, int rounds) {
  QList<MatchSlot> planned;
  // Four players make a match, and the remainder sits out: 10 players give 2 matches a round.
  const int perRound = players / 4;
  if (perRound < 1 || rounds < 1) {
    return planned;
  }
  for (int r = 1; r <= rounds; ++r) {
    for (int k = 1; k <= perRound; ++k) {
      planned << MatchSlot{QStringLiteral("R%1-P%2").arg(r).arg(k), r,
                           QStringLiteral("ronda:%1").arg(r), std::nullopt};
    }
  }
  return planned;
}

// Every pair meets every other once: an odd number of pairs needs one matchday more, with one
// pair resting each time.
int matchdaysOf(int pairs) {
  return pairs % 2 == 0 ? pairs - 1 : pairs;
}

// Gives pairs * (pairs - 1) / 2 matches: 5 pairs play 5 matchdays of 2 matches, 10 in all.
QList<MatchSlot> roundRobinSlots(int pairs) {
  QList<MatchSlot> planned;
  for (int r = 1; r <= matchdaysOf(pairs); ++r) {
    for (int k = 1; k <= pairs / 2; ++k) {
      planned << MatchSlot{QStringLiteral("Fecha%1-P%2").arg(r).arg(k), r,
                           QStringLiteral("fecha:%1").arg(r), std::nullopt};
    }
  }
  return planned;
}

QList<MatchSlot> leagueSlots(int pairs, const std::optional<QJsonObject> &settings) {
  QList<MatchSlot> planned = roundRobinSlots(pairs);
  const QString mode =
      settings ? settings->value(QStringLiteral("mode")).toString(QStringLiteral("single"))
               : QStringLiteral("single");
  if (mode != u"home_away" || planned.isEmpty()) {
    return planned;
  }
  const int firstLeg = planned.last().round;
  // Taken before the loop because the list grows inside it; testing the live size would never end.
  const qsizetype count = planned.size();
  for (qsizetype i = 0; i < count; ++i) {
    const MatchSlot &match = planned.at(i);
    const int round = match.round + firstLeg;
    // The return match keeps the first leg's label behind "V-" while round and phase move on: with
    // 4 pairs, "Fecha1-P1" returns as "V-Fecha1-P1" in round 4, "fecha:4". The slot is complete
    // before the append, which may move the list and leave match dangling.
    planned << MatchSlot{QStringLiteral("V-") + match.label, round,
                         QStringLiteral("fecha:%1").arg(round), std::nullopt};
  }
  return planned;
}

QList<MatchSlot> groupsPlayoffSlots(int pairs, const std::optional<QJsonObject> &settings) {
  QList<MatchSlot> planned;
  if (pairs < 2) {
    return planned;
  }
  const int groupSize = settingInt(settings, QStringLiteral("group_size"), 4);
  int groups = 0;
  const QJsonValue count =
      settings ? settings->value(QStringLiteral("groups_count")) : QJsonValue();
  // A usable groups_count wins over group_size. Otherwise the division rounds up with groups of at
  // least 2: 10 pairs in groups of 4 give 3 groups, of 4, 3 and 3 pairs.
  if (count.isDouble() && std::trunc(count.toDouble()) > 0 && count.toDouble() < 1e6) {
    groups = int(std::trunc(count.toDouble()));
  } else {
    groups = std::max(1, (pairs + std::max(2, groupSize) - 1) / std::max(2, groupSize));
  }
  const int perGroup = settingInt(settings, QStringLiteral("qualifiers_per_group"), 2);
  int matchdays = 0;
  // Only the pairs a group really has can go through: a group of three sends at most three,
  // and a group without matches sends nobody.
  int qualifiers = 0;
  for (int g = 0; g < groups; ++g) {
    // Dealt round the groups: the first ones take the extra pairs.
    const int size = pairs / groups + (g < pairs % groups ? 1 : 0);
    if (size < 2) {
      continue;
    }
    qualifiers += std::clamp(perGroup, 0, size);
    const QString letters = groupLetter(g);
    matchdays = std::max(matchdays, matchdaysOf(size));
    for (int f = 1; f <= matchdaysOf(size); ++f) {
      for (int k = 1; k <= size / 2; ++k) {
        // Slots are listed group by group, and the matchday doubles as the round number, so groups
        // share rounds and the list is not sorted by round.
        planned << MatchSlot{QStringLiteral("G%1-F%2-P%3").arg(letters).arg(f).arg(k), f,
                             QStringLiteral("grupos:f%1").arg(f), letters};
      }
    }
  }
  if (qualifiers < 2) {
    return planned;
  }
  int draw = nextPowerOfTwo(std::max(2, qualifiers));
  const QJsonValue drawSize = playoffOf(settings).value(QStringLiteral("draw_size"));
  // The setting can only enlarge the draw. The extra opening rounds are all byes, so they add no
  // match and use no round number.
  if (drawSize.isDouble() && std::trunc(drawSize.toDouble()) > draw && drawSize.toDouble() < 1e6) {
    draw = nextPowerOfTwo(int(std::trunc(drawSize.toDouble())));
  }
  int alive = qualifiers;
  int round = matchdays + 1;
  int lastRound = round;
  int semifinals = 0;
  for (int m = draw / 2; m >= 1; m /= 2) {
    // Only as many matches are played as it takes to bring the field down to m. With 6 qualifiers
    // in a draw of 8, m = 4 gives 2 matches, m = 2 gives 2 and m = 1 gives the final: 5 in all,
    // one fewer than the qualifiers.
    const int matches = std::min(m, std::max(0, alive - m));
    const QString name = knockoutRoundName(m);
    for (int k = 1; k <= matches; ++k) {
      planned << MatchSlot{m == 1 ? QStringLiteral("PO-Final")
                                  : QStringLiteral("PO-%1-%2").arg(name).arg(k),
                           round, QStringLiteral("po:") + name, std::nullopt};
    }
    if (m == 2) {
      semifinals = matches;
    }
    if (matches > 0) {
      lastRound = round;
      ++round;
    }
    alive -= matches;
  }
  // A match for third place needs two semifinal losers.
  if (hasThirdPlace(QStringLiteral("groups_playoff"), settings) && semifinals == 2) {
    planned << MatchSlot{QStringLiteral("PO-3P"), lastRound, QStringLiteral("po:Final"),
                         std::nullopt};
  }
  return planned;
}

// Lays out the full draw, then drops as many matches from the front as there are byes. With 6
// pairs the draw is 8 and 7 matches lose 2, leaving "4tos-3", "4tos-4", both semifinals and the
// final; labels keep their place in the full draw, and rounds start at 0.
QList<MatchSlot> eliminationSlots(int pairs) {
  const int draw = nextPowerOfTwo(pairs);
  QList<MatchSlot> full;
  int round = 0;
  for (int m = draw / 2; m >= 1; m /= 2, ++round) {
    const QString name = knockoutRoundName(m);
    for (int k = 1; k <= m; ++k) {
      full << MatchSlot{m == 1 ? QStringLiteral("Final") : QStringLiteral("%1-%2").arg(name).arg(k),
                        round, QStringLiteral("po:") + name, std::nullopt};
    }
  }
  // The byes take the first matches of the first round.
  return full.mid(std::max<qsizetype>(0, full.size() - (pairs - 1)));
}

} // namespace

QString groupLetter(int index) {
  index = std::max(0, index);
  QString letters(QChar(u'A' + index % 26));
  while (index / 26 != 0) {
    // There is no letter for zero, so each carry is lowered by one: 26 becomes 0 and gives "AA",
    // 701 gives "ZZ". A negative index is treated as 0.
    index = index / 26 - 1;
    letters.prepend(QChar(u'A' + index % 26));
  }
  return letters;
}

int nextPowerOfTwo(int n) {
  int power = 1;
  // The cap stops the doubling at 2^29, well before an int overflows; a larger n gets that cap.
  while (power < n && power < (1 << 29)) {
    power *= 2;
  }
  return power;
}

QString knockoutRoundName(int matches) {
  switch (matches) {
  case 1:
    return QStringLiteral("Final");
  case 2:
    return QStringLiteral("Semi");
  case 4:
    return QStringLiteral("4tos");
  case 8:
    return QStringLiteral("8vos");
  case 16:
    return QStringLiteral("16vos");
  default:
    return QStringLiteral("R%1").arg(2 * qint64(matches));
  }
}

// Kind is looked at before format, which matters only for the remaining kinds; whatever matches
// neither is planned as elimination. Fewer than 2 entrants give an empty list.
QList<MatchSlot> generateMatchSlots(const QString &format, int entrants, const QString &kind,
                                    const std::optional<QJsonObject> &settings) {
  if (entrants < 2) {
    return {};
  }
  if (kind == u"americano") {
    const int rounds = std::clamp(settingInt(settings, QStringLiteral("rounds"), 1), 1, 20);
    return americanoSlots(entrants, rounds);
  }
  if (kind == u"groups_playoff") {
    return groupsPlayoffSlots(entrants, settings);
  }
  if (kind == u"league") {
    return leagueSlots(entrants, settings);
  }
  if (format == u"round_robin") {
    return roundRobinSlots(entrants);
  }
  QList<MatchSlot> planned = eliminationSlots(entrants);
  // Below 4 entrants there are not two semifinal losers. The final is last in the list at this
  // point, so its round can be copied.
  if (hasThirdPlace(kind, settings) && entrants >= 4 && !planned.isEmpty()) {
    planned << MatchSlot{QStringLiteral("3P"), planned.last().round, QStringLiteral("po:Final"),
                         std::nullopt};
  }
  return planned;
}

// A set maximum is returned without looking at the registrations. Otherwise an entry counts if its
// status is "registered" and it has a non-empty id, and the set merges repeated ids.
int expectedEntrants(const TournamentOut &tournament,
                     const QList<TournamentRegistrationOut> &registrations) {
  if (tournament.maxPairs) {
    return *tournament.maxPairs;
  }
  const bool players = tournament.kind == u"americano";
  QSet<QString> distinct;
  for (const TournamentRegistrationOut &registration : registrations) {
    if (registration.status != u"registered") {
      continue;
    }
    const std::optional<QString> &id = players ? registration.userId : registration.pairId;
    if (id && !id->isEmpty()) {
      distinct.insert(*id);
    }
  }
  return int(distinct.size());
}

int fewestEntrants(const QString &kind) {
  // The 4 agrees with americanoSlots, which plans nothing for fewer players.
  return kind == u"americano" ? 4 : 2;
}

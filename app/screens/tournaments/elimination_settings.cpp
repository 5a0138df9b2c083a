/*
 * Converts the settings map of the two elimination kinds to plain structs and back. read() starts
 * from a default-made struct and replaces a field only when the map has a usable value, so the
 * defaults live in the struct declarations. toJson() writes the fields out again, leaving out the
 * per-round formats when there are none. An editor changes the struct between the two calls.
 */
#include "screens/tournaments/elimination_settings.h"

#include "screens/tournaments/settings_values.h"
#include "screens/tournaments/tiebreakers.h"

#include <QJsonArray>

#include <algorithm>

namespace {

using namespace settings_values;

// An empty set of round formats leaves the key out altogether instead of writing an empty object.
void putRoundSets(QJsonObject &into, const QJsonObject &roundSets) {
  if (!roundSets.isEmpty()) {
    into.insert(QStringLiteral("round_sets"), roundSets);
  }
}

} // namespace

// Made once on the first call and kept for the whole run, so the returned reference stays valid.
const QStringList &SingleElimSettings::keys() {
  static const QStringList list{QStringLiteral("draw_size"),    QStringLiteral("third_place"),
                                QStringLiteral("golden_point"), QStringLiteral("seeding"),
                                QStringLiteral("sets"),         QStringLiteral("round_sets"),
                                QStringLiteral("byes_auto")};
  return list;
}

SingleElimSettings SingleElimSettings::read(const QJsonObject &settings) {
  SingleElimSettings read;
  // Whole numbers are taken as they come, without a range check: a stored 12 stays 12, and a
  // missing size gives 16.
  read.drawSize = integer(settings, QStringLiteral("draw_size")).value_or(read.drawSize);
  read.thirdPlace = flag(settings, QStringLiteral("third_place")).value_or(read.thirdPlace);
  read.goldenPoint = flag(settings, QStringLiteral("golden_point")).value_or(read.goldenPoint);
  const QString seeding = text(settings, QStringLiteral("seeding")).value_or(QString());
  // Only these two replace the default, so a missing or misspelt seeding leaves "ranking" and is
  // written back as such.
  if (seeding == QStringLiteral("random") || seeding == QStringLiteral("manual")) {
    read.seeding = seeding;
  }
  read.sets = object(settings, QStringLiteral("sets")).value_or(QJsonObject());
  read.roundSets = object(settings, QStringLiteral("round_sets")).value_or(QJsonObject());
  return read;
}

QJsonObject SingleElimSettings::toJson() const {
  QJsonObject written{{QStringLiteral("draw_size"), drawSize},
                      {QStringLiteral("third_place"), thirdPlace},
                      {QStringLiteral("golden_point"), goldenPoint},
                      {QStringLiteral("seeding"), seeding},
                      {QStringLiteral("sets"), sets}};
  putRoundSets(written, roundSets);
  return written;
}

const QStringList &GroupsPlayoffSettings::keys() {
  static const QStringList list{
      QStringLiteral("group_size"),           QStringLiteral("groups_count"),
      QStringLiteral("qualifiers_per_group"), QStringLiteral("points"),
      QStringLiteral("tiebreakers"),          QStringLiteral("golden_point"),
      QStringLiteral("group_sets"),           QStringLiteral("playoff"),
      QStringLiteral("group_windows")};
  return list;
}

GroupsPlayoffSettings GroupsPlayoffSettings::read(const QJsonObject &settings) {
  GroupsPlayoffSettings read;
  // Must be read before the qualifiers, which are capped by it.
  read.groupSize = integer(settings, QStringLiteral("group_size")).value_or(read.groupSize);
  read.groupsCount = integer(settings, QStringLiteral("groups_count")).value_or(read.groupsCount);
  // The cap covers the default too: a group size of 3 with 5 qualifiers reads as 3, and a group
  // size of 1 with no qualifiers stored reads as 1.
  read.qualifiers =
      std::min(integer(settings, QStringLiteral("qualifiers_per_group")).value_or(read.qualifiers),
               read.groupSize);
  read.points = object(settings, QStringLiteral("points")).value_or(QJsonObject());
  read.tiebreakers = texts(settings, QStringLiteral("tiebreakers")).value_or(allTiebreakers());
  read.goldenPoint = flag(settings, QStringLiteral("golden_point")).value_or(read.goldenPoint);
  // Groups without a stored format get best of 1, while the playoff format below stays an empty
  // object when missing.
  read.groupSets = object(settings, QStringLiteral("group_sets"))
                       .value_or(QJsonObject{{QStringLiteral("best_of"), 1}});
  // Draw size, third place and both playoff formats come from the nested object; the same keys at
  // the top level are not looked at. Without a "playoff" object, the draw is 8 with no third
  // place.
  const QJsonObject playoff = object(settings, QStringLiteral("playoff")).value_or(QJsonObject());
  read.drawSize = integer(playoff, QStringLiteral("draw_size")).value_or(read.drawSize);
  read.thirdPlace = flag(playoff, QStringLiteral("third_place")).value_or(read.thirdPlace);
  read.playoffSets = object(playoff, QStringLiteral("sets")).value_or(QJsonObject());
  read.roundSets = object(playoff, QStringLiteral("round_sets")).value_or(QJsonObject());
  return read;
}

// Sub-objects go out as they are held, so keys inside them that no field here knows survive the
// round trip; unknown keys of the playoff object itself do not.
QJsonObject GroupsPlayoffSettings::toJson() const {
  QJsonObject playoff{{QStringLiteral("draw_size"), drawSize},
                      {QStringLiteral("third_place"), thirdPlace},
                      {QStringLiteral("sets"), playoffSets}};
  putRoundSets(playoff, roundSets);
  return {{QStringLiteral("group_size"), groupSize},
          {QStringLiteral("groups_count"), groupsCount},
          {QStringLiteral("qualifiers_per_group"), qualifiers},
          {QStringLiteral("points"), points},
          {QStringLiteral("tiebreakers"), QJsonArray::fromStringList(tiebreakers)},
          {QStringLiteral("golden_point"), goldenPoint},
          {QStringLiteral("group_sets"), groupSets},
          {QStringLiteral("playoff"), playoff}};
}

// Change the size through here, since a direct write to groupSize would skip the cap. Lowering is
// not undone: with 3 qualifiers, going from 4 to 2 and back to 4 leaves 2.
void GroupsPlayoffSettings::setGroupSize(int size) {
  groupSize = size;
  qualifiers = std::min(qualifiers, groupSize);
}

QString seedingHelper(const QString &seeding) {
  if (seeding == QStringLiteral("random")) {
    return QStringLiteral("Sorteo aleatorio sin sembrar. Lo más usado en torneos sociales.");
  }
  if (seeding == QStringLiteral("manual")) {
    return QStringLiteral("El organizador decide manualmente cada cruce del cuadro.");
  }
  // Reached by "ranking" and by unknown texts, which matches how read() treats them.
  return QStringLiteral("Los cabezas de serie quedan separados en el cuadro según su ranking de "
                        "categoría. Estándar APA.");
}

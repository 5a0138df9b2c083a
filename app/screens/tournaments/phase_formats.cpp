/*
 * Keeps a map from phase name to sets format beside the ordered phase names of the draw. Edits go
 * straight to the map, and roundSets filters it by the current names when the formats are read
 * out.
 */
#include "screens/tournaments/phase_formats.h"

#include "screens/tournaments/sets_config.h"
#include "screens/tournaments/tournament_phases.h"

PhaseFormats::PhaseFormats(int drawSize, bool thirdPlace, const QJsonObject &roundSets)
    : phases_(playoffPhaseNames(drawSize, thirdPlace)), formats_(roundSets) {
}

void PhaseFormats::switchOn(const QString &phase, const QJsonObject &generalSets) {
  formats_.insert(phase, generalSets.isEmpty() ? SetsConfig::bestOfThreePhase().startingJson()
                                               : generalSets);
}

void PhaseFormats::switchOff(const QString &phase) {
  formats_.remove(phase);
}

void PhaseFormats::replace(const QString &phase, const QJsonObject &sets) {
  formats_.insert(phase, sets);
}

bool PhaseFormats::setDraw(int drawSize, bool thirdPlace) {
  phases_ = playoffPhaseNames(drawSize, thirdPlace);
  bool removed = false;
  // keys() returns a list of its own, so removing entries does not disturb the loop.
  for (const QString &phase : formats_.keys()) {
    if (!phases_.contains(phase)) {
      formats_.remove(phase);
      removed = true;
    }
  }
  return removed;
}

QJsonObject PhaseFormats::roundSets() const {
  QJsonObject current;
  for (const QString &phase : phases_) {
    // Formats given to the constructor for phases outside the draw stay in the map until setDraw,
    // so they are skipped here.
    if (formats_.contains(phase)) {
      current.insert(phase, formats_.value(phase));
    }
  }
  return current;
}

/*
 * Turns the time windows chosen for the groups into limits for each pending group match.
 * hasFranjas decides whether there is anything to do. buildFranjaConstraints then indexes the
 * windows by id, gathers the hours each pair cannot play, writes one summary line per group and
 * joins each match label to its group, windows and pairs. When the groups cannot be used it
 * returns a notice in place of constraints.
 */
#include "screens/tournaments/agenda/franja_constraints.h"

#include "screens/tournaments/group_windows.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Pair id → window id → the clock hours the pair cannot play in it.
using ExcludedHours = QHash<QString, QHash<QString, QSet<int>>>;

// Registrations of the same pair add to one set per window. A window with no excluded hours gets
// no entry, which hoursOf reads as no exclusion.
ExcludedHours excludedHoursOf(const QList<TournamentRegistrationOut> &registrations) {
  ExcludedHours excluded;
  for (const TournamentRegistrationOut &registration : registrations) {
    if (!registration.pairId) {
      continue;
    }
    for (const QString &windowId : registration.groupWindowIds()) {
      const QList<int> hours = registration.excludedHoursFor(windowId);
      if (!hours.isEmpty()) {
        QSet<int> &set = excluded[*registration.pairId][windowId];
        for (const int hour : hours) {
          set.insert(hour);
        }
      }
    }
  }
  return excluded;
}

QString windowSummary(const GroupWindow &window) {
  return group_windows::windowLabel(
      QJsonObject{{QStringLiteral("date"), window.date.date().toString(Qt::ISODate)},
                  {QStringLiteral("start"), window.start},
                  {QStringLiteral("end"), window.end}});
}

// The pointer leads into the given list, so it holds only while that list lives unchanged; null
// when no match fits.
const TournamentMatchOut *matchOf(const QList<TournamentMatchOut> &matches, const QString &group,
                                  int round, int order) {
  for (const TournamentMatchOut &match : matches) {
    if (match.group == group && match.round == round && match.matchOrder == order) {
      return &match;
    }
  }
  return nullptr;
}

QSet<int> hoursOf(const ExcludedHours &excluded, const std::optional<QString> &pairId,
                  const QString &windowId) {
  // An undecided pair, or one with no entry, yields an empty set, because QHash::value falls back
  // to a default.
  return pairId ? excluded.value(*pairId).value(windowId) : QSet<int>();
}

} // namespace

bool hasFranjas(const TournamentOut &tournament) {
  return tournament.kind == u"groups_playoff" &&
         !GroupWindow::listFromSettings(tournament.settings).isEmpty();
}

FranjaSetup buildFranjaConstraints(const TournamentOut &tournament, const QList<MatchSlot> &pending,
                                   const FranjaSources &sources) {
  if (!hasFranjas(tournament)) {
    return {};
  }
  // Tested before the missing groups, so a failed read asks for a retry and not for building the
  // groups.
  if (sources.groupsFailed) {
    return {std::nullopt,
            QStringLiteral("No se pudieron cargar los grupos, así que el autogenerado no puede "
                           "aplicar las franjas horarias de los jugadores. Cerrá y reintentá en "
                           "un momento."),
            {}};
  }
  if (!sources.groups || sources.groups->groups.isEmpty()) {
    return {std::nullopt,
            QStringLiteral("Este torneo tiene franjas horarias elegidas por los jugadores, pero "
                           "los grupos todavía no están armados. Armalos desde el detalle del "
                           "torneo (\"Armar grupos\") para que el autogenerado las respete."),
            {}};
  }
  QHash<QString, GroupWindow> windows;
  for (const GroupWindow &window : GroupWindow::listFromSettings(tournament.settings)) {
    // The first window with a given id wins; later duplicates are dropped.
    if (!windows.contains(window.id)) {
      windows.insert(window.id, window);
    }
  }
  const ExcludedHours excluded = excludedHoursOf(sources.registrations);
  FranjaSetup setup;
  // Engaged before any match is looked at, so a run that finds no group match still returns an
  // empty map and not nullopt.
  setup.constraints.emplace();
  for (const GroupOut &group : sources.groups->groups) {
    QStringList texts;
    for (const QString &id : group.windowIds) {
      if (windows.contains(id)) {
        texts << windowSummary(windows.value(id));
      }
    }
    if (!texts.isEmpty()) {
      setup.summaries << QStringLiteral("Grupo ") + group.name + QStringLiteral(" → ") +
                             texts.join(QStringLiteral(" o "));
    }
  }
  // Group letters, round and position: "GB-F2-P3" gives "B", 2 and 3. Labels of any other shape
  // get no constraint.
  static const QRegularExpression groupLabel(QStringLiteral("^G([A-Z]+)-F(\\d+)-P(\\d+)$"));
  for (const MatchSlot &match : pending) {
    const QRegularExpressionMatch parts = groupLabel.match(match.label);
    if (!parts.hasMatch()) {
      continue;
    }
    const QString letters = parts.captured(1);
    const auto group = std::find_if(sources.groups->groups.begin(), sources.groups->groups.end(),
                                    [&](const GroupOut &g) { return g.name == letters; });
    if (group == sources.groups->groups.end()) {
      continue;
    }
    // The label counts positions from 1 and matchOrder from 0, so P3 looks for order 2.
    const TournamentMatchOut *played =
        matchOf(sources.matches, letters, parts.captured(2).toInt(), parts.captured(3).toInt() - 1);
    FranjaConstraint constraint;
    for (const QString &id : group->windowIds) {
      if (!windows.contains(id)) {
        continue;
      }
      const GroupWindow &window = windows[id];
      QSet<int> hours;
      if (played) {
        // The union of both pairs' hours: if one cannot play at 18 and the other at 20, both hours
        // are excluded. Without a match record the window still applies, with no hours taken out.
        hours = hoursOf(excluded, played->pairAId, id) + hoursOf(excluded, played->pairBId, id);
      }
      constraint.intervals << FranjaInterval{window.date.date(),
                                             GroupWindow::minutesOf(window.start),
                                             GroupWindow::minutesOf(window.end), hours};
    }
    // A match whose group has no known window stays out of the map, as an entry without intervals
    // would say nothing.
    if (!constraint.intervals.isEmpty()) {
      setup.constraints->insert(match.label, constraint);
    }
  }
  return setup;
}

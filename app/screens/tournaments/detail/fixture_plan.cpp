/*
 * Works out what a tournament's fixture shows before it has matches, as plain data without
 * widgets. Round labels are turned into titles, and fixtureGroups uses those titles as keys to
 * gather the court slots. fixtureStage separately counts the registered entrants and combines the
 * counts with kind, status and settings to decide which action is offered. The remaining functions
 * format a pair and a time range for display.
 */
#include "screens/tournaments/detail/fixture_plan.h"

#include "models/round_labels.h"
#include "screens/tournaments/detail/tournament_status.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// A fixture groups both semifinals under one title, and names the round of 64 too.
QString stageName(const QString &word) {
  // The caller's pattern ignores case but captures the text as written, so "Semi" has to be
  // lowered before it is compared.
  const QString lower = word.toLower();
  if (lower == u"semi") {
    return QStringLiteral("Semifinales");
  }
  if (lower == u"32vos") {
    return QStringLiteral("Treintaidosavos");
  }
  return roundDisplayName(lower);
}

} // namespace

// Tries the known label shapes from top to bottom and returns at the first match. Labels that
// yield the same text end up in one group, so a change of wording here also changes the grouping.
QString fixtureGroupTitle(const QString &label) {
  const QString t = label.trimmed();
  const QString l = t.toLower();
  // The third place is settled first because the stage pattern further down has no "3p"; "PO-3P"
  // would otherwise come out unchanged.
  if (l == u"3p" || l.startsWith(u"3p-") || l == u"po-3p") {
    return QStringLiteral("3er puesto");
  }
  static const QRegularExpression group(QStringLiteral("^G([A-Z]+)-F(\\d+)-P\\d+$"),
                                        QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch found = group.match(t); found.hasMatch()) {
    return QStringLiteral("Grupo ") + found.captured(1) + QStringLiteral(" · Fecha ") +
           found.captured(2);
  }
  // The "V-" prefix keeps these labels from matching the plain matchday pattern, which is anchored
  // at the start. Without this case "V-Fecha1-P4" would reach the end and become "V-Fecha1".
  static const QRegularExpression returnLeg(QStringLiteral("^V-[Ff]echa\\s*(\\d+)"));
  if (const QRegularExpressionMatch found = returnLeg.match(t); found.hasMatch()) {
    return QStringLiteral("Fecha ") + found.captured(1) + QStringLiteral(" · vuelta");
  }
  static const QRegularExpression matchday(QStringLiteral("^[Ff]echa\\s*(\\d+)"));
  if (const QRegularExpressionMatch found = matchday.match(t); found.hasMatch()) {
    return QStringLiteral("Fecha ") + found.captured(1);
  }
  static const QRegularExpression round(QStringLiteral("^R(\\d+)-P\\d+$"),
                                        QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch found = round.match(t); found.hasMatch()) {
    return QStringLiteral("Ronda ") + found.captured(1);
  }
  // "PO-Semi-2" loses its first three characters, "Semi-2" matches with "Semi" captured, and the
  // prefix is put back in words. The number is not captured, so "PO-Semi-1" gets the same title.
  const bool playoff = l.startsWith(u"po-");
  const QString rest = playoff ? t.mid(3) : t;
  static const QRegularExpression stage(
      QStringLiteral("^(final|semi|4tos|8vos|16vos|32vos)(?:-\\d+)?$"),
      QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch found = stage.match(rest); found.hasMatch()) {
    return (playoff ? QStringLiteral("Playoff · ") : QString()) + stageName(found.captured(1));
  }
  // Any other label keeps its own wording minus the pair suffix: "Zona Norte - P3" becomes "Zona
  // Norte", and a label without such a suffix is just trimmed.
  static const QRegularExpression pairPart(QStringLiteral("\\s*-\\s*[Pp]\\d+$"));
  QString plain = t;
  plain.remove(pairPart);
  return plain.trimmed();
}

QString FixtureGroup::countLabel() const {
  return QString::number(courtSlots.size()) +
         (courtSlots.size() == 1 ? QStringLiteral(" partido") : QStringLiteral(" partidos"));
}

// Filters, sorts, then groups in one pass. The sort comes before the grouping because a group is
// created when its first slot is met, which fixes the order of the groups.
QList<FixtureGroup> fixtureGroups(const QList<TournamentSlotOut> &courtSlots) {
  QList<TournamentSlotOut> labelled;
  std::copy_if(courtSlots.begin(), courtSlots.end(), std::back_inserter(labelled),
               [](const TournamentSlotOut &slot) {
                 // A missing label and an empty one are both dropped here, which is what lets the
                 // loop below dereference the label without a check.
                 return !slot.tournamentRoundLabel.value_or(QString()).isEmpty();
               });
  // Stable, so slots that start at the same time keep the order they came in.
  std::stable_sort(labelled.begin(), labelled.end(),
                   [](const TournamentSlotOut &a, const TournamentSlotOut &b) {
                     return a.startsAt < b.startsAt;
                   });
  QList<FixtureGroup> groups;
  for (const TournamentSlotOut &slot : labelled) {
    const QString title = fixtureGroupTitle(*slot.tournamentRoundLabel);
    // Searches all groups so far, not just the last one, since slots of different rounds can
    // interleave in time.
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const FixtureGroup &group) {
      return group.title == title;
    });
    if (found == groups.end()) {
      groups.append(FixtureGroup{.title = title, .courtSlots = {slot}});
    } else {
      found->courtSlots.append(slot);
    }
  }
  return groups;
}

FixtureStage fixtureStage(const TournamentOut &tournament,
                          const QList<TournamentRegistrationOut> &registrations) {
  FixtureStage stage;
  // A set, so two registrations with the same pairId count as one pair. If both also have a
  // userId, they add two players.
  QSet<QString> pairs;
  for (const TournamentRegistrationOut &registration : registrations) {
    if (registration.status != u"registered") {
      continue;
    }
    if (registration.userId) {
      ++stage.registeredPlayers;
    }
    if (registration.pairId) {
      pairs.insert(*registration.pairId);
    }
  }
  stage.registeredPairs = int(pairs.size());
  stage.regroup = tournament.status == u"scheduled";
  stage.hasWindows = !GroupWindow::listFromSettings(tournament.settings).isEmpty();
  const bool drawnByTheService = tournament.kind == u"league" || tournament.kind == u"super_n" ||
                                 tournament.kind == u"single_elimination";
  // An americano is measured in players and the drawn kinds in pairs: three players are too few
  // for the first, two pairs are enough for a league. A scheduled tournament is not offered this
  // step.
  stage.generateMatches = !stage.regroup && !isTournamentClosed(tournament.status) &&
                          ((tournament.kind == u"americano" && stage.registeredPlayers >= 4) ||
                           (drawnByTheService && stage.registeredPairs >= 2));
  // Absent settings are read as an empty object, so a missing "bracket" key gives undefined rather
  // than an error.
  const QJsonValue bracket =
      tournament.settings.value_or(QJsonObject()).value(QStringLiteral("bracket"));
  // In a scheduled tournament the groups can be rebuilt only while the settings hold no bracket,
  // whether the key is missing or null.
  stage.buildGroups = tournament.kind == u"groups_playoff" && stage.registeredPairs >= 2 &&
                      !isTournamentClosed(tournament.status) &&
                      tournament.status != u"in_progress" &&
                      (!stage.regroup || bracket.isUndefined() || bracket.isNull());
  return stage;
}

// An empty label counts as none: number 3 with label "" gives "Pareja 3".
QString fixturePairText(const std::optional<int> &number, const std::optional<QString> &label) {
  if (label && !label->isEmpty()) {
    return *label;
  }
  if (number) {
    return QStringLiteral("Pareja ") + QString::number(*number);
  }
  return QStringLiteral("Por definir");
}

// The date is taken from the start alone, so a slot from 23:00 to 00:30 shows only the day it
// begins.
QString fixtureTimeText(const QDateTime &startsAt, const QDateTime &endsAt) {
  const QDateTime start = startsAt.toLocalTime();
  return start.toString(QStringLiteral("dd/MM HH:mm")) + QLatin1Char('-') +
         endsAt.toLocalTime().toString(QStringLiteral("HH:mm"));
}

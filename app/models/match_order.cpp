/*
 * Checks a knockout schedule by breaking it into dependencies, each one a match start that must
 * wait for an earlier end plus a rest, and turns the result into Spanish text for the staff.
 * verifyMatchOrder walks the bracket and hands each pair of times to compare, which does the
 * counting and records the issues in one OrderVerifyOutcome. The text functions read that outcome
 * or a single OrderIssue and change nothing, so they can be called in any order once the check has
 * run.
 */
#include "models/match_order.h"

#include "core/format/date_format.h"
#include "models/round_labels.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <optional>

namespace {

struct Timed {
  QString label;
  std::optional<QDateTime> at;
};

// Each call raises either unevaluated or checked, and a checked one ends as ok or as one issue, so
// checked equals ok plus the number of issues. With an end at 10:00 and 30 minutes of rest, a
// start at 10:30 is ok, 10:15 is a rest issue and 09:50 an order issue; a start at exactly 10:00
// counts as rest. An issue is recorded only when the earliest start is after the real one, which
// keeps shortBySeconds above 0.
void compare(OrderVerifyOutcome &outcome, const Timed &later, const Timed &earlier,
             qint64 restSeconds) {
  if (!later.at || !earlier.at || !later.at->isValid() || !earlier.at->isValid()) {
    ++outcome.unevaluated;
    return;
  }
  ++outcome.checked;
  const QDateTime earliest = earlier.at->addSecs(restSeconds);
  if (earliest <= *later.at) {
    ++outcome.ok;
    return;
  }
  outcome.issues << OrderIssue{.kind = *earlier.at > *later.at ? OrderIssueKind::order
                                                               : OrderIssueKind::rest,
                               .label = later.label,
                               .startsAt = later.at->toLocalTime(),
                               .feederLabel = earlier.label,
                               .feederEndsAt = earlier.at->toLocalTime(),
                               .earliestStart = earliest.toLocalTime()};
}

Timed startOf(const BracketSlotOut &slot) {
  return {friendlyRoundLabel(slot.roundLabel), slot.startsAt};
}

Timed endOf(const BracketSlotOut &slot) {
  return {friendlyRoundLabel(slot.roundLabel), slot.endsAt};
}

// The latest end of a group match; none while no group match has one.
std::optional<QDateTime> groupStageEnd(const QList<TournamentMatchOut> &matches) {
  std::optional<QDateTime> end;
  for (const TournamentMatchOut &match : matches) {
    // Group matches still without a valid end are passed over, so the result covers only the ends
    // known so far.
    if (match.group && match.endsAt && match.endsAt->isValid() && (!end || *match.endsAt > *end)) {
      end = match.endsAt;
    }
  }
  return end;
}

// A count of zero leaves its part out, separator included; with no issues the text is empty, so
// callers test allGood first.
QString countsText(const OrderVerifyOutcome &outcome, const QString &separator) {
  QStringList parts;
  if (const qsizetype n = outcome.orderIssues().size()) {
    parts << QStringLiteral("%1 de orden").arg(n);
  }
  if (const qsizetype m = outcome.restIssues().size()) {
    parts << QStringLiteral("%1 de descanso").arg(m);
  }
  return parts.join(separator);
}

QString cardDate(const QDateTime &when) {
  return formatDate(when, QStringLiteral("EEE dd/MM HH:mm"));
}

QString quoted(const QString &text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QList<OrderIssue> OrderVerifyOutcome::orderIssues() const {
  QList<OrderIssue> found;
  for (const OrderIssue &issue : issues) {
    if (issue.kind == OrderIssueKind::order) {
      found << issue;
    }
  }
  return found;
}

QList<OrderIssue> OrderVerifyOutcome::restIssues() const {
  QList<OrderIssue> found;
  for (const OrderIssue &issue : issues) {
    if (issue.kind == OrderIssueKind::rest) {
      found << issue;
    }
  }
  return found;
}

// verifyMatchOrder does not ask this itself and would walk a bracket of another kind too, so the
// caller has to decide beforehand.
bool isOrderChecked(const QString &kind) {
  return kind == u"single_elimination" || kind == u"groups_playoff";
}

OrderVerifyOutcome verifyMatchOrder(const BracketOut &bracket,
                                    const QList<TournamentMatchOut> &matches, int restMinutes) {
  OrderVerifyOutcome outcome;
  // Widened to 64 bits before multiplying, so the seconds cannot overflow an int. The minutes are
  // taken as given; heldRestMinutes is what limits them.
  const qint64 rest = qint64(restMinutes) * 60;
  // Keyed by round number and place in the round, so a feeder is found without relying on the
  // order of slots inside the lists.
  QHash<QPair<int, int>, BracketSlotOut> byPlace;
  for (const QList<BracketSlotOut> &round : bracket.rounds) {
    for (const BracketSlotOut &slot : round) {
      byPlace.insert({slot.round, slot.matchOrder}, slot);
    }
  }
  // Goes from the last round back, so issues near the final are listed first. The list at index 0
  // is left out because its matches have no feeders in the bracket.
  for (qsizetype r = bracket.rounds.size() - 1; r >= 1; --r) {
    for (const BracketSlotOut &slot : bracket.rounds.at(r)) {
      // Places count from 0: match 1 of round 2 is fed by matches 2 and 3 of round 1. A bye or an
      // absent feeder is no dependency, so it does not count as unevaluated either.
      for (const int order : {2 * slot.matchOrder, 2 * slot.matchOrder + 1}) {
        const auto feeder = byPlace.constFind({slot.round - 1, order});
        if (feeder != byPlace.cend() && !feeder->isBye) {
          compare(outcome, startOf(slot), endOf(*feeder), rest);
        }
      }
    }
  }
  if (bracket.thirdPlace) {
    for (const QList<BracketSlotOut> &round : bracket.rounds) {
      for (const BracketSlotOut &slot : round) {
        // Picks the round before the last, the semifinals, whose losers play for third place; that
        // match must wait for both.
        if (slot.round + 1 == bracket.totalRounds && !slot.isBye) {
          compare(outcome, startOf(*bracket.thirdPlace), endOf(slot), rest);
        }
      }
    }
  }
  if (bracket.kind == u"groups_playoff" && !matches.isEmpty()) {
    // Without any group end there is nothing to compare with, so these dependencies are left out
    // entirely rather than counted as unevaluated. Otherwise every first-round match waits for the
    // same latest end, whichever group its pairs come from.
    if (const std::optional<QDateTime> end = groupStageEnd(matches)) {
      const Timed groupsEnd{QStringLiteral("Fin de la fase de grupos"), end};
      for (const QList<BracketSlotOut> &round : bracket.rounds) {
        for (const BracketSlotOut &slot : round) {
          if (slot.round == 1 && !slot.isBye) {
            compare(outcome, startOf(slot), groupsEnd, rest);
          }
        }
      }
    }
  }
  return outcome;
}

bool hasScheduledMatches(const BracketOut &bracket, const QList<TournamentMatchOut> &matches) {
  for (const QList<BracketSlotOut> &round : bracket.rounds) {
    for (const BracketSlotOut &slot : round) {
      if (slot.startsAt && slot.startsAt->isValid()) {
        return true;
      }
    }
  }
  return groupStageEnd(matches).has_value();
}

QString orderWarningText(const OrderVerifyOutcome &outcome) {
  if (outcome.allGood()) {
    return {};
  }
  // One order issue is enough to choose the order wording, even when rest issues are more
  // numerous; the counts before it still show both.
  const QString reason =
      outcome.orderIssues().isEmpty()
          ? QStringLiteral(" — hay partidos sin el descanso mínimo configurado.")
          : QStringLiteral(
                " — hay partidos que empiezan antes de que terminen sus clasificatorios.");
  return QStringLiteral("Atención: ") + countsText(outcome, QStringLiteral(" y ")) + reason;
}

int heldRestMinutes(int minutes) {
  return std::clamp(minutes, 0, longestRestMinutes);
}

// Hours are not folded into days, so 1440 gives "24h", and 0 gives "0min"; restLabelText replaces
// that last case with its own words.
QString durationLabelText(int minutes) {
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  if (hours < 1) {
    return QStringLiteral("%1min").arg(rest);
  }
  if (rest < 1) {
    return QStringLiteral("%1h").arg(hours);
  }
  return QStringLiteral("%1h %2min").arg(hours).arg(rest);
}

QString restLabelText(int minutes) {
  return minutes < 1 ? QStringLiteral("Sin descanso") : durationLabelText(minutes);
}

QString shortByText(qint64 seconds) {
  const qint64 minutes = seconds / 60;
  // Seconds are cut to whole minutes, so 119 gives "1min" and 59 gives "<1 min". The cap comes
  // before the narrowing to int, which a huge gap would otherwise overflow.
  return minutes > 0 ? restLabelText(int(std::min<qint64>(minutes, 1 << 30)))
                     : QStringLiteral("<1 min");
}

QString outcomeSummaryText(const OrderVerifyOutcome &outcome) {
  const QString note =
      outcome.unevaluated > 0
          ? QStringLiteral("\n%1 no se pudieron evaluar (falta horario en algún partido).")
                .arg(outcome.unevaluated)
          : QString();
  if (outcome.allGood()) {
    // No issues can also mean that nothing was compared, which must not be announced as a correct
    // order.
    if (outcome.checked == 0) {
      return QStringLiteral("No hay dependencias programadas para verificar.") + note;
    }
    const bool one = outcome.checked == 1;
    // The second arg fills both "%2" marks at once, so noun and participle agree: "1 dependencia
    // verificada", "3 dependencias verificadas".
    return QStringLiteral("Orden correcto: %1 dependencia%2 verificada%2.")
               .arg(outcome.checked)
               .arg(one ? QString() : QStringLiteral("s")) +
           note;
  }
  return countsText(outcome, QStringLiteral(" · ")) +
         QStringLiteral(" · %1/%2 ok.").arg(outcome.ok).arg(outcome.checked) + note;
}

QString issueTitle(const OrderIssue &issue) {
  return issue.kind == OrderIssueKind::order
             ? issue.label + QStringLiteral(" se juega antes que ") + issue.feederLabel
             : issue.label + QStringLiteral(" sin descanso suficiente");
}

QString issueBadge(const OrderIssue &issue) {
  return issue.kind == OrderIssueKind::rest
             ? QStringLiteral("faltan ") + shortByText(issue.shortBySeconds())
             : QString();
}

// The earliest start is given only for a rest issue; for an order issue the feeder's end already
// shows the conflict.
QString issueBody(const OrderIssue &issue) {
  if (issue.kind == OrderIssueKind::order) {
    return QStringLiteral("Empieza ") + cardDate(issue.startsAt) + QStringLiteral(", pero ") +
           quoted(issue.feederLabel) + QStringLiteral(" recién termina ") +
           cardDate(issue.feederEndsAt) + QStringLiteral("; debe jugarse después.");
  }
  return QStringLiteral("Empieza ") + cardDate(issue.startsAt) + QStringLiteral("; ") +
         quoted(issue.feederLabel) + QStringLiteral(" termina ") + cardDate(issue.feederEndsAt) +
         QStringLiteral(". Con el descanso no debería empezar antes de ") +
         cardDate(issue.earliestStart) + QLatin1Char('.');
}

#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_standing_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Whether the placed times of a knockout respect the matches that feed each match, with the
// rest the staff ask for between them. Only single elimination and groups with playoff are
// checked; the check reads the service's bracket and, for groups, the tournament's matches.

enum class OrderIssueKind {
  // The match starts before a feeding match ends.
  order,
  // It starts after the feeding match ends, but before the end plus the rest.
  rest,
};

struct OrderIssue {
  OrderIssueKind kind = OrderIssueKind::order;
  QString label;
  QDateTime startsAt;
  // The feeding match as shown, or "Fin de la fase de grupos".
  QString feederLabel;
  QDateTime feederEndsAt;
  // The feeder's end plus the rest.
  QDateTime earliestStart;

  // How much earlier than allowed the match starts, in seconds (always above 0).
  qint64 shortBySeconds() const { return startsAt.secsTo(earliestStart); }
};

struct OrderVerifyOutcome {
  // Dependencies whose two times were known and compared.
  int checked = 0;
  int ok = 0;
  // Dependencies that could not be compared: a start or an end is missing.
  int unevaluated = 0;
  QList<OrderIssue> issues;

  QList<OrderIssue> orderIssues() const;
  QList<OrderIssue> restIssues() const;
  bool allGood() const { return issues.isEmpty(); }
};

// Whether the order of a tournament of this kind is checked at all.
bool isOrderChecked(const QString &kind);

OrderVerifyOutcome verifyMatchOrder(const BracketOut &bracket,
                                    const QList<TournamentMatchOut> &matches, int restMinutes);

// Whether there is anything to check yet: a slot of a round with a start, or a group match
// with an end.
bool hasScheduledMatches(const BracketOut &bracket, const QList<TournamentMatchOut> &matches);

// The warning after a placement that broke the order or the rest; empty when all is good.
QString orderWarningText(const OrderVerifyOutcome &outcome);

// The rest the staff may ask for: 0 to 24 hours.
inline constexpr int longestRestMinutes = 24 * 60;
int heldRestMinutes(int minutes);

// "Sin descanso", "45min", "1h", "1h 30min", "24h".
QString restLabelText(int minutes);
// A length of minutes: "45min", "2h", "1h 30min".
QString durationLabelText(int minutes);
// A shortfall: its whole minutes as restLabelText, or "<1 min" under a minute.
QString shortByText(qint64 seconds);
// The line of the result box: the good news, or the counts of what broke and how much holds.
QString outcomeSummaryText(const OrderVerifyOutcome &outcome);

// The card of one broken dependency.
QString issueTitle(const OrderIssue &issue);
// "faltan …" on a rest issue; empty on an order issue.
QString issueBadge(const OrderIssue &issue);
QString issueBody(const OrderIssue &issue);

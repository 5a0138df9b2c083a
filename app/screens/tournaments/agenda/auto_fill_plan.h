#pragma once

#include "models/auto_schedule.h"
#include "models/booking_records.h"
#include "models/scheduling_criteria.h"
#include "models/tournament_match_records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// What one run of "Autogenerar" knows between its requests: what is taken on each court and
// day, how much each court is used, the order of rounds placed so far and the counts. Pure: the
// screen asks the service in between and tells the plan how each attempt went.

using FranjaConstraints = QHash<QString, FranjaConstraint>;

// Where one match is tried: the candidate and its window in local time.
struct AutoFillAttempt {
  MatchSlot match;
  ScheduleCandidate candidate;
  QDateTime startsAt;
  QDateTime endsAt;
};

struct AutoFillOutcome {
  int placed = 0;
  int failed = 0;
  // The first failure's reason; later ones never replace it.
  std::optional<QString> reason;
  // In placement order: what "Deshacer" takes back, last first.
  QStringList placedSlotIds;
};

struct AutoFillSetup {
  SlotSearch search;
  bool groupsPlayoff = false;
  // Phase key → the days it may be played; a phase without entry may take any day.
  QMap<QString, QSet<QDate>> phaseDays;
  // By match label; none when the tournament has no franjas to keep.
  std::optional<FranjaConstraints> franjas;
};

class AutoFillPlan {
public:
  explicit AutoFillPlan(AutoFillSetup setup);

  // The club's bookings that hold a court ("booked"), in local time.
  void addBookings(const QList<BookingOut> &bookings);
  // Every slot of the tournament holds its court, labelled or not; the labelled ones count as
  // the court's use.
  void addTournamentSlots(const QList<TournamentSlotOut> &held);

  // The best window for the match, or none (the match then counts as failed).
  std::optional<AutoFillAttempt> choose(const MatchSlot &match);
  void placed(const AutoFillAttempt &attempt, const QString &slotId);
  // Refused or failed: the window stays taken for the rest of the run and the match is not
  // tried again.
  void failed(const AutoFillAttempt &attempt, const QString &reason);

  const AutoFillOutcome &outcome() const { return outcome_; }
  const OccupiedMap &occupied() const { return occupied_; }

private:
  void fail(const QString &reason);
  void hold(const QString &courtId, const QDateTime &start, const QDateTime &end);

  AutoFillSetup setup_;
  OccupiedMap occupied_;
  QHash<QString, int> courtUsage_;
  RoundOrder order_;
  AutoFillOutcome outcome_;
};

QString noCandidateReason();
QString refusedWindowReason();

struct AutoFillMessage {
  QString text;
  std::chrono::milliseconds duration;
};
AutoFillMessage autoFillClosingMessage(const AutoFillOutcome &outcome);

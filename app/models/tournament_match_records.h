#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A tournament in play: its matches, the court slots reserved for them and the registrations
// of pairs and single players. Match and slot times without a zone are UTC; a match's creation
// time is the club's wall-clock time. Labels ("PO-Final", "PO-3P") are carried as they come.

// Games of one set: pair A's and pair B's. A side that the service left out or sent as
// anything but a number is none; a number is cut to its whole games (6.0 is 6).
struct SetScore {
  std::optional<int> a{};
  std::optional<int> b{};

  static const RecordFields<SetScore> &fields();
  static SetScore fromJson(const QJsonObject &json);
  QJsonObject toJson() const;

  friend bool operator==(const SetScore &, const SetScore &) = default;
};

struct TournamentMatchOut {
  QString id{};
  int round = 0;
  int matchOrder = 0;
  // The group's name for a group-phase match.
  std::optional<QString> group{};
  // The label by which the scheduling grid places the match into a slot.
  std::optional<QString> roundLabel{};
  std::optional<QString> slotId{};
  QDateTime createdAt{};
  std::optional<QString> pairAId{};
  std::optional<QString> pairBId{};
  std::optional<QString> pairALabel{};
  std::optional<QString> pairBLabel{};
  std::optional<QString> winnerPairId{};
  // None also when the service sent something that is not a list; an element that is not an
  // object is a set with neither side.
  std::optional<QList<SetScore>> sets{};
  // The screens look for "in_progress", "confirmed" and "cancelled".
  std::optional<QString> status{};
  std::optional<QDateTime> startsAt{};
  std::optional<QDateTime> endsAt{};
  std::optional<QString> courtName{};
  std::optional<int> durationMinutes{};
  std::optional<QDateTime> playedAt{};

  static const RecordFields<TournamentMatchOut> &fields();
  static TournamentMatchOut fromJson(const QJsonObject &json);

  // A winner is known, or at least one set was entered.
  bool hasResult() const;

  friend bool operator==(const TournamentMatchOut &, const TournamentMatchOut &) = default;
};

struct TournamentSlotOut {
  QString id{};
  QString courtId{};
  QDateTime startsAt{};
  QDateTime endsAt{};
  // The label of the match placed in the slot ("tournament_round_label", else "round_label").
  std::optional<QString> tournamentRoundLabel{};
  QDateTime createdAt{};

  static const RecordFields<TournamentSlotOut> &fields();
  static TournamentSlotOut fromJson(const QJsonObject &json);

  friend bool operator==(const TournamentSlotOut &, const TournamentSlotOut &) = default;
};

struct TournamentRegistrationOut {
  QString id{};
  std::optional<QString> pairId{};
  std::optional<QString> userId{};
  // "registered", "looking_for_partner", "pending_payment", "cancelled" or "excluded".
  QString status{};
  std::optional<int> pairNumber{};
  std::optional<QString> holderLabel{};
  std::optional<QString> partnerLabel{};
  // {"windows": [window ids], "excluded": {window id: [hours of the day]}}, both optional.
  std::optional<QJsonObject> groupWindowPrefs{};

  static const RecordFields<TournamentRegistrationOut> &fields();
  static TournamentRegistrationOut fromJson(const QJsonObject &json);

  // The windows the pair asked for, in stored order, each as text.
  QStringList groupWindowIds() const;
  // The whole hours the pair cannot play in that window, in order of first appearance.
  QList<int> excludedHoursFor(const QString &windowId) const;

  friend bool operator==(const TournamentRegistrationOut &,
                         const TournamentRegistrationOut &) = default;
};

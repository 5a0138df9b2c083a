#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A tournament of the club with its prizes and the per-kind settings that travel as one free
// object. Times without a zone are the club's wall-clock time.

struct TournamentPrize {
  int placement = 0;
  QString description{};

  static const RecordFields<TournamentPrize> &fields();
  static TournamentPrize fromJson(const QJsonObject &json);
  QJsonObject toJson() const;

  friend bool operator==(const TournamentPrize &, const TournamentPrize &) = default;
};

struct TournamentOut {
  QString id{};
  QString name{};
  // "single_elimination", "groups_playoff", "americano", "league" or "super_n".
  QString kind = QStringLiteral("single_elimination");
  // Set by the service ("round_robin" plays every pair against every other); sent back as is.
  QString format{};
  // Kept exactly as received; "group_windows" is read by GroupWindow::listFromSettings.
  std::optional<QJsonObject> settings{};
  // "draft", "open", "scheduled", "in_progress", "finished" or "cancelled".
  QString status{};
  // "single", "range" or "sum" (a pair's categories add up to categorySum).
  QString categoryMode = QStringLiteral("single");
  int minCategoryLevel = 0;
  int maxCategoryLevel = 0;
  std::optional<int> categorySum{};
  // "masculino" or "femenino"; none is a mixed tournament.
  std::optional<QString> genderType{};
  std::optional<QDateTime> startsAt{};
  std::optional<QDateTime> endsAt{};
  std::optional<QDateTime> inscriptionDeadline{};
  std::optional<int> maxPairs{};
  bool allowSoloRegistration = true;
  int matchDurationMinutes = 90;
  QString schedulingMode = QStringLiteral("rigid");
  std::optional<qint64> pricePerPairCents{};
  std::optional<qint64> pricePerPlayerCents{};
  QString currency = QStringLiteral("ARS");
  QList<TournamentPrize> prizes{};
  QDateTime createdAt{};

  static const RecordFields<TournamentOut> &fields();
  static TournamentOut fromJson(const QJsonObject &json);

  friend bool operator==(const TournamentOut &, const TournamentOut &) = default;
};

// One time window offered to the group phase, as the settings keep it under "group_windows".
// Groups and pairs' preferences name windows by their id.
struct GroupWindow {
  // Whatever the settings hold, as text; a window without an id has the id "null".
  QString id = QStringLiteral("null");
  // Midnight of the window's day, local time.
  QDateTime date{};
  // "HH:mm".
  QString start{};
  QString end{};

  static const RecordFields<GroupWindow> &fields();
  static GroupWindow fromJson(const QJsonObject &json);
  // The windows in stored order; a window that does not read is left out, never a failure.
  static QList<GroupWindow> listFromSettings(const std::optional<QJsonObject> &settings);
  // Minutes since midnight of "HH:mm"; a part that is not a number counts as 0, and the
  // range is not checked ("25:99" gives 1599).
  static int minutesOf(const QString &time);

  friend bool operator==(const GroupWindow &, const GroupWindow &) = default;
};

#pragma once

#include <QString>

#include <optional>

// How a fixed slot repeats, and when it ends; sent as their wire texts.
enum class RecurrenceType { daily, weekly, monthly };
enum class RecurrenceEndMode { indefinite, untilDate, maxOccurrences };

QString recurrenceTypeText(RecurrenceType type);
QString recurrenceEndModeText(RecurrenceEndMode mode);

// The "Turno fijo" choice of the manual booking form: off, or on every week with no end.
struct RecurrenceConfig {
  bool enabled = false;
  RecurrenceType type = RecurrenceType::weekly;
  RecurrenceEndMode endMode = RecurrenceEndMode::indefinite;

  // Why the choice cannot be sent, or none. An end by date or by count needs a date or a
  // count, which this choice does not hold.
  std::optional<QString> validate() const;

  friend bool operator==(const RecurrenceConfig &, const RecurrenceConfig &) = default;
};

#pragma once

#include "models/class_records.h"

#include <QMetaType>

// One session of the upcoming list, as its card shows it.
struct SessionTile {
  ClassSessionWithStatsOut session;

  friend bool operator==(const SessionTile &, const SessionTile &) = default;
};
Q_DECLARE_METATYPE(SessionTile)

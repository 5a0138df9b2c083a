#pragma once

#include <QDateTime>
#include <QHashFunctions>

#include <cstddef>

// Two times as parts of a key under which an answer is kept: the same instant, and both local
// or both UTC. QDateTime's own equality sees only the instant.
inline bool sameKeyTime(const QDateTime &a, const QDateTime &b) {
  return a == b && a.timeSpec() == b.timeSpec();
}

// A period between two instants, as a screen shows it; the repositories send both as UTC.
struct DateRange {
  QDateTime from{};
  QDateTime to{};

  friend bool operator==(const DateRange &a, const DateRange &b) {
    return sameKeyTime(a.from, b.from) && sameKeyTime(a.to, b.to);
  }
  friend std::size_t qHash(const DateRange &range, std::size_t seed = 0) {
    return qHashMulti(seed, range.from, range.to);
  }
};

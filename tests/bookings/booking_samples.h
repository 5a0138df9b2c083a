#pragma once

#include <QJsonArray>
#include <QJsonObject>

// A booking as the service sends it, 21:30 to 23:00 UTC on 1 March 2025, with only what it
// must have, plus `extra`.
inline QJsonObject sampleBooking(const QJsonObject &extra = {}) {
  QJsonObject json{{"id", "b1"},
                   {"club_id", "c1"},
                   {"court_id", "k1"},
                   {"starts_at", "2025-03-01T21:30:00Z"},
                   {"ends_at", "2025-03-01T23:00:00Z"},
                   {"status", "booked"},
                   {"created_at", "2025-02-20T10:00:00Z"},
                   {"created_by_user_id", "u0"},
                   {"participant_user_ids", QJsonArray{}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    json.insert(it.key(), it.value());
  }
  return json;
}

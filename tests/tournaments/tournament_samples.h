/*
 * Builds JSON answers for the tests, one function per record, each passing its fixed keys and the
 * caller's changes through one merge helper. Every call returns a new object, so a test can alter
 * its copy freely.
 */
#pragma once

#include <QJsonObject>

// The smallest answers of the service that read as each tournament record, with keys added or
// replaced by `extra`.
namespace samples {

// Works on its own copy of `json`. insert() replaces the value of a key already there, so `extra`
// wins: a created_at in it takes the place of the default. Keys can be set to null this way but
// not removed.
inline QJsonObject with(QJsonObject json, const QJsonObject &extra) {
  for (auto it = extra.begin(); it != extra.end(); ++it)
    json.insert(it.key(), it.value());
  return json;
}

// The levels 4 and 6 form a range.
inline QJsonObject tournament(const QJsonObject &extra = {}) {
  return with({{"id", "t1"},
               {"name", "Apertura"},
               {"format", "round_robin"},
               {"status", "open"},
               {"min_category_level", 4},
               {"max_category_level", 6},
               {"created_at", "2025-03-01T10:00:00"},
               {"club_id", "c1"},
               {"created_by_user_id", "u1"}},
              extra);
}

inline QJsonObject match(const QJsonObject &extra = {}) {
  return with({{"id", "m1"},
               {"round", 1},
               {"tournament_id", "t1"},
               {"club_id", "c1"},
               {"match_id", "m1"},
               {"created_at", "2025-03-01T18:00:00"}},
              extra);
}

// Runs from 18:00Z to 19:30Z. These times carry a Z, unlike created_at in the other samples.
inline QJsonObject slot(const QJsonObject &extra = {}) {
  return with({{"id", "s1"},
               {"court_id", "k1"},
               {"starts_at", "2025-03-01T18:00:00Z"},
               {"ends_at", "2025-03-01T19:30:00Z"},
               {"created_at", "2025-03-01T12:00:00Z"},
               {"tournament_id", "t1"},
               {"club_id", "c1"}},
              extra);
}

inline QJsonObject registration(const QJsonObject &extra = {}) {
  return with({{"id", "r1"},
               {"status", "registered"},
               {"tournament_id", "t1"},
               {"club_id", "c1"},
               {"registered_at", "2025-03-01T10:00:00"}},
              extra);
}

inline QJsonObject story(const QJsonObject &extra = {}) {
  return with({{"id", "st1"},
               {"image_url", "http://127.0.0.1/media/x"},
               {"created_at", "2025-03-01T10:00:00"},
               {"tournament_id", "t1"}},
              extra);
}

} // namespace samples

#pragma once

#include "models/player_records.h"

#include <QList>
#include <QString>

#include <optional>

// What the directory asks the service for, and how it words its players.

// The search as sent: the trimmed text from two characters on, none below (a single letter
// lists everyone).
std::optional<QString> directorySearchText(const QString &typed);

// The club's city as the directory's first filter: none when the club has no city, or only
// blanks (a blank city would select an empty chip and filter by nothing at all).
std::optional<QString> clubCityFilter(const std::optional<QString> &clubCity);

// One chip of the city row.
struct CityChipValue {
  QString label;
  // None for "Todas".
  std::optional<QString> city;
  bool selected = false;

  friend bool operator==(const CityChipValue &, const CityChipValue &) = default;
};
// "Todas", then the selected city when the club's is not it, then the club's city.
QList<CityChipValue> cityChips(const std::optional<QString> &selected,
                               const std::optional<QString> &clubCity);

// The name shown: the display name, else the first eight characters of the id.
QString directoryName(const PlayerDirectoryItem &item);
// The display name's first character in capitals, "?" without one.
QString directoryInitial(const PlayerDirectoryItem &item);
// City and province, the ones with text joined by " · "; empty when neither has any.
QString directoryLocation(const PlayerDirectoryItem &item);
// "No hay jugadores para mostrar." or "No encontramos jugadores con "ab".".
QString noPlayersText(const std::optional<QString> &search);

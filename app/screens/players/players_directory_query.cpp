/*
 * Turns what the user typed and the club's city into directory filters, chips and wording, keeping
 * no state of its own. clubCityFilter() serves both the screen's initial city and cityChips(), so
 * a city that is not offered as a filter does not appear as the club's chip either.
 */
#include "screens/players/players_directory_query.h"

#include <QStringList>

namespace {

constexpr int shortIdLength = 8;
constexpr int minimumSearch = 2;

} // namespace

std::optional<QString> directorySearchText(const QString &typed) {
  const QString trimmed = typed.trimmed();
  // The length is measured after trimming: " a " gives none, " ab " gives "ab".
  if (trimmed.size() < minimumSearch) {
    return std::nullopt;
  }
  return trimmed;
}

std::optional<QString> clubCityFilter(const std::optional<QString> &clubCity) {
  if (!clubCity || clubCity->trimmed().isEmpty()) {
    return std::nullopt;
  }
  return *clubCity;
}

// With "Salta" selected and a club in "Rosario" the chips are "Todas", "Salta" (selected) and
// "Rosario". With "Rosario" selected there are two, as a city is not repeated. Exactly one chip is
// selected in each case.
QList<CityChipValue> cityChips(const std::optional<QString> &selected,
                               const std::optional<QString> &clubCity) {
  QList<CityChipValue> chips{{QStringLiteral("Todas"), std::nullopt, !selected}};
  QStringList cities;
  if (const std::optional<QString> offered = clubCityFilter(clubCity)) {
    cities.append(*offered);
  }
  if (selected && !cities.contains(*selected)) {
    cities.prepend(*selected);
  }
  for (const QString &city : cities) {
    chips.append({city, city, selected == city});
  }
  return chips;
}

QString directoryName(const PlayerDirectoryItem &item) {
  return item.displayName ? *item.displayName : item.userId.left(shortIdLength);
}

QString directoryInitial(const PlayerDirectoryItem &item) {
  if (!item.displayName || item.displayName->isEmpty()) {
    return QStringLiteral("?");
  }
  return item.displayName->left(1).toUpper();
}

QString directoryLocation(const PlayerDirectoryItem &item) {
  QStringList parts;
  for (const std::optional<QString> &part : {item.city, item.province}) {
    if (part && !part->isEmpty()) {
      parts.append(*part);
    }
  }
  return parts.join(QStringLiteral(" · "));
}

QString noPlayersText(const std::optional<QString> &search) {
  if (!search) {
    return QStringLiteral("No hay jugadores para mostrar.");
  }
  return QStringLiteral("No encontramos jugadores con \"") + *search + QStringLiteral("\".");
}

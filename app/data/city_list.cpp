#include "data/city_list.h"

#include "core/platform/platform_registry.h"

#include <QHash>

#include <algorithm>

namespace {

const QString argentinaCode = QStringLiteral("AR");

// The data set may lack this city; clubs there must still be able to pick it.
CityEntry builtInEntry() {
  return {QStringLiteral("Neuquén"), QStringLiteral("Neuquén")};
}

CityList &keptList() {
  static CityList list;
  return list;
}

} // namespace

QList<CityEntry> buildCityList(const QList<PlaceProvince> &provinces,
                               const QList<PlaceCity> &cities) {
  QHash<QString, QString> provinceNames;
  for (const PlaceProvince &province : provinces) {
    provinceNames.insert(province.code, province.name);
  }

  QList<CityEntry> entries;
  entries.reserve(cities.size() + 1);
  for (const PlaceCity &city : cities) {
    entries.append({city.name, provinceNames.value(city.provinceCode, city.provinceCode)});
  }
  if (!entries.contains(builtInEntry())) {
    entries.append(builtInEntry());
  }

  // Lower-case each name once rather than on every comparison.
  QList<std::pair<QString, CityEntry>> keyed;
  keyed.reserve(entries.size());
  for (CityEntry &entry : entries) {
    keyed.append({entry.name.toLower(), std::move(entry)});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });

  QList<CityEntry> sorted;
  sorted.reserve(keyed.size());
  for (auto &item : keyed) {
    sorted.append(std::move(item.second));
  }
  return sorted;
}

QCoro::Task<CityList> loadCitiesArgentina() {
  if (CityList kept = keptList()) {
    co_return kept;
  }
  // Held across the waits so that the facility outlives this build even if it is replaced.
  const std::shared_ptr<PlacesDataSet> dataSet = platform::require<PlacesDataSet>();
  const QList<PlaceProvince> provinces = co_await dataSet->provinces(argentinaCode);
  const QList<PlaceCity> cities = co_await dataSet->cities(argentinaCode);
  auto built = std::make_shared<const QList<CityEntry>>(buildCityList(provinces, cities));
  keptList() = built;
  co_return built;
}

void forgetLoadedCitiesArgentina() {
  keptList().reset();
}

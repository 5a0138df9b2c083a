#pragma once

#include <QString>

// One Argentine city as the panel offers it: the name the service stores as a club's city and
// the name of its province.
struct CityEntry {
  QString name;
  QString province;

  friend bool operator==(const CityEntry &, const CityEntry &) = default;
};

#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <stdexcept>

// A province (or an equivalent first-level division) of a country.
struct PlaceProvince {
  QString name;
  // Short code of the province within its country ("B" for Buenos Aires); cities refer to it.
  QString code;
};

// A city and the code of the province it lies in.
struct PlaceCity {
  QString name;
  QString provinceCode;
};

// The provinces and cities of a country, from whatever data the platform ships. Both answers
// arrive on the thread that asked; either may throw when the data is missing or unreadable.
class PlacesDataSet {
public:
  static constexpr const char *facilityName = "placesDataSet";

  virtual ~PlacesDataSet() = default;
  // countryCode is an ISO 3166-1 alpha-2 code such as "AR".
  virtual QCoro::Task<QList<PlaceProvince>> provinces(QString countryCode) = 0;
  virtual QCoro::Task<QList<PlaceCity>> cities(QString countryCode) = 0;
};

// The data set could not be read; raised unchanged to the caller.
class PlacesDataSetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

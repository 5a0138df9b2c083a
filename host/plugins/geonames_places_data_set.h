#pragma once

#include "core/platform/places_data_set.h"

// Provinces and cities from the places file that ships inside the program: GeoNames' places of
// 1,000 or more inhabitants, each under its ISO 3166-2 province (scripts/extract-places writes
// it). Read on a worker thread and answered on the thread that asked. Nothing is cached here:
// the app keeps what it builds, and a failed read is simply tried again on the next call.
class GeonamesPlacesDataSet : public PlacesDataSet {
public:
  static constexpr const char *builtInPath = ":/places/places.json";

  explicit GeonamesPlacesDataSet(QString path = QString::fromLatin1(builtInPath));

  // A country that the file does not hold has no provinces and no cities.
  QCoro::Task<QList<PlaceProvince>> provinces(QString countryCode) override;
  QCoro::Task<QList<PlaceCity>> cities(QString countryCode) override;

private:
  QString path_;
};

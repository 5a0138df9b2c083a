#pragma once

#include "core/platform/places_data_set.h"

// Provinces from Debian's iso-codes (ISO 3166-2) and cities from libgeonames, read on a worker
// thread and answered on the thread that asked. Nothing is cached here: the app keeps what it
// builds, and a failed read is simply tried again on the next call.
class DebianPlacesDataSet : public PlacesDataSet {
public:
  static constexpr const char *defaultIsoCodesPath = "/usr/share/iso-codes/json/iso_3166-2.json";

  explicit DebianPlacesDataSet(QString isoCodesPath = QString::fromLatin1(defaultIsoCodesPath));

  QCoro::Task<QList<PlaceProvince>> provinces(QString countryCode) override;
  // A city whose province geonames names in a way no ISO name matches keeps that name as its
  // province code, so that it still shows a readable province.
  QCoro::Task<QList<PlaceCity>> cities(QString countryCode) override;

private:
  QString isoCodesPath_;
};

// The code of the province that geonames calls stateName ("Cordoba Province", "Buenos Aires
// F.D."), or an empty text when none of the ISO names matches it.
QString provinceCodeForStateName(const QString &stateName, const QList<PlaceProvince> &provinces);

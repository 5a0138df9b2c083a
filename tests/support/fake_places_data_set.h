#pragma once

#include "core/platform/places_data_set.h"

#include <QObject>

// A places data set with scripted answers. It counts the calls, can fail every call, and can
// hold its answers until release() so that a test sees what happens while a build is running.
class FakePlacesDataSet : public QObject, public PlacesDataSet {
  Q_OBJECT

public:
  QCoro::Task<QList<PlaceProvince>> provinces(QString countryCode) override;
  QCoro::Task<QList<PlaceCity>> cities(QString countryCode) override;

  // Lets every held call answer.
  void release();

  QList<PlaceProvince> provinceList;
  QList<PlaceCity> cityList;
  bool failing = false;
  bool holding = false;
  int provinceCalls = 0;
  int cityCalls = 0;
  QStringList askedCountries;

signals:
  void released();

private:
  QCoro::Task<> waitWhileHolding();
};

// A few provinces and cities, enough for every search rule: accents, a province that holds
// the words of another, a city named like its province.
FakePlacesDataSet *makeSmallArgentina(FakePlacesDataSet *dataSet);

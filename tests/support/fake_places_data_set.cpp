/*
 * Answers province and city lookups from lists the test fills in, whichever country is asked for.
 * A call is counted and its country noted before it waits, so a test can see that a held call has
 * arrived. The failure flag and the list are read after the wait, so what the test changes
 * meanwhile shows in the answer.
 */
#include "support/fake_places_data_set.h"

#include <QCoroSignal>

QCoro::Task<QList<PlaceProvince>> FakePlacesDataSet::provinces(QString countryCode) {
  ++provinceCalls;
  askedCountries.append(countryCode);
  co_await waitWhileHolding();
  if (failing) {
    throw PlacesDataSetError("scripted failure");
  }
  co_return QList<PlaceProvince>(provinceList);
}

QCoro::Task<QList<PlaceCity>> FakePlacesDataSet::cities(QString countryCode) {
  ++cityCalls;
  askedCountries.append(countryCode);
  co_await waitWhileHolding();
  if (failing) {
    throw PlacesDataSetError("scripted failure");
  }
  co_return QList<PlaceCity>(cityList);
}

void FakePlacesDataSet::release() {
  // Cleared before the signal, so that a lookup started by a resumed call does not wait again.
  holding = false;
  emit released();
}

QCoro::Task<> FakePlacesDataSet::waitWhileHolding() {
  if (holding) {
    co_await qCoro(this, &FakePlacesDataSet::released);
  }
}

FakePlacesDataSet *makeSmallArgentina(FakePlacesDataSet *dataSet) {
  dataSet->provinceList = {
      {QStringLiteral("Buenos Aires"), QStringLiteral("B")},
      {QStringLiteral("Ciudad Autónoma de Buenos Aires"), QStringLiteral("C")},
      {QStringLiteral("Neuquén"), QStringLiteral("Q")},
      {QStringLiteral("Córdoba"), QStringLiteral("X")},
  };
  dataSet->cityList = {
      {QStringLiteral("Zárate"), QStringLiteral("B")},
      {QStringLiteral("Buenos Aires"), QStringLiteral("C")},
      {QStringLiteral("Zapala"), QStringLiteral("Q")},
      {QStringLiteral("Neuquén"), QStringLiteral("Q")},
      {QStringLiteral("Villa Gesell"), QStringLiteral("B")},
      {QStringLiteral("Córdoba"), QStringLiteral("X")},
      {QStringLiteral("Río Cuarto"), QStringLiteral("X")},
  };
  return dataSet;
}

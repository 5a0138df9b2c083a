#pragma once

#include "core/platform/places_data_set.h"
#include "data/city_entry.h"

#include <QCoroTask>
#include <QList>

#include <memory>

// The Argentine cities in the order they are offered, shared by every sheet that shows them
// and never changed once built.
using CityList = std::shared_ptr<const QList<CityEntry>>;

// Turns the data set's answers into the offered list: each city named with its province (the
// province code stands in when the data set has no such province), the built-in entry added
// unless already there, sorted by lower-cased name.
QList<CityEntry> buildCityList(const QList<PlaceProvince> &provinces,
                               const QList<PlaceCity> &cities);

// The city list of Argentina from the registered PlacesDataSet. The first success is kept for
// the life of the process and every later call answers with it at once; a failure keeps
// nothing, so the next call asks the data set again. Calls made while a build is running each
// build their own list; the one finishing last is kept.
QCoro::Task<CityList> loadCitiesArgentina();

// Forgets the kept list so that a test starts from a fresh process's state.
void forgetLoadedCitiesArgentina();

/*
 * Answers both queries by parsing the whole JSON file on a pool thread and picking out one
 * country. provinces() and cities() each wrap their reader in a closure for readOffThread(), and
 * both readers go through readCountry(), which checks the outer shape before they walk the
 * entries. One bad entry fails the whole read: the PlacesDataSetError thrown on the worker travels
 * through the promise and reappears where the caller awaits.
 */
#include "plugins/geonames_places_data_set.h"

#include <QCoroFuture>
#include <QFile>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace {

// Runs a read on the shared pool and completes on the calling thread with its result or its
// exception, so that a slow disk never stalls the window.
template <class T> QCoro::Task<T> readOffThread(std::function<T()> read) {
  // QPromise cannot be copied; holding it by shared pointer keeps the lambda copyable and the
  // promise alive until the worker is done.
  auto promise = std::make_shared<QPromise<T>>();
  QFuture<T> future = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, read = std::move(read)] {
    try {
      promise->addResult(read());
    } catch (...) {
      // An exception that escaped the pool thread would end the process, so it is stored in the
      // future instead.
      promise->setException(std::current_exception());
    }
    // Reached after a result and after an exception alike; without it the awaiting coroutine would
    // not be resumed.
    promise->finish();
  });
  // Awaiting rethrows a stored exception here, with its original type.
  const T result = co_await future;
  co_return result;
}

[[noreturn]] void unreadable(const QString &path, const QString &why) {
  throw PlacesDataSetError("the places file " + path.toStdString() + " " + why.toStdString());
}

// The country's part of the file, or an empty object when the file does not hold it.
QJsonObject readCountry(const QString &path, const QString &countryCode) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    unreadable(path, QStringLiteral("cannot be opened: ") + file.errorString());
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
    unreadable(path, QStringLiteral("is not a JSON object"));
  }
  const QJsonValue country = document.object().value(countryCode);
  // An absent country is a normal answer, unlike one present with the wrong shape, which throws
  // below. Keys match exactly, so "ar" does not find "AR".
  if (country.isUndefined()) {
    return {};
  }
  if (!country.isObject() || !country[QStringLiteral("provinces")].isArray() ||
      !country[QStringLiteral("cities")].isArray()) {
    unreadable(path, QStringLiteral("has no lists of provinces and cities for ") + countryCode);
  }
  return country.toObject();
}

// A missing key or array position arrives as an undefined value, fails isString() and throws like
// an empty text.
QString requiredText(const QJsonValue &value, const QString &path) {
  if (!value.isString() || value.toString().isEmpty()) {
    unreadable(path, QStringLiteral("holds an entry without a name or a province"));
  }
  return value.toString();
}

QList<PlaceProvince> readProvinces(const QString &path, const QString &countryCode) {
  QList<PlaceProvince> provinces;
  for (const QJsonValue &value :
       readCountry(path, countryCode)[QStringLiteral("provinces")].toArray()) {
    provinces.append({requiredText(value[QStringLiteral("name")], path),
                      requiredText(value[QStringLiteral("code")], path)});
  }
  return provinces;
}

// Each city is a pair: its name and its province's code.
QList<PlaceCity> readCities(const QString &path, const QString &countryCode) {
  QList<PlaceCity> cities;
  const QJsonArray entries = readCountry(path, countryCode)[QStringLiteral("cities")].toArray();
  cities.reserve(entries.size());
  for (const QJsonValue &value : entries) {
    // A value that is not an array becomes an empty one, so it fails at the first requiredText();
    // a lone ["Rosario"] fails at the second.
    const QJsonArray entry = value.toArray();
    cities.append({requiredText(entry.at(0), path), requiredText(entry.at(1), path)});
  }
  return cities;
}

} // namespace

GeonamesPlacesDataSet::GeonamesPlacesDataSet(QString path) : path_(std::move(path)) {
}

QCoro::Task<QList<PlaceProvince>> GeonamesPlacesDataSet::provinces(QString countryCode) {
  // The path is captured by value, so the worker does not touch this object.
  std::function<QList<PlaceProvince>()> read = [path = path_, countryCode] {
    return readProvinces(path, countryCode);
  };
  QCoro::Task<QList<PlaceProvince>> reading = readOffThread(std::move(read));
  co_return co_await reading;
}

QCoro::Task<QList<PlaceCity>> GeonamesPlacesDataSet::cities(QString countryCode) {
  std::function<QList<PlaceCity>()> read = [path = path_, countryCode] {
    return readCities(path, countryCode);
  };
  QCoro::Task<QList<PlaceCity>> reading = readOffThread(std::move(read));
  co_return co_await reading;
}

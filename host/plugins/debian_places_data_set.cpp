#include "plugins/debian_places_data_set.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFile>
#include <QFuture>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <mutex>

// glib's headers use "signals" as a member name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <geonames.h>
#pragma pop_macro("signals")

namespace {

// Runs a read on the shared pool and completes on the calling thread with its result or its
// exception, so that a slow disk never stalls the window.
template <class T> QCoro::Task<T> readOffThread(std::function<T()> read) {
  auto promise = std::make_shared<QPromise<T>>();
  QFuture<T> future = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, read = std::move(read)] {
    try {
      promise->addResult(read());
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  const T result = co_await future;
  co_return result;
}

// The form in which geonames' and ISO's names of a province are compared: no accents, no case,
// no dots or commas, and without the words "Province" or "Provincia de" around the name.
QString comparableProvinceName(const QString &name) {
  QString plain;
  const QString decomposed = name.normalized(QString::NormalizationForm_D).toLower();
  plain.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing || c == u'.') {
      continue;
    }
    plain.append(c == u',' || c == u'-' ? QChar(u' ') : c);
  }
  plain = plain.simplified();
  static const QRegularExpression wrapping(
      QStringLiteral("^provincia (de |del )?|^province of | province$"));
  plain.remove(wrapping);
  return plain.simplified();
}

// Names that geonames (in its releases so far) gives some provinces, mapped to the comparable
// form of the ISO name.
const QHash<QString, QString> &knownStateAliases() {
  static const QHash<QString, QString> aliases = {
      {QStringLiteral("buenos aires fd"), QStringLiteral("ciudad autonoma de buenos aires")},
      {QStringLiteral("capital federal"), QStringLiteral("ciudad autonoma de buenos aires")},
      {QStringLiteral("ciudad de buenos aires"), QStringLiteral("ciudad autonoma de buenos aires")},
      {QStringLiteral("autonomous city of buenos aires"),
       QStringLiteral("ciudad autonoma de buenos aires")},
      {QStringLiteral("tierra del fuego antartida e islas del atlantico sur"),
       QStringLiteral("tierra del fuego")},
  };
  return aliases;
}

QList<PlaceProvince> readIsoProvinces(const QString &path, const QString &countryCode) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw PlacesDataSetError("cannot open the ISO 3166-2 list at " + path.toStdString() + ": " +
                             file.errorString().toStdString());
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  const QJsonValue entries = document.object().value(QStringLiteral("3166-2"));
  if (parseError.error != QJsonParseError::NoError || !entries.isArray()) {
    throw PlacesDataSetError("the ISO 3166-2 list at " + path.toStdString() + " is unreadable");
  }

  const QString prefix = countryCode + u'-';
  QList<PlaceProvince> provinces;
  for (const QJsonValue &value : entries.toArray()) {
    const QJsonObject entry = value.toObject();
    const QString code = entry.value(QStringLiteral("code")).toString();
    const QString name = entry.value(QStringLiteral("name")).toString();
    // Entries with a parent are divisions below the first level (counties of a region).
    if (!code.startsWith(prefix) || name.isEmpty() || entry.contains(QStringLiteral("parent"))) {
      continue;
    }
    provinces.append({name, code.mid(prefix.size())});
  }
  return provinces;
}

struct NamedCity {
  QString name;
  QString state;
};

QList<NamedCity> readGeonamesCities(const QString &countryCode) {
  // libgeonames loads its table lazily into globals; one reader at a time.
  static std::mutex geonamesMutex;
  const std::lock_guard lock(geonamesMutex);

  const int count = geonames_get_n_cities();
  if (count <= 0) {
    throw PlacesDataSetError("the geonames city table is empty or missing");
  }
  const QByteArray wanted = countryCode.toUtf8();
  QList<NamedCity> cities;
  for (int i = 0; i < count; ++i) {
    GeonamesCity *city = geonames_get_city(i);
    if (!city) {
      continue;
    }
    if (wanted == geonames_city_get_country_code(city)) {
      cities.append({QString::fromUtf8(geonames_city_get_name(city)),
                     QString::fromUtf8(geonames_city_get_state(city))});
    }
    geonames_city_free(city);
  }
  return cities;
}

} // namespace

QString provinceCodeForStateName(const QString &stateName, const QList<PlaceProvince> &provinces) {
  QString wanted = comparableProvinceName(stateName);
  wanted = knownStateAliases().value(wanted, wanted);
  for (const PlaceProvince &province : provinces) {
    if (comparableProvinceName(province.name) == wanted) {
      return province.code;
    }
  }
  return {};
}

DebianPlacesDataSet::DebianPlacesDataSet(QString isoCodesPath)
    : isoCodesPath_(std::move(isoCodesPath)) {
}

QCoro::Task<QList<PlaceProvince>> DebianPlacesDataSet::provinces(QString countryCode) {
  std::function<QList<PlaceProvince>()> read = [path = isoCodesPath_, countryCode] {
    return readIsoProvinces(path, countryCode);
  };
  QCoro::Task<QList<PlaceProvince>> reading = readOffThread(std::move(read));
  co_return co_await reading;
}

QCoro::Task<QList<PlaceCity>> DebianPlacesDataSet::cities(QString countryCode) {
  std::function<QList<PlaceCity>()> read = [path = isoCodesPath_, countryCode] {
    const QList<PlaceProvince> provinces = readIsoProvinces(path, countryCode);
    QList<PlaceCity> cities;
    int unmatched = 0;
    for (const NamedCity &city : readGeonamesCities(countryCode)) {
      QString code = provinceCodeForStateName(city.state, provinces);
      if (code.isEmpty()) {
        ++unmatched;
        code = city.state;
      }
      cities.append({city.name, code});
    }
    if (unmatched > 0) {
      qDebug().noquote() << "[Places]" << unmatched << "cities of" << countryCode
                         << "have a province that no ISO 3166-2 name matches";
    }
    return cities;
  };
  QCoro::Task<QList<PlaceCity>> reading = readOffThread(std::move(read));
  co_return co_await reading;
}

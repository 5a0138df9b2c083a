/*
 * Puts a request's address together as encoded text and parses it into a QUrl at the end. A path
 * from apiPath has its segments escaped; requestUrl then joins it to the base and appends the
 * query. joinBaseAndPath escapes nothing itself, so data has to be encoded before it gets there.
 */
#include "core/http/url_building.h"

namespace {

bool isAbsoluteHttp(const QString &path) {
  return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString joinBaseAndPath(const QString &baseUrl, const QString &path) {
  if (isAbsoluteHttp(path) || baseUrl.isEmpty()) {
    return path;
  }
  if (path.isEmpty()) {
    return baseUrl;
  }
  const bool baseSlash = baseUrl.endsWith(QLatin1Char('/'));
  const bool pathSlash = path.startsWith(QLatin1Char('/'));
  // Base "api/" with path "/clubs" would otherwise give "api//clubs".
  if (baseSlash && pathSlash) {
    return baseUrl + path.mid(1);
  }
  if (!baseSlash && !pathSlash) {
    return baseUrl + QLatin1Char('/') + path;
  }
  return baseUrl + path;
}

} // namespace

QString pathSegment(const QString &segment) {
  return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

QString apiPath(const QStringList &segments) {
  QString path;
  for (const QString &segment : segments) {
    path += QLatin1Char('/') + pathSegment(segment);
  }
  return path;
}

QByteArray encodeQueryComponent(const QString &text) {
  return QUrl::toPercentEncoding(text);
}

QUrl requestUrl(const QString &baseUrl, const QString &path, const QueryParams &query) {
  QByteArray encoded = joinBaseAndPath(baseUrl, path).toUtf8();
  for (qsizetype i = 0; i < query.size(); ++i) {
    // A path that already has a query is continued: "/a?x=1" with the pair y, 2 becomes
    // "/a?x=1&y=2".
    encoded += (i == 0 && !encoded.contains('?')) ? '?' : '&';
    encoded +=
        encodeQueryComponent(query.at(i).first) + '=' + encodeQueryComponent(query.at(i).second);
  }
  // The pieces are already encoded: tolerant parsing keeps every escape as written.
  return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <stdexcept>

// One request as the stand-in sees it, copied out of the transport so that a delayed answer
// never reaches back into memory the HTTP server may already have freed.
struct StandinRequest {
  QString method;
  QString path;         // the path as sent, still percent-encoded
  QStringList segments; // the path's segments, each percent-decoded on its own
  QString rawQuery;     // the query as sent, without "?"
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  // The first header of that name, compared without regard to case; empty when absent.
  QByteArray header(const QByteArray &name) const;
  QString queryValue(const QString &key) const;
};

struct StandinResponse {
  int status = 200;
  QByteArray contentType;
  QByteArray body;

  static StandinResponse json(int status, const QJsonValue &value);
  // The service's error shape: {"detail": text}.
  static StandinResponse detail(int status, const QString &text);
  static StandinResponse noContent();
  static StandinResponse bytes(const QByteArray &contentType, const QByteArray &body);
};

// Thrown by a handler to answer with a status and a "detail" text.
class HttpError : public std::runtime_error {
public:
  HttpError(int status, const QString &detail);

  int status() const { return status_; }
  const QString &detail() const { return detail_; }

private:
  int status_;
  QString detail_;
};

// Every time the stand-in sends carries its zone: UTC with milliseconds and "Z".
QString isoUtc(const QDateTime &time);
QString nowIso();

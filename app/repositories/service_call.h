#pragma once

#include "core/http/http_client.h"
#include "core/json/format_error.h"
#include "core/json/json_answer.h"
#include "core/json/json_value.h"
#include "repositories/list_answer.h"
#include "repositories/update_value.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// How every repository operation is written: one request, one way of reading its answer.
//
//   QCoro::Task<ClubOut> ClubsRepository::setVisibility(const QString &clubId, bool visible) const
//   {
//     return ServiceCall::patch(client_, clubPath(clubId, {"visibility"}))
//         .body(JsonBody().always("is_visible", visible))
//         .record<ClubOut>();
//   }
//
// The call holds its client, so the repository that made it may be a temporary. The answer is
// read by `record<T>()` (an object, T::fromJson), `list<T>()` (the body is a JSON list of
// objects), `longList<T>()` (a list that may hold thousands, read from its bytes), `object()` (the
// object as it came), `read(fn)` (fn takes the decoded body), `text()` (the body as text, never
// decoded) or `nothing()` (whatever comes back is ignored, not even decoded). The client's failures
// reach the caller unchanged.

// "/clubs/{clubId}/..." with every segment percent-encoded, so an id never reaches another path.
QString clubPath(const QString &clubId, std::initializer_list<QString> suffix = {});

// A request body under the service's two rules for a key:
//   always(key, value)     sent even when the value is none, as null;
//   whenGiven(key, value)  left out when the value is none; an Update is left out, sent as null
//                          when cleared, or sent with its value.
// Values take their JSON form from toJsonValue (texts, numbers, cents as integers, UTC times).
class JsonBody {
public:
  template <class V> JsonBody &always(const char *key, const V &value) {
    object_.insert(QLatin1StringView(key), toJsonValue(value));
    return *this;
  }
  template <class V> JsonBody &whenGiven(const char *key, const std::optional<V> &value) {
    if (value) {
      object_.insert(QLatin1StringView(key), toJsonValue(*value));
    }
    return *this;
  }
  template <class V> JsonBody &whenGiven(const char *key, const Update<V> &value) {
    if (!value.isLeftOut()) {
      object_.insert(QLatin1StringView(key), toJsonValue(value.value()));
    }
    return *this;
  }

  const QJsonObject &object() const { return object_; }
  operator HttpBody() const { return HttpBody(object_); }

private:
  QJsonObject object_;
};

// Query parameters under the same two rules; a query has no null, so `always` takes a value.
// Times go as UTC ISO-8601 text, days as "yyyy-MM-dd"; the client percent-encodes every key
// and value.
class RequestQuery {
public:
  template <class V> RequestQuery &always(const char *key, const V &value) {
    params_.append({QString::fromLatin1(key), queryText(value)});
    return *this;
  }
  template <class V> RequestQuery &whenGiven(const char *key, const std::optional<V> &value) {
    if (value) {
      always(key, *value);
    }
    return *this;
  }

  operator QueryParams() const { return params_; }

private:
  static QString queryText(const QString &text) { return text; }
  static QString queryText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
  }
  static QString queryText(int number) { return QString::number(number); }
  static QString queryText(qint64 number) { return QString::number(number); }
  static QString queryText(const QDateTime &time);
  static QString queryText(QDate day);

  QueryParams params_;
};

class ServiceCall {
public:
  static ServiceCall get(std::shared_ptr<HttpClient> client, QString path);
  static ServiceCall post(std::shared_ptr<HttpClient> client, QString path);
  static ServiceCall put(std::shared_ptr<HttpClient> client, QString path);
  static ServiceCall patch(std::shared_ptr<HttpClient> client, QString path);
  static ServiceCall del(std::shared_ptr<HttpClient> client, QString path);

  ServiceCall body(HttpBody body) &&;
  // The bytes as they are, typed "application/octet-stream".
  ServiceCall bytes(QByteArray bytes) &&;
  ServiceCall query(QueryParams query) &&;
  // Time-outs of this request only; those left unset stay the client's.
  ServiceCall timeouts(HttpTimeouts timeouts) &&;
  // For the few calls that carry a token they were given rather than the session's.
  ServiceCall bearer(const QString &accessToken) &&;

  const HttpRequest &request() const { return request_; }

  template <class T> QCoro::Task<T> record() && {
    return send<T>(std::move(client_), std::move(request_),
                   [](const QJsonValue &answer) { return readObject<T>(answer); });
  }
  template <class T> QCoro::Task<QList<T>> list() && {
    return send<QList<T>>(std::move(client_), std::move(request_),
                          [](const QJsonValue &answer) { return readList<T>(answer); });
  }
  // A list that may hold thousands of records, read straight from its bytes by T's table
  // (repositories/list_answer.h): T must be read by its table alone.
  template <class T> QCoro::Task<QList<T>> longList() && {
    request_.responseType = ResponseType::bytes;
    return send<QList<T>>(std::move(client_), std::move(request_), &readListAnswerAside<T>);
  }
  // A list whose empty answer (no body, or an empty one) is an empty list.
  template <class T> QCoro::Task<QList<T>> listOrEmpty() && {
    return send<QList<T>>(std::move(client_), std::move(request_), &readListOrEmpty<T>);
  }
  QCoro::Task<QJsonObject> object() &&;
  template <class T, class Read> QCoro::Task<T> read(Read reader) && {
    return send<T>(std::move(client_), std::move(request_), std::move(reader));
  }
  QCoro::Task<> nothing() &&;
  // The body as plain text, never parsed; an empty body is an empty text.
  QCoro::Task<QString> text() &&;

private:
  ServiceCall(std::shared_ptr<HttpClient> client, QString method, QString path);

  template <class T, class Read>
  static QCoro::Task<T> send(std::shared_ptr<HttpClient> client, HttpRequest request, Read read) {
    const bool writes = request.method != u"GET" && request.method != u"HEAD";
    std::optional<T> value;
    try {
      HttpResponse response = co_await client->send(std::move(request));
      if constexpr (std::is_invocable_v<Read &, HttpResponse>) {
        value.emplace(co_await read(std::move(response)));
      } else {
        value.emplace(read(response.data));
      }
    } catch (const UnreadableWriteAnswer &) {
      throw;
    } catch (const FormatError &unread) {
      // A write the service answered with a success: it was taken, whatever the body says.
      if (writes) {
        throw UnreadableWriteAnswer(unread);
      }
      throw;
    }
    co_return std::move(*value);
  }

  std::shared_ptr<HttpClient> client_;
  HttpRequest request_;
};

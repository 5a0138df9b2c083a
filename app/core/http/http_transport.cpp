#include "core/http/http_transport.h"

#include "core/http/request_failure.h"
#include "core/http/url_building.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

struct DeleteLater {
  void operator()(QObject *object) const { object->deleteLater(); }
};

bool isJsonContentType(const QString &contentType) {
  const QString mediaType = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
  return mediaType == QLatin1String("application/json") ||
         mediaType.endsWith(QLatin1String("+json"));
}

// QJsonDocument reads only objects and lists; a bare value is read inside a list.
std::optional<QJsonValue> parseJson(const QByteArray &raw) {
  if (raw.trimmed().isEmpty()) {
    return QJsonValue(QJsonValue::Null);
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
  if (error.error == QJsonParseError::NoError) {
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
  }
  const QJsonDocument wrapped = QJsonDocument::fromJson('[' + raw + ']', &error);
  if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1) {
    return wrapped.array().first();
  }
  return std::nullopt;
}

// The body of an answer as the client hands it on: decoded JSON when the answer says it is
// JSON and parses, else its text.
QJsonValue decodeLeniently(const HttpResponse &response) {
  if (isJsonContentType(response.headers.value(QStringLiteral("Content-Type")))) {
    if (auto value = parseJson(response.raw)) {
      return *value;
    }
  }
  return QJsonValue(QString::fromUtf8(response.raw));
}

RequestFailure::Kind kindOfNetworkError(QNetworkReply::NetworkError error) {
  switch (error) {
  case QNetworkReply::OperationCanceledError:
    return RequestFailure::Kind::cancelled;
  case QNetworkReply::ConnectionRefusedError:
  case QNetworkReply::RemoteHostClosedError:
  case QNetworkReply::HostNotFoundError:
  case QNetworkReply::TimeoutError:
  case QNetworkReply::SslHandshakeFailedError:
  case QNetworkReply::TemporaryNetworkFailureError:
  case QNetworkReply::NetworkSessionFailedError:
  case QNetworkReply::UnknownNetworkError:
  case QNetworkReply::ProxyConnectionRefusedError:
  case QNetworkReply::ProxyConnectionClosedError:
  case QNetworkReply::ProxyNotFoundError:
  case QNetworkReply::ProxyTimeoutError:
  case QNetworkReply::UnknownProxyError:
    return RequestFailure::Kind::connectionError;
  default:
    break;
  }
  return RequestFailure::Kind::other;
}

// The name of the error, not QtNetwork's error text: that one spells out the whole address,
// query values included.
QString networkErrorName(QNetworkReply::NetworkError error) {
  const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
  return key ? QString::fromLatin1(key) : QStringLiteral("network error %1").arg(int(error));
}

HttpResponse responseOf(QNetworkReply &reply) {
  HttpResponse response;
  response.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  for (const auto &[name, value] : reply.rawHeaderPairs()) {
    response.headers.set(QString::fromLatin1(name), QString::fromUtf8(value));
  }
  response.raw = reply.readAll();
  return response;
}

} // namespace

HttpTransport::HttpTransport(QString baseUrl, ReplyPhaseWatch::Limits defaults)
    : baseUrl_(std::move(baseUrl)), defaults_(defaults),
      network_(std::make_unique<QNetworkAccessManager>()) {
  network_->setAutoDeleteReplies(false);
}

HttpTransport::~HttpTransport() = default;

QCoro::Task<HttpResponse> HttpTransport::transmit(HttpRequest request) {
  const QUrl url = requestUrl(baseUrl_, request.path, request.query);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    throw RequestFailure(RequestFailure::Kind::other, std::move(request), std::nullopt,
                         QStringLiteral("the address is not a valid http or https address"));
  }

  QNetworkRequest wire(url);
  for (const auto &[name, value] : request.headers.entries()) {
    wire.setRawHeader(name.toUtf8(), value.toUtf8());
  }
  if (!request.body.isNone() && !request.headers.contains(QStringLiteral("Content-Type"))) {
    wire.setHeader(QNetworkRequest::ContentTypeHeader, request.body.contentType());
  }

  const QByteArray verb = request.method.toUpper().toLatin1();
  const QByteArray payload = request.body.encoded();
  std::unique_ptr<QNetworkReply, DeleteLater> reply(
      request.body.isNone() ? network_->sendCustomRequest(wire, verb)
                            : network_->sendCustomRequest(wire, verb, payload));
  ReplyPhaseWatch watch(reply.get(),
                        {request.timeouts.connect.value_or(defaults_.connect),
                         request.timeouts.send.value_or(defaults_.send),
                         request.timeouts.receive.value_or(defaults_.receive)},
                        payload.size());
  co_await qCoro(reply.get()).waitForFinished();

  if (const auto expired = watch.expired()) {
    throw RequestFailure(
        *expired, std::move(request), std::nullopt,
        QStringLiteral("no progress within %1 ms").arg(qint64(watch.limitOfExpired().count())));
  }
  if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
    const auto error = reply->error();
    throw RequestFailure(kindOfNetworkError(error), std::move(request), std::nullopt,
                         networkErrorName(error));
  }

  HttpResponse response = responseOf(*reply);
  if (response.statusCode < 200 || response.statusCode > 299) {
    response.data = decodeLeniently(response);
    const int status = response.statusCode;
    throw RequestFailure(RequestFailure::Kind::badResponse, std::move(request), std::move(response),
                         QStringLiteral("status %1").arg(status));
  }
  switch (request.responseType) {
  case ResponseType::json:
    if (isJsonContentType(response.headers.value(QStringLiteral("Content-Type")))) {
      auto value = parseJson(response.raw);
      if (!value) {
        response.data = QJsonValue(QString::fromUtf8(response.raw));
        throw RequestFailure(RequestFailure::Kind::other, std::move(request), std::move(response),
                             QStringLiteral("the answer is not valid JSON"));
      }
      response.data = *value;
    } else {
      response.data = QJsonValue(QString::fromUtf8(response.raw));
    }
    break;
  case ResponseType::text:
    response.data = QJsonValue(QString::fromUtf8(response.raw));
    break;
  case ResponseType::bytes:
    break;
  }
  co_return response;
}

#include "core/http/http_transport.h"

#include "core/http/answer_decoding.h"
#include "core/http/log_redaction.h"
#include "core/http/one_shot_body.h"
#include "core/http/request_failure.h"
#include "core/http/url_building.h"
#include "core/http/work_aside.h"

#include <QCoroNetworkReply>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace {

struct DeleteLater {
  void operator()(QObject *object) const { object->deleteLater(); }
};

RequestFailure::Kind kindOfNetworkError(QNetworkReply::NetworkError error) {
  switch (error) {
  case QNetworkReply::OperationCanceledError:
    return RequestFailure::Kind::cancelled;
  case QNetworkReply::ConnectionRefusedError:
  case QNetworkReply::RemoteHostClosedError:
  // A write whose connection closed before its answer: QtNetwork wanted to send it again.
  case QNetworkReply::ContentReSendError:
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

// QtNetwork opens at most this many connections to one origin; later requests queue.
constexpr int connectionsPerOrigin = 6;

// The verbs that QtNetwork may safely send again.
bool isRead(const QString &method) {
  const QString verb = method.toUpper();
  return verb == QLatin1String("GET") || verb == QLatin1String("HEAD") ||
         verb == QLatin1String("OPTIONS");
}

QString originOf(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
  return scheme + QStringLiteral("://") + url.host().toLower() + u':' +
         QString::number(url.port(defaultPort));
}

// Counts a request as in flight on its lane while it exists.
class InFlight {
public:
  InFlight(QHash<QString, int> &counts, QString origin)
      : counts_(counts), origin_(std::move(origin)) {
    ++counts_[origin_];
  }
  ~InFlight() {
    if (--counts_[origin_] <= 0) {
      counts_.remove(origin_);
    }
  }
  InFlight(const InFlight &) = delete;
  InFlight &operator=(const InFlight &) = delete;

private:
  QHash<QString, int> &counts_;
  QString origin_;
};

// Lists a reply among those a close() aborts while it runs.
class RunningReply {
public:
  RunningReply(QList<QPointer<QNetworkReply>> &running, QNetworkReply *reply)
      : running_(running), reply_(reply) {}
  ~RunningReply() {
    running_.removeIf([this](const QPointer<QNetworkReply> &listed) {
      return listed.isNull() || listed.data() == reply_;
    });
  }
  RunningReply(const RunningReply &) = delete;
  RunningReply &operator=(const RunningReply &) = delete;

private:
  QList<QPointer<QNetworkReply>> &running_;
  QNetworkReply *reply_;
};

// The bearer token a request carries, so that a log line that echoes it can mask it.
void rememberBearerOf(const HttpRequest &request) {
  const QString authorization = request.headers.value(QStringLiteral("Authorization"));
  if (authorization.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive)) {
    LogRedaction::rememberSecret(authorization.mid(7).trimmed());
  }
}

QCoro::Task<QJsonValue> decodeSuccessBodyAside(HttpResponse response, ResponseType type) {
  if (response.raw.size() < readAsideFrom || type == ResponseType::bytes) {
    co_return decodeSuccessBody(response, type);
  }
  // Named, not a temporary of the awaiting expression: GCC 12 destroys such a temporary twice.
  auto decode = [response = std::move(response), type] {
    return decodeSuccessBody(response, type);
  };
  QCoro::Task<QJsonValue> decoding = runAside(std::move(decode));
  co_return co_await std::move(decoding);
}

} // namespace

HttpTransport::HttpTransport(QString baseUrl, ReplyPhaseWatch::Limits defaults,
                             qint64 maxAnswerBytes)
    : baseUrl_(std::move(baseUrl)), defaults_(defaults), maxAnswerBytes_(maxAnswerBytes) {
  reads_.network = std::make_unique<QNetworkAccessManager>();
  // A redirect to another origin would carry the bearer token there.
  reads_.network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
  writes_.network = std::make_unique<QNetworkAccessManager>();
  // Following a redirect sends the write again.
  writes_.network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  for (QNetworkAccessManager *network : {reads_.network.get(), writes_.network.get()}) {
    network->setAutoDeleteReplies(false);
  }
}

HttpTransport::~HttpTransport() = default;

void HttpTransport::close() {
  closed_ = true;
  // The last sent first: QtNetwork's own thread takes the aborts in this order, and a reply
  // aborted on a connection frees it for the next request still queued there, which would go
  // out before its own abort arrived. Aborted from the back, none is left queued by then.
  const QList<QPointer<QNetworkReply>> running = std::exchange(running_, {});
  for (auto reply = running.crbegin(); reply != running.crend(); ++reply) {
    if (*reply) {
      (*reply)->abort();
    }
  }
}

QCoro::Task<HttpResponse> HttpTransport::transmit(HttpRequest request) {
  if (closed_) {
    throw RequestFailure(RequestFailure::Kind::cancelled, std::move(request), std::nullopt,
                         QStringLiteral("the client was closed"));
  }
  const QUrl url = requestUrl(baseUrl_, request.path, request.query);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    throw RequestFailure(RequestFailure::Kind::other, std::move(request), std::nullopt,
                         QStringLiteral("the address is not a valid http or https address"));
  }

  const bool read = isRead(request.method);
  Lane &lane = read ? reads_ : writes_;
  QNetworkRequest wire(url);
  // QtNetwork would otherwise name the system's languages; the panel speaks Argentine Spanish,
  // and the service words its answers by this header.
  wire.setRawHeader("Accept-Language", "es-AR,es;q=0.9");
  for (const auto &[name, value] : request.headers.entries()) {
    wire.setRawHeader(name.toUtf8(), value.toUtf8());
  }
  if (!request.body.isNone() && !request.headers.contains(QStringLiteral("Content-Type"))) {
    wire.setHeader(QNetworkRequest::ContentTypeHeader, request.body.contentType());
  }
  rememberBearerOf(request);
  if (request.body.kind() == HttpBody::Kind::json && request.body.json().isObject()) {
    LogRedaction::rememberTokensIn(request.body.json().object());
  }

  const QByteArray verb = request.method.toUpper().toLatin1();
  const QByteArray payload = request.body.encoded();
  const QString origin = originOf(url);
  const ReplyPhaseWatch::Start start = lane.inFlight.value(origin) >= connectionsPerOrigin
                                           ? ReplyPhaseWatch::Start::queued
                                           : ReplyPhaseWatch::Start::connecting;
  const InFlight counted(lane.inFlight, origin);
  std::unique_ptr<QNetworkReply, DeleteLater> reply;
  if (read) {
    reply.reset(request.body.isNone() ? lane.network->sendCustomRequest(wire, verb)
                                      : lane.network->sendCustomRequest(wire, verb, payload));
  } else {
    // A connection of its own, closed after the answer: never one that the service may be
    // closing while idle, which is the drop that QtNetwork resends for.
    wire.setRawHeader("Connection", "close");
    wire.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    wire.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    auto *body = new OneShotBody(payload, nullptr);
    reply.reset(lane.network->sendCustomRequest(wire, verb, body));
    body->setParent(reply.get());
  }
  running_.append(QPointer<QNetworkReply>(reply.get()));
  const RunningReply listed(running_, reply.get());
  ReplyPhaseWatch watch(reply.get(),
                        {request.timeouts.connect.value_or(defaults_.connect),
                         request.timeouts.send.value_or(defaults_.send),
                         request.timeouts.receive.value_or(defaults_.receive)},
                        payload.size(), start);
  bool tooLarge = false;
  QNetworkReply *running = reply.get();
  QObject::connect(running, &QNetworkReply::downloadProgress, running,
                   [running, &tooLarge, cap = maxAnswerBytes_](qint64 received, qint64 total) {
                     if (!tooLarge && (received > cap || total > cap)) {
                       tooLarge = true;
                       running->abort();
                     }
                   });
  co_await qCoro(reply.get()).waitForFinished();

  if (tooLarge) {
    throw RequestFailure(RequestFailure::Kind::answerTooLarge, std::move(request), std::nullopt,
                         QStringLiteral("the answer is larger than %1 bytes").arg(maxAnswerBytes_));
  }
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
    response.data = decodeFailureBody(response);
    const int status = response.statusCode;
    throw RequestFailure(RequestFailure::Kind::badResponse, std::move(request), std::move(response),
                         QStringLiteral("status %1").arg(status));
  }
  response.data = co_await decodeSuccessBodyAside(response, request.responseType);
  LogRedaction::rememberTokensIn(response.data);
  co_return response;
}

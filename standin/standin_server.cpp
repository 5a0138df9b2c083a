/*
 * Runs a loopback HTTP server that writes its replies to the socket by hand. handleRequest copies
 * the request, lets the test hooks record it and choose a delay, failure or drop, and schedules
 * answer on a timer. answer takes its response from the hooks' control handler, a forced failure
 * or StandinService, and write sends it and closes the connection. The service and the control
 * handler work on the same StandinState. The address is complete once start has succeeded, which
 * also publishes it to that state.
 */
#include "standin_server.h"

#include "capped_tcp_server.h"
#include "demo_data.h"
#include "demo_media.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace {

QString methodName(QHttpServerRequest::Method method) {
  switch (method) {
  case QHttpServerRequest::Method::Get:
    return QStringLiteral("GET");
  case QHttpServerRequest::Method::Put:
    return QStringLiteral("PUT");
  case QHttpServerRequest::Method::Delete:
    return QStringLiteral("DELETE");
  case QHttpServerRequest::Method::Post:
    return QStringLiteral("POST");
  case QHttpServerRequest::Method::Head:
    return QStringLiteral("HEAD");
  case QHttpServerRequest::Method::Options:
    return QStringLiteral("OPTIONS");
  case QHttpServerRequest::Method::Patch:
    return QStringLiteral("PATCH");
  case QHttpServerRequest::Method::Connect:
    return QStringLiteral("CONNECT");
  case QHttpServerRequest::Method::Trace:
    return QStringLiteral("TRACE");
  default:
    return QStringLiteral("UNKNOWN");
  }
}

// Takes everything later steps need out of the request by value, because the reply is built after
// the HTTP layer has finished with the original object.
StandinRequest copyRequest(const QHttpServerRequest &request) {
  StandinRequest copy;
  copy.method = methodName(request.method());
  const QUrl url = request.url();
  copy.path = url.path(QUrl::FullyEncoded);
  if (copy.path.isEmpty())
    copy.path = QStringLiteral("/");
  copy.rawQuery = url.query(QUrl::FullyEncoded);
  // Splits while the path is still encoded and decodes afterwards, so an escaped slash stays
  // inside its segment: "/api/clubs/a%2Fb" gives "api", "clubs", "a/b". Empty parts are skipped,
  // so doubled or trailing slashes do not affect routing.
  for (const QString &segment : copy.path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    copy.segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
  copy.headers = request.headers();
  copy.body = request.body();
  return copy;
}

QByteArray reasonPhrase(int status) {
  // valueToKey returns null for a number that the enum lacks, for instance a made-up status set by
  // a test, hence the fallback word.
  const char *name = QMetaEnum::fromType<QHttpServerResponder::StatusCode>().valueToKey(status);
  return name ? QByteArray(name) : QByteArray("Status");
}

} // namespace

// service_ keeps a reference to *state_, so state_ has to be declared before it: members are built
// in declaration order and destroyed in reverse.
StandinServer::StandinServer(const StandinOptions &options, QObject *parent)
    : QAbstractHttpServer(parent), options_(options),
      state_(
          std::make_unique<StandinState>(options.accessLifetimeSeconds, options.passwordKeyRounds)),
      service_(std::make_unique<StandinService>(*state_)) {
  if (options_.demoData)
    seedDemoData(*state_);
}

StandinServer::~StandinServer() = default;

quint16 StandinServer::start(quint16 port) {
  auto *tcp = new CappedTcpServer(options_.bodyLimitBytes, this);
  if (!tcp->listen(QHostAddress::LocalHost, port)) {
    delete tcp;
    return 0;
  }
  bind(tcp);
  // With port 0 the system picks the number, so it is read back from the socket. The base address
  // needs it, and the demo media links need the base address, which fixes the order of these
  // steps.
  port_ = tcp->serverPort();
  state_->publicBase = baseUrl();
  linkDemoMedia(state_->store, state_->publicBase);
  return port_;
}

QString StandinServer::baseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

bool StandinServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
  const StandinRequest copy = copyRequest(request);
  HookAction action;
  if (!TestHooks::isControlPath(copy)) {
    hooks_.record(copy);
    action = hooks_.actionFor(copy);
    // Reading an invoice adds its own time to any delay a hook asked for: 200 ms from a hook and
    // the default 1500 ms make 1700 ms. On an empty segment list, value(-1) yields an empty string
    // instead of failing.
    if (copy.method == QLatin1String("POST") &&
        copy.segments.value(copy.segments.size() - 1) == QLatin1String("store-invoice-parse"))
      action.delayMs += options_.invoiceReadingDelayMs;
  }
  // Always answer from the event loop, never from inside the HTTP layer's read handler: a
  // dropped connection there would free the request while the layer still uses it.
  QTimer::singleShot(action.delayMs, this,
                     [this, socket = QPointer<QTcpSocket>(socket), copy, action]() {
                       answer(socket, copy, action);
                     });
  // True claims the request, so the HTTP layer sends nothing itself; the reply follows through the
  // socket.
  return true;
}

void StandinServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) {
  write(socket, copyRequest(request),
        StandinResponse::detail(404, QStringLiteral("No se encontró el recurso")));
}

void StandinServer::answer(const QPointer<QTcpSocket> &socket, const StandinRequest &request,
                           const HookAction &action) {
  // The client may have gone during the delay. The QPointer is null if the socket was deleted, and
  // the state check covers one that still exists but is closing.
  if (!socket || socket->state() != QAbstractSocket::ConnectedState)
    return;
  if (action.drop) {
    // abort closes at once without sending anything, so the client sees a broken connection and no
    // status.
    socket->abort();
    return;
  }
  StandinResponse response;
  if (TestHooks::isControlPath(request)) {
    response = hooks_.handleControl(request, *state_);
  } else if (action.failStatus) {
    response = action.failBody.isUndefined()
                   ? StandinResponse::detail(*action.failStatus,
                                             QStringLiteral("Falla provocada por la prueba"))
                   : StandinResponse::json(*action.failStatus, action.failBody);
    // A failBody that is a plain string is sent as raw text, which lets a test imitate an error
    // that is not JSON. Objects and arrays keep the JSON form built above.
    if (!action.failBody.isUndefined() && !action.failBody.isObject() &&
        !action.failBody.isArray()) {
      response.contentType = "text/plain; charset=utf-8";
      response.body = action.failBody.toString().toUtf8();
    }
  } else {
    response = service_->handle(request);
  }
  write(socket, request, response);
}

void StandinServer::write(QTcpSocket *socket, const StandinRequest &request,
                          const StandinResponse &response) {
  // HTTP gives these statuses no body, so the type and length headers are left out as well.
  const bool bodyless = response.status == 204 || response.status == 304 ||
                        (response.status >= 100 && response.status < 200);
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                   reasonPhrase(response.status) + "\r\n";
  if (!bodyless) {
    if (!response.contentType.isEmpty())
      out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  }
  // Every answer closes its connection, so that the head of every request passes the body
  // cap before the HTTP layer reads it (CappedTcpServer).
  out += "Connection: close\r\n\r\n";
  // A HEAD reply carries the length the body would have, but not the body.
  if (!bodyless && request.method != QLatin1String("HEAD"))
    out += response.body;
  socket->write(out);
  // Closes gracefully: Qt first sends the bytes still queued by write, which abort would discard.
  socket->disconnectFromHost();
  if (options_.accessLog) {
    QTextStream(stdout) << request.method << ' ' << request.path << " -> " << response.status
                        << Qt::endl;
  }
}

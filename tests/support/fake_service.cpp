/*
 * Runs an HTTP server on the event loop of the test process and answers from scripts. Bytes
 * collect in a buffer per connection; once a whole request is there, it is recorded, matched to an
 * answer, and that answer goes out at once, after a delay, on release(), or not at all. A
 * connection is busy from the moment its request is taken until the answer is written, and writing
 * it looks in the buffer for the next request. The test has to let events run between sending a
 * request and checking for it. On Linux, a separate listener with a full queue stands for a peer
 * that does not respond.
 */
#include "support/fake_service.h"

#include "support/test_waits.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

QByteArray reasonPhrase(int status) {
  static const QHash<int, QByteArray> phrases = {{200, "OK"},
                                                 {201, "Created"},
                                                 {204, "No Content"},
                                                 {400, "Bad Request"},
                                                 {401, "Unauthorized"},
                                                 {403, "Forbidden"},
                                                 {404, "Not Found"},
                                                 {409, "Conflict"},
                                                 {422, "Unprocessable Entity"},
                                                 {500, "Internal Server Error"},
                                                 {503, "Service Unavailable"}};
  return phrases.value(status, "Status");
}

QString decodeQueryPart(const QString &part) {
  return QUrl::fromPercentEncoding(part.toUtf8());
}

} // namespace

bool RecordedRequest::hasHeader(const QString &name) const {
  for (const auto &[key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

QString RecordedRequest::header(const QString &name) const {
  // The first header of that name wins, whatever its case. An absent header and an empty one both
  // give an empty string; hasHeader() tells them apart.
  for (const auto &[key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      return value;
    }
  }
  return {};
}

QList<std::pair<QString, QString>> RecordedRequest::queryItems() const {
  QList<std::pair<QString, QString>> items;
  if (rawQuery.isEmpty()) {
    return items;
  }
  for (const QString &pair : rawQuery.split(QLatin1Char('&'))) {
    // Only the first "=" separates, so "a=b=c" gives "a" and "b=c", and a bare "flag" gives an
    // empty value. Decoding comes after the splitting, so an encoded "&" or "=" stays inside its
    // part.
    const qsizetype equals = pair.indexOf(QLatin1Char('='));
    if (equals < 0) {
      items.append({decodeQueryPart(pair), QString()});
    } else {
      items.append({decodeQueryPart(pair.left(equals)), decodeQueryPart(pair.mid(equals + 1))});
    }
  }
  return items;
}

QString RecordedRequest::queryValue(const QString &key) const {
  for (const auto &[name, value] : queryItems()) {
    if (name == key) {
      return value;
    }
  }
  return {};
}

FakeAnswer &FakeAnswer::reply(int statusCode, const QJsonObject &json) {
  return reply(statusCode, QJsonDocument(json).toJson(QJsonDocument::Compact), "application/json");
}

FakeAnswer &FakeAnswer::reply(int statusCode, const QJsonArray &json) {
  return reply(statusCode, QJsonDocument(json).toJson(QJsonDocument::Compact), "application/json");
}

FakeAnswer &FakeAnswer::reply(int statusCode, QByteArray content, QByteArray contentType) {
  status = statusCode;
  body = std::move(content);
  // An empty content type leaves the headers as they are, including a Content-Type set earlier.
  if (!contentType.isEmpty()) {
    withHeader("Content-Type", std::move(contentType));
  }
  return *this;
}

FakeAnswer &FakeAnswer::withHeader(QByteArray name, QByteArray value) {
  // Setting a name again, in any case, replaces its value, so a Content-Type given after reply()
  // takes the place of the default one instead of going out twice.
  for (auto &[key, existing] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      existing = std::move(value);
      return *this;
    }
  }
  headers.append({std::move(name), std::move(value)});
  return *this;
}

FakeAnswer &FakeAnswer::after(std::chrono::milliseconds wait) {
  delay = wait;
  return *this;
}

FakeAnswer &FakeAnswer::hold() {
  holds = true;
  return *this;
}

FakeAnswer &FakeAnswer::stall() {
  stalls = true;
  return *this;
}

FakeAnswer &FakeAnswer::drop() {
  drops = true;
  return *this;
}

FakeAnswer &FakeAnswer::respond(Responder handler) {
  responder = std::move(handler);
  return *this;
}

FakeService::FakeService(const QHostAddress &address) {
  connect(&server_, &QTcpServer::newConnection, this, &FakeService::onNewConnection);
  // Port 0 lets the system pick a free port, so several fakes can run side by side. Without a
  // listener no test could go on, so a failure ends the process.
  if (!server_.listen(address, 0)) {
    qFatal("fake service: cannot listen on %s: %s", qPrintable(address.toString()),
           qPrintable(server_.errorString()));
  }
}

FakeService::~FakeService() {
  server_.close();
  // The sockets are the server's children; they go before the bookkeeping that they update.
  for (QTcpSocket *socket : server_.findChildren<QTcpSocket *>()) {
    socket->disconnect(this);
    delete socket;
  }
}

quint16 FakeService::port() const {
  return server_.serverPort();
}

QString FakeService::baseUrl() const {
  return QStringLiteral("http://%1:%2").arg(server_.serverAddress().toString()).arg(port());
}

FakeAnswer &FakeService::on(const QString &method, const QString &path) {
  const std::pair<QString, QString> key{method.toUpper(), path};
  // With a 200 and then a 500 scripted for one route, the first request gets the 200 and later
  // ones the 500. Scripting the route again after that 500 was given drops it; scripting before
  // then adds to the end. The list keeps its elements in place, so the returned reference survives
  // further additions, until its answer is used up or cleared.
  auto &answers = routes_[key];
  // A script kept only to repeat its answer gives way to the new one: the test scripted what
  // the route answers from now on.
  if (repeating_.erase(key) > 0) {
    answers.clear();
  }
  answers.emplace_back();
  return answers.back();
}

FakeAnswer &FakeService::next() {
  queue_.emplace_back();
  return queue_.back();
}

QList<RecordedRequest> FakeService::requestsTo(const QString &method, const QString &path) const {
  QList<RecordedRequest> matching;
  for (const RecordedRequest &request : requests_) {
    if (request.method == method.toUpper() && request.path == path) {
      matching.append(request);
    }
  }
  return matching;
}

RecordedRequest FakeService::lastRequest() const {
  return requests_.isEmpty() ? RecordedRequest{} : requests_.last();
}

bool FakeService::waitForRequests(int count, std::chrono::milliseconds timeout) {
  QSignalSpy received(this, &FakeService::requestReceived);
  const QDeadlineTimer deadline(scaledWait(int(timeout.count())));
  // The recorded list decides, not the number of signals: requests that came before this call
  // count too, back to the last clearRequests().
  while (requests_.size() < count && !deadline.hasExpired()) {
    received.wait(int(qMax<qint64>(1, deadline.remainingTime())));
  }
  return requests_.size() >= count;
}

void FakeService::release() {
  // The list is emptied before anything is sent, because send() may start on a buffered request
  // whose answer is held in turn. That one goes into the fresh list and waits for the next
  // release().
  for (auto &[socket, answer] : std::exchange(held_, {})) {
    send(socket, answer);
  }
}

quint16 FakeService::closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

void FakeService::onNewConnection() {
  while (QTcpSocket *socket = server_.nextPendingConnection()) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A later socket may get the same address, and a busy mark left behind would keep its requests
    // from being read.
    connect(socket, &QObject::destroyed, this, [this, socket] {
      buffers_.remove(socket);
      busy_.remove(socket);
    });
    // This is looked at as a connection is accepted, so it has to be set before the client
    // connects. With no readyRead handler, the bytes stay unread.
    if (stallReading_) {
      // Qt would otherwise keep reading into its own buffer without bound.
      socket->setReadBufferSize(1);
      continue;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    // Bytes may have come before the handler was connected, and no new signal is certain to
    // announce them.
    if (socket->bytesAvailable() > 0) {
      onReadable(socket);
    }
  }
}

void FakeService::onReadable(QTcpSocket *socket) {
  buffers_[socket] += socket->readAll();
  processBuffer(socket);
}

void FakeService::processBuffer(QTcpSocket *socket) {
  // One request at a time per connection, as HTTP/1.1 without pipelining wants.
  if (busy_.value(socket)) {
    return;
  }
  QByteArray &buffer = buffers_[socket];
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) {
    return;
  }
  // Splitting at the line feed leaves a carriage return on each line, which trimming removes.
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  RecordedRequest request;
  request.method = QString::fromLatin1(requestLine.value(0));
  request.target = QString::fromLatin1(requestLine.value(1));
  const qsizetype question = request.target.indexOf(QLatin1Char('?'));
  request.path = question < 0 ? request.target : request.target.left(question);
  request.rawQuery = question < 0 ? QString() : request.target.mid(question + 1);
  qsizetype contentLength = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines.at(i).trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) {
      continue;
    }
    const QString name = QString::fromLatin1(line.left(colon).trimmed());
    const QString value = QString::fromUtf8(line.mid(colon + 1).trimmed());
    request.headers.append({name, value});
    if (name.compare(QLatin1String("Content-Length"), Qt::CaseInsensitive) == 0) {
      contentLength = value.toLongLong();
    }
  }
  const qsizetype bodyStart = headEnd + 4;
  // The body may come in later pieces. With the head ending at 50 and a Content-Length of 10, the
  // body starts at 54 and 64 bytes are needed; until then nothing is taken from the buffer, and
  // the head is parsed again on the next read.
  if (buffer.size() < bodyStart + contentLength) {
    return;
  }
  request.body = buffer.mid(bodyStart, contentLength);
  buffer.remove(0, bodyStart + contentLength);

  // Set before the responder and the signal run, so that no second request of this connection is
  // taken while they do. A stalled answer leaves it set.
  busy_[socket] = true;
  requests_.append(request);
  FakeAnswer answer = answerFor(request);
  // The responder changes this request's copy, so a repeating script stays as it was written. It
  // runs before the flags below are read and can therefore also hold, delay or drop the answer.
  if (answer.responder) {
    answer.responder(request, answer);
  }
  emit requestReceived();

  // The socket can be deleted while its answer is held or delayed; the pointer then turns null and
  // send() does nothing.
  QPointer<QTcpSocket> guarded(socket);
  if (answer.stalls) {
    return;
  }
  // Holding wins over a delay: a held answer goes out on release() without waiting for its delay.
  if (answer.holds) {
    held_.emplace_back(guarded, answer);
    emit answerHeld();
    return;
  }
  if (answer.delay.count() > 0) {
    QTimer::singleShot(answer.delay, this, [this, guarded, answer] { send(guarded, answer); });
  } else {
    send(guarded, answer);
  }
}

FakeAnswer FakeService::answerFor(const RecordedRequest &request) {
  // Routes come before the queue, so a request that a route answers leaves the answers of next()
  // untouched. The path is compared as sent, still percent-encoded.
  const auto route = routes_.find({request.method.toUpper(), request.path});
  if (route != routes_.end() && !route->second.empty()) {
    FakeAnswer answer = route->second.front();
    // The last answer is kept and its route marked as repeating, which tells on() to replace it
    // rather than add to it.
    if (route->second.size() > 1) {
      route->second.pop_front();
    } else {
      repeating_.insert(route->first);
    }
    return answer;
  }
  if (!queue_.empty()) {
    FakeAnswer answer = queue_.front();
    queue_.pop_front();
    return answer;
  }
  // The body names the method and path, so a test that forgot a script can see which one.
  FakeAnswer missing;
  missing.reply(404, QJsonObject{{QStringLiteral("detail"), QStringLiteral("no script for ") +
                                                                request.method + QLatin1Char(' ') +
                                                                request.path}});
  return missing;
}

void FakeService::send(QPointer<QTcpSocket> socket, const FakeAnswer &answer) {
  if (!socket) {
    return;
  }
  // Dropping is decided here, so it can be combined with a delay or a hold.
  if (answer.drops) {
    socket->abort();
    return;
  }
  QByteArray head =
      "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
  for (const auto &[name, value] : answer.headers) {
    head += name + ": " + value + "\r\n";
  }
  // The length is computed from the body and ends the answer for the client, as the connection
  // stays open for its next request.
  head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
  socket->write(head + answer.body);
  // Freed only after the write, so that answers keep the order of their requests. The call after
  // it picks up a request already in the buffer, for which no further readyRead may come.
  busy_[socket.data()] = false;
  processBuffer(socket.data());
}

#ifdef Q_OS_LINUX

StalledListener::StalledListener() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // On failure the object stays not ready, so a test checks isReady() before it uses the port; the
  // destructor closes whatever was opened.
  if (listener_ < 0 ||
      ::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
      ::listen(listener_, 0) != 0) {
    return;
  }
  // The bind asked for port 0, so the port the system chose is read back, both for the URL and for
  // the filler's connection below.
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
  port_ = ntohs(address.sin_port);
  // A listen queue of length 0 holds one established connection; with it taken, the kernel
  // drops every further handshake, so a connecting peer waits without an answer.
  filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
  ready_ = filler_ >= 0 &&
           ::connect(filler_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
}

StalledListener::~StalledListener() {
  if (filler_ >= 0) {
    ::close(filler_);
  }
  if (listener_ >= 0) {
    ::close(listener_);
  }
}

#else

// Elsewhere no socket is opened: isReady() stays false and the port stays 0.
StalledListener::StalledListener() = default;
StalledListener::~StalledListener() = default;

#endif

QString StalledListener::baseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

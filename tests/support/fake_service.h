#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <utility>

class QTcpSocket;

// One request as the fake service received it.
struct RecordedRequest {
  QString method;
  // The request target exactly as it came on the wire, query included.
  QString target;
  // The target's path, still percent-encoded as sent.
  QString path;
  // The raw query (without "?"), still encoded as sent.
  QString rawQuery;
  QList<std::pair<QString, QString>> headers;
  QByteArray body;

  bool hasHeader(const QString &name) const;
  QString header(const QString &name) const;
  // The query parameters, decoded ("%2B" gives "+"; a "+" stays a "+").
  QList<std::pair<QString, QString>> queryItems() const;
  QString queryValue(const QString &key) const;
  QJsonDocument json() const { return QJsonDocument::fromJson(body); }
  QJsonObject jsonObject() const { return json().object(); }
};

// A scripted answer. Build it fluently: fake.on("GET", "/clubs/7").reply(200, json).
class FakeAnswer {
public:
  using Responder = std::function<void(const RecordedRequest &, FakeAnswer &)>;

  FakeAnswer &reply(int status, const QJsonObject &json);
  FakeAnswer &reply(int status, const QJsonArray &json);
  FakeAnswer &reply(int status, QByteArray body = {},
                    QByteArray contentType = "text/plain; charset=utf-8");
  FakeAnswer &withHeader(QByteArray name, QByteArray value);
  // Answers only after this long. A test that needs the request still running at some point
  // holds the answer instead: a delay may pass before the test looks on a busy machine.
  FakeAnswer &after(std::chrono::milliseconds delay);
  // Keeps the answer until the test calls FakeService::release().
  FakeAnswer &hold();
  // Reads the request and never answers (until the fake goes away).
  FakeAnswer &stall();
  // Reads the request and closes the connection without answering.
  FakeAnswer &drop();
  // Fills the answer from the request when it arrives.
  FakeAnswer &respond(Responder responder);

  int status = 200;
  QList<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;
  std::chrono::milliseconds delay{0};
  bool stalls = false;
  bool drops = false;
  bool holds = false;
  Responder responder;
};

// A real HTTP/1.1 server on a loopback address (127.0.0.1 unless given; a free port) inside the
// test process. Answers come
// from scripts per method and path (each script answers once, the last one for a route
// answers every later request too until the route is scripted again), else from the ordered
// queue of next(), else 404. Every request is recorded for assertions.
class FakeService : public QObject {
  Q_OBJECT
public:
  explicit FakeService(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
  ~FakeService() override;

  quint16 port() const;
  // "http://<address>:<port>"
  QString baseUrl() const;
  QString url(const QString &path) const { return baseUrl() + path; }

  // Scripts the answer to a method and a raw path (as sent, without query).
  FakeAnswer &on(const QString &method, const QString &path);
  // Scripts the answer to the next request that no route matches.
  FakeAnswer &next();

  // Accepts connections but never reads from them (the sender's buffers fill up).
  void setStallReading(bool stall) { stallReading_ = stall; }

  const QList<RecordedRequest> &requests() const { return requests_; }
  QList<RecordedRequest> requestsTo(const QString &method, const QString &path) const;
  RecordedRequest lastRequest() const;
  // Waits (handling events) until at least `count` requests arrived, or the time runs out.
  bool waitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  void clearRequests() { requests_.clear(); }

  // How many held answers wait for release().
  int heldCount() const { return int(held_.size()); }
  // Sends every held answer, in the order their requests arrived.
  void release();

  // A loopback port on which nothing listens: connecting to it is refused.
  static quint16 closedPort();

signals:
  void requestReceived();
  void answerHeld();

private:
  void onNewConnection();
  void onReadable(QTcpSocket *socket);
  void processBuffer(QTcpSocket *socket);
  FakeAnswer answerFor(const RecordedRequest &request);
  void send(QPointer<QTcpSocket> socket, const FakeAnswer &answer);

  QTcpServer server_;
  std::map<std::pair<QString, QString>, std::list<FakeAnswer>> routes_;
  // Routes whose one script has answered and now repeats.
  std::set<std::pair<QString, QString>> repeating_;
  std::list<FakeAnswer> queue_;
  QList<RecordedRequest> requests_;
  std::list<std::pair<QPointer<QTcpSocket>, FakeAnswer>> held_;
  QHash<QTcpSocket *, QByteArray> buffers_;
  QHash<QTcpSocket *, bool> busy_;
  bool stallReading_ = false;
};

// A loopback port whose listen queue is full, so that a new connection is never
// established: the peer neither accepts nor refuses. Linux only.
class StalledListener {
public:
  StalledListener();
  ~StalledListener();
  StalledListener(const StalledListener &) = delete;
  StalledListener &operator=(const StalledListener &) = delete;

  bool isReady() const { return ready_; }
  quint16 port() const { return port_; }
  QString baseUrl() const;

private:
  int listener_ = -1;
  int filler_ = -1;
  quint16 port_ = 0;
  bool ready_ = false;
};

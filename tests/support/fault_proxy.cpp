/*
 * Relays between a client and a service on loopback, with a pair of sockets for each connection.
 * The client's bytes are split into whole requests, because the rules apply to single requests;
 * the service's bytes pass as they come, unless the request last sent on is marked to lose its
 * answer. Rules are checked when a request is read, so a test sets them before sending it. A held
 * request keeps the mark it was given then, and the mark takes effect when it is sent on.
 */
#include "support/fault_proxy.h"

#include "support/test_waits.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

struct FaultProxy::Link {
  QTcpSocket *panel = nullptr;
  QTcpSocket *service = nullptr;
  // What the panel sent that is not yet a whole request.
  QByteArray pending;
  // Whole requests waiting for release(), in the order they came.
  QList<Request> held;
  // The request sent on last loses its answer: the service's first bytes end the link.
  bool cutting = false;
  // What the panel gets in place of that answer, when it is replaced rather than cut.
  QByteArray replacement;
};

void lostAnswerRows() {
  QTest::addColumn<QByteArray>("answer");
  QTest::newRow("connection dropped") << QByteArray();
  QTest::newRow("500") << FaultProxy::httpAnswer(500, "Internal Server Error",
                                                 "Internal Server Error", "text/plain");
  QTest::newRow("502") << FaultProxy::httpAnswer(502, "Bad Gateway", "<html>Bad Gateway</html>",
                                                 "text/html");
  QTest::newRow("504") << FaultProxy::httpAnswer(504, "Gateway Timeout", "");
  // The Content-Length matches the short body, 9 bytes, so the HTTP answer is complete and only
  // its JSON is broken.
  QTest::newRow("malformed 200") << FaultProxy::httpAnswer(200, "OK", "{\"id\": \"x");
}

void FaultProxy::loseAnswer(const QByteArray &method, const QString &pathPrefix,
                            const QByteArray &answer) {
  if (answer.isEmpty()) {
    cutAnswers(method, pathPrefix);
  } else {
    replaceAnswers(method, pathPrefix, answer);
  }
}

FaultProxy::FaultProxy(quint16 servicePort, QObject *parent)
    : QTcpServer(parent), servicePort_(servicePort) {
}

FaultProxy::~FaultProxy() {
  // A side closed by its deletion must not reach into the other, half gone.
  for (const std::shared_ptr<Link> &link : links_) {
    QObject::disconnect(link->panel, nullptr, this, nullptr);
    QObject::disconnect(link->service, nullptr, this, nullptr);
  }
  for (const std::shared_ptr<Link> &link : links_) {
    delete link->panel;
    delete link->service;
  }
}

bool FaultProxy::listenOnLoopback() {
  return listen(QHostAddress::LocalHost, 0);
}

QString FaultProxy::rootUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void FaultProxy::cutAnswers(const QByteArray &method, const QString &pathPrefix, int times) {
  cuts_.push_back(Rule{method.toUpper(), pathPrefix, times});
}

void FaultProxy::replaceAnswers(const QByteArray &method, const QString &pathPrefix,
                                QByteArray answer, int times) {
  replacements_.push_back(Rule{method.toUpper(), pathPrefix, times, std::move(answer)});
}

QByteArray FaultProxy::httpAnswer(int status, const QByteArray &reason, const QByteArray &body,
                                  const QByteArray &contentType) {
  return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
         "\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void FaultProxy::holdRequests(const QByteArray &method, const QString &pathPrefix) {
  // The count stays 0 because a hold is not used up by requests: it lasts until release() clears
  // it.
  holds_.push_back(Rule{method.toUpper(), pathPrefix, 0});
}

void FaultProxy::release() {
  // Cleared first, so that requests read from now on pass straight through.
  holds_.clear();
  for (const std::shared_ptr<Link> &link : links_) {
    const QList<Request> held = std::exchange(link->held, {});
    for (const Request &request : held) {
      forward(*link, request);
    }
  }
}

int FaultProxy::heldCount() const {
  int count = 0;
  for (const std::shared_ptr<Link> &link : links_) {
    count += int(link->held.size());
  }
  return count;
}

bool FaultProxy::matches(const Rule &rule, const QByteArray &head) {
  const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
  // The target is compared as sent, query included, and by prefix alone: "/clubs/7" also matches
  // "/clubs/70".
  return requestLine.size() >= 2 && requestLine.at(0).toUpper() == rule.method &&
         QString::fromLatin1(requestLine.at(1)).startsWith(rule.pathPrefix);
}

void FaultProxy::forward(Link &link, const Request &request) {
  // The mark moves to the link only as the request goes out, so a request still held does not
  // affect the answer to one sent before it.
  link.cutting = request.cut;
  link.replacement = request.replacement;
  link.service->write(request.bytes);
}

void FaultProxy::readRequests(Link &link) {
  // One read may bring several requests or part of one, so this goes on until no whole request is
  // left; the rest stays pending for the next read.
  while (true) {
    const qsizetype headEnd = link.pending.indexOf("\r\n\r\n");
    if (headEnd < 0) {
      return;
    }
    const QByteArray head = link.pending.left(headEnd);
    qsizetype bodySize = 0;
    for (const QByteArray &line : head.split('\n')) {
      const qsizetype colon = line.indexOf(':');
      if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
        bodySize = line.mid(colon + 1).trimmed().toLongLong();
      }
    }
    // The 4 is the blank line's length: a head ending at 80 with a Content-Length of 20 makes 104
    // bytes.
    const qsizetype whole = headEnd + 4 + bodySize;
    if (link.pending.size() < whole) {
      return;
    }
    Request request{link.pending.left(whole), false};
    link.pending.remove(0, whole);
    // The first matching rule with cuts left pays for the request, and only that one, so two rules
    // for the same path are used up one after the other.
    for (Rule &rule : cuts_) {
      if (rule.times > 0 && matches(rule, head)) {
        --rule.times;
        ++cut_;
        request.cut = true;
        break;
      }
    }
    for (Rule &rule : replacements_) {
      // A request already cut skips the replacements, whose counts stay for later requests.
      if (!request.cut && rule.times > 0 && matches(rule, head)) {
        --rule.times;
        ++cut_;
        request.cut = true;
        request.replacement = rule.answer;
        break;
      }
    }
    // Once a request is held, later ones on its connection wait too, matching or not; otherwise
    // they would overtake it and the answers would come in the wrong order.
    const bool hold =
        !link.held.isEmpty() || std::any_of(holds_.begin(), holds_.end(),
                                            [&](const Rule &rule) { return matches(rule, head); });
    if (hold) {
      link.held.append(request);
    } else {
      forward(link, request);
    }
  }
}

void FaultProxy::incomingConnection(qintptr descriptor) {
  auto link = std::make_shared<Link>();
  link->panel = new QTcpSocket();
  link->service = new QTcpSocket();
  if (!link->panel->setSocketDescriptor(descriptor)) {
    delete link->panel;
    delete link->service;
    return;
  }
  links_.push_back(link);
  // The handlers below keep a plain pointer, which holds because links_ keeps the link for as long
  // as the proxy lives.
  Link *raw = link.get();
  connect(raw->panel, &QTcpSocket::readyRead, this, [this, raw] {
    raw->pending += raw->panel->readAll();
    readRequests(*raw);
  });
  connect(raw->service, &QTcpSocket::readyRead, this, [raw] {
    const QByteArray bytes = raw->service->readAll();
    if (raw->cutting) {
      // Only the service's first bytes meet the fault. They are read and thrown away, and their
      // arrival shows that the service has the request.
      raw->cutting = false;
      if (raw->replacement.isEmpty()) {
        raw->panel->abort();
        raw->service->abort();
        return;
      }
      // Written before the service's side ends, which ends the panel's side once it is sent.
      raw->panel->write(std::exchange(raw->replacement, {}));
      raw->panel->disconnectFromHost();
      raw->service->abort();
      return;
    }
    raw->panel->write(bytes);
  });
  // When one side closes, the other follows, but disconnectFromHost() first sends what is still
  // waiting to be written, so the end of an answer is not lost.
  connect(raw->panel, &QTcpSocket::disconnected, this,
          [raw] { raw->service->disconnectFromHost(); });
  connect(raw->service, &QTcpSocket::disconnected, this,
          [raw] { raw->panel->disconnectFromHost(); });
  // Started once the handlers are in place. The socket buffers what is written while it is
  // connecting, so an early request is not lost.
  raw->service->connectToHost(QHostAddress::LocalHost, servicePort_);
}

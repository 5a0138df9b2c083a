#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>

#include <memory>
#include <vector>

// A proxy on loopback in front of a service that passes requests and answers through, with two
// faults a test asks for:
// - a request whose answer is cut reaches the service whole, and the moment the service starts
//   to answer (it has done the work by then) both connections are dropped, so the panel never
//   reads the answer;
// - a request whose answer is replaced reaches the service whole, and once the service starts
//   to answer, the panel gets the replacement instead (a gateway's 502, a body cut short) and
//   both connections end;
// - a held request waits in the proxy, with whatever its connection sends after it, until the
//   test releases it.
// It reads HTTP/1.1 requests sent one after another with a Content-Length, as the panel's
// client sends them.
// The rows of a QTest table whose "answer" column says how a write's answer is lost after the
// service did the work: the connection drops (empty), the service answers a 500, a gateway a 502
// or a 504, or a success comes back unreadable.
void lostAnswerRows();

class FaultProxy : public QTcpServer {
  Q_OBJECT
public:
  explicit FaultProxy(quint16 servicePort, QObject *parent = nullptr);
  ~FaultProxy() override;

  bool listenOnLoopback();
  // "http://127.0.0.1:port", where the panel is pointed instead of the service.
  QString rootUrl() const;

  // The next `times` requests of this method whose path starts with `pathPrefix` lose their
  // answer.
  void cutAnswers(const QByteArray &method, const QString &pathPrefix, int times = 1);
  // The next `times` requests of this method whose path starts with `pathPrefix` get `answer`
  // (a whole HTTP/1.1 answer, see httpAnswer) once the service has done their work.
  void replaceAnswers(const QByteArray &method, const QString &pathPrefix, QByteArray answer,
                      int times = 1);
  // An HTTP/1.1 answer with this status line's code and body, that closes its connection.
  static QByteArray httpAnswer(int status, const QByteArray &reason, const QByteArray &body,
                               const QByteArray &contentType = "application/json");
  // The next request of this method whose path starts with `pathPrefix` loses its answer: cut
  // when `answer` is empty, else replaced by it (a row of lostAnswerRows).
  void loseAnswer(const QByteArray &method, const QString &pathPrefix, const QByteArray &answer);
  // From now on requests of this method whose path starts with `pathPrefix` wait for release().
  void holdRequests(const QByteArray &method, const QString &pathPrefix);
  // Sends on every held request and holds no more.
  void release();
  // How many answers were cut or replaced, and how many requests are held now.
  int cutCount() const { return cut_; }
  int heldCount() const;

protected:
  void incomingConnection(qintptr descriptor) override;

private:
  struct Rule {
    QByteArray method;
    QString pathPrefix;
    // Cuts left; a hold rule has none.
    int times = 0;
    // What the panel gets instead of the service's answer; empty for a cut.
    QByteArray answer{};
  };
  struct Request {
    QByteArray bytes;
    bool cut = false;
    QByteArray replacement{};
  };
  struct Link;

  static bool matches(const Rule &rule, const QByteArray &head);
  void readRequests(Link &link);
  void forward(Link &link, const Request &request);

  quint16 servicePort_;
  std::vector<Rule> cuts_;
  std::vector<Rule> replacements_;
  std::vector<Rule> holds_;
  std::vector<std::shared_ptr<Link>> links_;
  int cut_ = 0;
};

#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// One answer of the stand-in as a test sees it.
struct StandinReply {
  int status = 0; // 0 when no answer came (dropped connection, time-out)
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QByteArray contentType;
  QByteArray body;

  QJsonValue json() const;
  QJsonObject object() const { return json().toObject(); }
  QString detail() const { return object().value(QStringLiteral("detail")).toString(); }
};

// A blocking HTTP client for tests: it waits for each answer on the event loop (so an
// in-process stand-in keeps serving meanwhile), never longer than the time-out.
class StandinClient {
public:
  explicit StandinClient(QString rootUrl = {});

  void setRootUrl(const QString &rootUrl) { rootUrl_ = rootUrl; }
  const QString &rootUrl() const { return rootUrl_; }

  // The path is appended to the root as given ("/api/auth/me?x=1").
  StandinReply send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                    const QList<QPair<QByteArray, QByteArray>> &headers = {},
                    int timeoutMs = 10000);
  StandinReply get(const QString &path, const QString &accessToken = {});
  StandinReply sendJson(const QByteArray &method, const QString &path, const QJsonValue &body,
                        const QString &accessToken = {});

private:
  QString rootUrl_;
  std::unique_ptr<QNetworkAccessManager> network_;
};

// Password keys cheap to derive: a test case starts a stand-in and signs in to it, and a key of
// the real cost in each would be most of the suite's run. Sign-in works the same at any cost.
inline constexpr int cheapPasswordKeyRounds = 1;

// Runs the built club-standin on a free port of 127.0.0.1 and drives its test controls.
// The executable comes from the constructor or from CLUB_STANDIN_EXECUTABLE, which
// add_app_test's STANDIN option passes.
// On Linux the stand-in ends when the thread that started it does, also when the test's
// process crashes; start it from a thread that outlives it (the test's own).
class StandinProcess {
public:
  explicit StandinProcess(QString executable = {});
  ~StandinProcess();

  StandinProcess(const StandinProcess &) = delete;
  StandinProcess &operator=(const StandinProcess &) = delete;

  // Starts it and waits until it has printed its port and answered "/health".
  bool start(const QStringList &extraArguments = {}, int timeoutMs = 15000);
  void stop();
  bool isRunning() const;
  const QString &errorString() const { return error_; }

  quint16 port() const { return port_; }
  // The stand-in's process id while it runs, else 0.
  qint64 processId() const { return process_ ? process_->processId() : 0; }
  QString rootUrl() const;    // "http://127.0.0.1:port"
  QString apiBaseUrl() const; // rootUrl() + "/api", the address the panel is given
  StandinClient &client() { return client_; }

  // Test controls. A path is the full one the stand-in sees ("/api/auth/me"); a trailing "*"
  // makes it a prefix. times 0 means until clearRules(); the first `skip` matching requests
  // pass untouched.
  bool delay(const QString &path, int ms, const QString &method = {}, int times = 0);
  bool fail(const QString &path, int status, const QJsonValue &body = QJsonValue::Undefined,
            const QString &method = {}, int times = 0, int skip = 0);
  bool dropConnection(const QString &path, const QString &method = {}, int times = 0);
  bool clearRules();
  bool expireAccessTokens();
  QJsonArray requests();
  // The JSON bodies of the logged requests of one method and full path, oldest first.
  QList<QJsonObject> requestBodies(const QString &method, const QString &path);
  bool clearRequests();
  // A Token for any account of the demo data, without its club's password.
  std::optional<QJsonObject> signIn(const QString &email);

private:
  bool addRule(const QString &kind, QJsonObject rule, const QString &method, int times,
               int skip = 0);

  QString executable_;
  std::unique_ptr<QProcess> process_;
  StandinClient client_;
  quint16 port_ = 0;
  QString error_;
};

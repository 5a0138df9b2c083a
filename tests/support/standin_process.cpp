#include "standin_process.h"

#include "support/child_lifetime.h"
#include "support/test_waits.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace {

// The captured group is the port; start() stores it in port_.
const QRegularExpression
    listeningLine(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));

} // namespace

// An empty body or one that does not parse gives undefined, which object() turns into an empty
// object and detail() into an empty string.
QJsonValue StandinReply::json() const {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  if (document.isArray())
    return document.array();
  if (document.isObject())
    return document.object();
  return QJsonValue::Undefined;
}

StandinClient::StandinClient(QString rootUrl)
    : rootUrl_(std::move(rootUrl)), network_(std::make_unique<QNetworkAccessManager>()) {
}

StandinReply StandinClient::send(const QByteArray &method, const QString &path,
                                 const QByteArray &body,
                                 const QList<QPair<QByteArray, QByteArray>> &headers,
                                 int timeoutMs) {
  QNetworkRequest request(QUrl(rootUrl_ + path));
  for (const auto &[name, value] : headers)
    request.setRawHeader(name, value);
  QNetworkReply *reply = network_->sendCustomRequest(request, method, body);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(scaledWait(timeoutMs));
  // The loop is entered only while the reply is open: a finished signal that had already been
  // emitted would not end it, and the wait would last until the timer fired.
  if (!reply->isFinished())
    loop.exec();

  StandinReply result;
  // Still unfinished here means that the timer ended the loop. The status then stays 0, the same
  // as for a dropped connection, and the error tells the two apart.
  if (!reply->isFinished()) {
    reply->abort();
    result.error = QNetworkReply::TimeoutError;
  } else {
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.body = reply->readAll();
  }
  // The reply is left for the event loop to delete, since its signals may still be on the way; the
  // result holds copies of what was read.
  reply->deleteLater();
  return result;
}

StandinReply StandinClient::get(const QString &path, const QString &accessToken) {
  QList<QPair<QByteArray, QByteArray>> headers{{"Accept", "application/json"}};
  // Without a token no Authorization header is sent, so the request counts as a signed-out one.
  if (!accessToken.isEmpty())
    headers.append({"Authorization", "Bearer " + accessToken.toUtf8()});
  return send("GET", path, {}, headers);
}

StandinReply StandinClient::sendJson(const QByteArray &method, const QString &path,
                                     const QJsonValue &body, const QString &accessToken) {
  QList<QPair<QByteArray, QByteArray>> headers{{"Accept", "application/json"},
                                               {"Content-Type", "application/json"}};
  if (!accessToken.isEmpty())
    headers.append({"Authorization", "Bearer " + accessToken.toUtf8()});
  // A body that is neither an array nor an object is sent as "{}", because toObject() gives an
  // empty object for it.
  const QByteArray bytes = body.isArray()
                               ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                               : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
  return send(method, path, bytes, headers);
}

StandinProcess::StandinProcess(QString executable) : executable_(std::move(executable)) {
  // The environment variable is read only when no path was given. If both are empty, start()
  // reports it and launches nothing.
  if (executable_.isEmpty())
    executable_ = qEnvironmentVariable("CLUB_STANDIN_EXECUTABLE");
}

StandinProcess::~StandinProcess() {
  stop();
}

bool StandinProcess::start(const QStringList &extraArguments, int timeoutMs) {
  // Ends a child from an earlier start and sets port_ back to 0, which the check after the loop
  // relies on.
  stop();
  error_.clear();
  if (executable_.isEmpty()) {
    error_ = QStringLiteral("CLUB_STANDIN_EXECUTABLE is not set");
    return false;
  }
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  endWithThisTest(*process_);
  // Port 0 asks for a free port, which is why the real one has to be read from the output. The
  // caller's arguments come after these.
  QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet"),
                        QStringLiteral("--password-rounds"),
                        QString::number(cheapPasswordKeyRounds)};
  arguments += extraArguments;

  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QByteArray output;
  // The output gathered so far is matched at each arrival, and the same text is quoted in the
  // error when no port was found.
  QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, &loop, [&]() {
    output += process_->readAllStandardOutput();
    const QRegularExpressionMatch match = listeningLine.match(QString::fromUtf8(output));
    if (match.hasMatch()) {
      port_ = static_cast<quint16>(match.captured(1).toUInt());
      loop.quit();
    }
  });
  QObject::connect(process_.get(), &QProcess::finished, &loop, &QEventLoop::quit);
  // A child that could not be launched reports an error but never emits finished, so both signals
  // have to end the wait.
  QObject::connect(process_.get(), &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(scaledWait(timeoutMs));
  process_->start(executable_, arguments);
  loop.exec();
  // The handler captures locals by reference and writes port_. It is cut off here because the
  // health request below runs an event loop in which more output could arrive.
  QObject::disconnect(process_.get(), nullptr, &loop, nullptr);

  // A port still at 0 covers an early exit, a failed launch and a time-out alike. The message is
  // built before stop(), which destroys the process it asks for the reason.
  if (port_ == 0) {
    error_ = QStringLiteral("club-standin did not report its port: %1 %2")
                 .arg(process_->errorString(), QString::fromUtf8(output));
    stop();
    return false;
  }
  // rootUrl() is built from port_, so the client can be pointed at the child only now.
  client_.setRootUrl(rootUrl());
  const StandinReply health = client_.get(QStringLiteral("/health"));
  if (health.status != 200) {
    error_ = QStringLiteral("club-standin did not answer /health");
    stop();
    return false;
  }
  return true;
}

void StandinProcess::stop() {
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->terminate();
    // A child that does not end within five seconds is killed and given five more, so stop() can
    // block for about ten. With no child running it just clears the state.
    if (!process_->waitForFinished(5000)) {
      process_->kill();
      process_->waitForFinished(5000);
    }
  }
  process_.reset();
  port_ = 0;
}

bool StandinProcess::isRunning() const {
  // A child that is still being launched does not count as running, though stop() would end it.
  return process_ && process_->state() == QProcess::Running;
}

QString StandinProcess::rootUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QString StandinProcess::apiBaseUrl() const {
  return rootUrl() + QStringLiteral("/api");
}

bool StandinProcess::addRule(const QString &kind, QJsonObject rule, const QString &method,
                             int times, int skip) {
  if (!method.isEmpty())
    rule.insert(QStringLiteral("method"), method);
  if (times > 0)
    rule.insert(QStringLiteral("times"), times);
  if (skip > 0)
    rule.insert(QStringLiteral("skip"), skip);
  // Success is exactly status 204, so a refused rule and an unanswered request both give false.
  return client_.sendJson("POST", QStringLiteral("/__standin/") + kind, rule).status == 204;
}

bool StandinProcess::delay(const QString &path, int ms, const QString &method, int times) {
  return addRule(QStringLiteral("delay"),
                 {{QStringLiteral("path"), path}, {QStringLiteral("ms"), ms}}, method, times);
}

bool StandinProcess::fail(const QString &path, int status, const QJsonValue &body,
                          const QString &method, int times, int skip) {
  QJsonObject rule{{QStringLiteral("path"), path}, {QStringLiteral("status"), status}};
  // Undefined means that no body was given; an explicit JSON null is still put into the rule.
  if (!body.isUndefined())
    rule.insert(QStringLiteral("body"), body);
  return addRule(QStringLiteral("fail"), rule, method, times, skip);
}

bool StandinProcess::dropConnection(const QString &path, const QString &method, int times) {
  // A drop is a "fail" rule that carries a drop flag in place of a status.
  return addRule(QStringLiteral("fail"),
                 {{QStringLiteral("path"), path}, {QStringLiteral("drop"), true}}, method, times);
}

bool StandinProcess::clearRules() {
  return client_.send("DELETE", QStringLiteral("/__standin/rules")).status == 204;
}

bool StandinProcess::expireAccessTokens() {
  return client_.send("POST", QStringLiteral("/__standin/expire-tokens")).status == 204;
}

QJsonArray StandinProcess::requests() {
  return client_.get(QStringLiteral("/__standin/requests")).json().toArray();
}

QList<QJsonObject> StandinProcess::requestBodies(const QString &method, const QString &path) {
  QList<QJsonObject> bodies;
  for (const QJsonValue &request : requests()) {
    // The logged path is compared whole, so a query in it has to be part of `path`; loggedRequests
    // cuts the query off instead.
    if (request[QStringLiteral("method")].toString() == method &&
        request[QStringLiteral("path")].toString() == path) {
      bodies
          << QJsonDocument::fromJson(request[QStringLiteral("body")].toString().toUtf8()).object();
    }
  }
  return bodies;
}

bool StandinProcess::clearRequests() {
  return client_.send("DELETE", QStringLiteral("/__standin/requests")).status == 204;
}

std::optional<QJsonObject> StandinProcess::signIn(const QString &email) {
  const StandinReply reply = client_.sendJson("POST", QStringLiteral("/__standin/sign-in"),
                                              QJsonObject{{QStringLiteral("email"), email}});
  // Any other status, including 0 for no answer, gives no token, so the caller can tell a refusal
  // from an empty record.
  if (reply.status != 200)
    return std::nullopt;
  return reply.object();
}

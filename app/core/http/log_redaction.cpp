#include "core/http/log_redaction.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

constexpr qsizetype shortestSecret = 8;
constexpr qsizetype secretsKept = 16;

struct Secrets {
  QMutex mutex;
  QList<QString> newestLast;
};

Secrets &secrets() {
  static Secrets instance;
  return instance;
}

QtMessageHandler nextHandler = nullptr;

// A PEM block (a certificate, a private key) wherever it appears, as sent or escaped inside
// JSON text; one cut short (a shortened body) is masked to its end, or to the end of the JSON
// string that holds it.
const QRegularExpression &pemBlock() {
  static const QRegularExpression block(
      QStringLiteral(R"(-----BEGIN [A-Z0-9 ]+-----.*?(?:-----END [A-Z0-9 ]+-----|(?="|$)))"),
      QRegularExpression::DotMatchesEverythingOption);
  return block;
}

// The body keys whose values are credentials the panel sends: remembered as they go out, so
// that an echo of one is masked by value too. A password the service takes has at least the
// length a secret must have to be remembered.
const QStringList &sentCredentialKeys() {
  static const QStringList keys{QStringLiteral("access_token"), QStringLiteral("refresh_token"),
                                QStringLiteral("cert_pem"), QStringLiteral("key_pem"),
                                QStringLiteral("password")};
  return keys;
}

void redactingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  const QString text = LogRedaction::redacted(message);
  if (nextHandler) {
    nextHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
}

} // namespace

namespace LogRedaction {

void rememberSecret(const QString &secret) {
  if (secret.size() < shortestSecret) {
    return;
  }
  Secrets &all = secrets();
  const QMutexLocker lock(&all.mutex);
  all.newestLast.removeAll(secret);
  all.newestLast.append(secret);
  while (all.newestLast.size() > secretsKept) {
    all.newestLast.removeFirst();
  }
}

void rememberTokensIn(const QJsonValue &body) {
  if (!body.isObject()) {
    return;
  }
  const QJsonObject object = body.toObject();
  for (const QString &key : sentCredentialKeys()) {
    const QJsonValue value = object.value(key);
    if (value.isString()) {
      rememberSecret(value.toString());
    }
  }
}

void forgetSecrets() {
  Secrets &all = secrets();
  const QMutexLocker lock(&all.mutex);
  all.newestLast.clear();
}

QString redacted(QString text) {
  Secrets &all = secrets();
  const QMutexLocker lock(&all.mutex);
  for (const QString &secret : all.newestLast) {
    text.replace(secret, mask);
  }
  text.replace(pemBlock(), mask);
  return text;
}

void installMessageFilter() {
  const QtMessageHandler previous = qInstallMessageHandler(redactingHandler);
  if (previous != redactingHandler) {
    nextHandler = previous;
  }
}

} // namespace LogRedaction

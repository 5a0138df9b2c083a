#include "core/http/request_failure.h"

#include "core/http/log_redaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

constexpr qsizetype maxBodyInText = 300;
// Below this, a text is too common to be masked as a secret wherever it appears.
constexpr qsizetype shortestEchoedSecret = 4;

bool isCredentialKey(const QString &key) {
  static const QStringList keys = {QStringLiteral("password"), QStringLiteral("access_token"),
                                   QStringLiteral("refresh_token"), QStringLiteral("cert_pem"),
                                   QStringLiteral("key_pem")};
  return keys.contains(key, Qt::CaseInsensitive);
}

// A service that echoes what it was sent (validation errors do) must not carry a
// credential into the text form through its answer.
QJsonValue maskCredentials(const QJsonValue &value) {
  if (value.isObject()) {
    QJsonObject masked;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      masked.insert(it.key(), isCredentialKey(it.key()) ? QJsonValue(QStringLiteral("***"))
                                                        : maskCredentials(it.value()));
    }
    return masked;
  }
  if (value.isArray()) {
    QJsonArray masked;
    for (const QJsonValue &item : value.toArray()) {
      masked.append(maskCredentials(item));
    }
    return masked;
  }
  return value;
}

QString bodyText(const HttpResponse &response) {
  const QJsonValue masked = maskCredentials(response.data);
  if (masked.isObject()) {
    return QString::fromUtf8(QJsonDocument(masked.toObject()).toJson(QJsonDocument::Compact));
  }
  if (masked.isArray()) {
    return QString::fromUtf8(QJsonDocument(masked.toArray()).toJson(QJsonDocument::Compact));
  }
  if (masked.isString()) {
    return masked.toString();
  }
  return {};
}

// What the request itself carried that must not come back through an echo: its bearer token
// and the values of its body's credential keys (a password under "input" in a validation
// error, say).
QStringList secretsOf(const HttpRequest &request) {
  QStringList found;
  const QString authorization = request.headers.value(QStringLiteral("Authorization"));
  const QString bearer = authorization.section(QLatin1Char(' '), 1).trimmed();
  if (!bearer.isEmpty()) {
    found.append(bearer);
  }
  if (request.body.kind() == HttpBody::Kind::json && request.body.json().isObject()) {
    const QJsonObject body = request.body.json().object();
    for (auto it = body.begin(); it != body.end(); ++it) {
      if (isCredentialKey(it.key()) && it.value().isString() && !it.value().toString().isEmpty()) {
        found.append(it.value().toString());
      }
    }
  }
  return found;
}

// Only the answer body can echo: masking is limited to it, so that a very short secret
// cannot mangle the rest of the text.
QString maskedEcho(QString body, const HttpRequest &request) {
  for (const QString &secret : secretsOf(request)) {
    if (secret.size() >= shortestEchoedSecret) {
      body.replace(secret, LogRedaction::mask);
    }
  }
  return body;
}

QString shortened(const QString &text) {
  if (text.size() <= maxBodyInText) {
    return text;
  }
  return text.left(maxBodyInText) + QStringLiteral("…");
}

} // namespace

RequestFailure::RequestFailure(Kind kind, HttpRequest request, std::optional<HttpResponse> response,
                               QString message)
    : kind_(kind), request_(std::move(request)), response_(std::move(response)),
      message_(std::move(message)) {
  // An absolute address (a download the service handed out) may carry a signed query.
  const QString path = request_.path.section(QLatin1Char('?'), 0, 0);
  QString text =
      QStringLiteral("RequestFailure(%1): %2 %3").arg(kindName(kind_), request_.method, path);
  if (response_) {
    text += QStringLiteral(" -> %1").arg(response_->statusCode);
  }
  if (!message_.isEmpty()) {
    text += QStringLiteral(": ") + message_;
  }
  if (response_) {
    const QString body = maskedEcho(bodyText(*response_), request_);
    if (!body.isEmpty()) {
      text += QStringLiteral(" | ") + shortened(body);
    }
  }
  text_ = LogRedaction::redacted(text).toStdString();
}

std::optional<int> RequestFailure::statusCode() const {
  if (!response_) {
    return std::nullopt;
  }
  return response_->statusCode;
}

QString RequestFailure::kindName(Kind kind) {
  switch (kind) {
  case Kind::connectionTimeout:
    return QStringLiteral("connectionTimeout");
  case Kind::sendTimeout:
    return QStringLiteral("sendTimeout");
  case Kind::receiveTimeout:
    return QStringLiteral("receiveTimeout");
  case Kind::badResponse:
    return QStringLiteral("badResponse");
  case Kind::connectionError:
    return QStringLiteral("connectionError");
  case Kind::cancelled:
    return QStringLiteral("cancelled");
  case Kind::answerTooLarge:
    return QStringLiteral("answerTooLarge");
  case Kind::other:
    break;
  }
  return QStringLiteral("other");
}

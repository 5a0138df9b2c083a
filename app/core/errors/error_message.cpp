#include "core/errors/error_message.h"

#include "core/errors/exception_text.h"
#include "core/errors/service_answer.h"
#include "core/http/log_redaction.h"
#include "core/http/request_failure.h"
#include "core/json/format_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace {

using Kind = RequestFailure::Kind;

bool isBlank(const QString &text) {
  return text.trimmed().isEmpty();
}

// Text items as they are; anything else in its compact JSON form (an object, a number).
QString itemText(const QJsonValue &item) {
  if (item.isString()) {
    return item.toString();
  }
  if (item.isObject()) {
    return QString::fromUtf8(QJsonDocument(item.toObject()).toJson(QJsonDocument::Compact));
  }
  // Wrapped in a list because a document holds only an object or a list.
  const QByteArray wrapped = QJsonDocument(QJsonArray{item}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// What the service said in its answer, if anything.
std::optional<QString> serviceExplanation(const QJsonValue &body) {
  if (body.isObject()) {
    const QJsonObject object = body.toObject();
    const QJsonValue detail = object.value(QStringLiteral("detail"));
    if (detail.isString() && !isBlank(detail.toString())) {
      return detail.toString();
    }
    if (detail.isArray() && !detail.toArray().isEmpty()) {
      const QString first = itemText(detail.toArray().first());
      if (!isBlank(first)) {
        return first;
      }
    }
    const QJsonValue message = object.value(QStringLiteral("message"));
    if (message.isString() && !isBlank(message.toString())) {
      return message.toString();
    }
    return std::nullopt;
  }
  // A plain body (a bare sentence) usually ends in a line break. A page of markup (a gateway's
  // "502 Bad Gateway") explains nothing to the person: the status speaks for it.
  if (body.isString() && !isBlank(body.toString())) {
    const QString text = body.toString().trimmed();
    if (!text.startsWith(u'<')) {
      return text;
    }
  }
  return std::nullopt;
}

std::optional<QString> explainedRequestFailure(const RequestFailure &failure,
                                               const std::optional<QString> &fallback) {
  if (const auto &response = failure.response()) {
    if (auto explanation = serviceExplanation(response->data)) {
      return explanation;
    }
    switch (response->statusCode) {
    case 409:
      return fallback.value_or(QStringLiteral("Conflicto: el recurso ya está en uso"));
    // Whatever the caller was doing, these two say plainly why it could not be done.
    case 403:
      return QStringLiteral("No tenés permiso para hacer esto");
    case 404:
      return QStringLiteral("No se encontró el recurso");
    default:
      return fallback.value_or(QStringLiteral("Error ") + QString::number(response->statusCode));
    }
  }
  switch (failure.kind()) {
  case Kind::connectionTimeout:
  case Kind::receiveTimeout:
    return QStringLiteral("La conexión es lenta o se cortó. Probá de nuevo.");
  case Kind::connectionError:
    return QStringLiteral("Sin conexión. Revisá tu internet.");
  case Kind::answerTooLarge:
    return QStringLiteral("La respuesta del servicio es demasiado grande para mostrarla.");
  default:
    return std::nullopt;
  }
}

// The failure's own text, as the person may read it. A failed request's and an unreadable
// answer's own texts are written for the log (verb, path, what the parser met): in their place
// the person reads a Spanish text, and the log keeps the technical one.
QString shownOwnText(const std::exception &failure) {
  if (const auto *request = dynamic_cast<const RequestFailure *>(&failure)) {
    if (const auto &response = request->response()) {
      return QStringLiteral("Error ") + QString::number(response->statusCode);
    }
    return QStringLiteral("No se pudo completar el pedido al servicio. Probá de nuevo.");
  }
  if (dynamic_cast<const FormatError *>(&failure)) {
    return QStringLiteral("El servicio respondió algo que el panel no pudo leer. Probá de nuevo.");
  }
  return QString::fromUtf8(failure.what());
}

std::optional<QString> shownOwnText(const std::exception_ptr &failure) {
  try {
    if (failure) {
      std::rethrow_exception(failure);
    }
  } catch (const RequestFailure &request) {
    return shownOwnText(request);
  } catch (const FormatError &format) {
    return shownOwnText(format);
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<QString> detailInAnyForm(const std::exception_ptr &failure) {
  const std::optional<ServiceAnswer> answer = serviceAnswerOf(failure);
  if (!answer || !answer->body.isObject()) {
    return std::nullopt;
  }
  const QJsonValue detail = answer->body.toObject().value(QStringLiteral("detail"));
  if (detail.isArray()) {
    return QString::fromUtf8(QJsonDocument(detail.toArray()).toJson(QJsonDocument::Compact));
  }
  if (detail.isObject()) {
    return QString::fromUtf8(QJsonDocument(detail.toObject()).toJson(QJsonDocument::Compact));
  }
  if (detail.isUndefined() || detail.isNull()) {
    return std::nullopt;
  }
  return detail.toVariant().toString();
}

// Texts of some other runtimes' failures start with their class ("Exception: …").
QString ownTextWithoutPrefix(const std::exception_ptr &failure) {
  try {
    if (failure) {
      std::rethrow_exception(failure);
    }
  } catch (const std::exception &known) {
    QString text = QString::fromUtf8(known.what());
    const QLatin1String prefix("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0) {
      text.remove(at, prefix.size());
    }
    return text;
  } catch (...) {
  }
  return QStringLiteral("Error desconocido");
}

QString notARequestText(const std::exception_ptr &failure, const FailureWording &wording) {
  const QString own = shownOwnText(failure).value_or(describeException(failure));
  switch (wording.notARequest) {
  case FailureWording::NotARequest::fallback:
    return wording.fallback.value_or(own);
  case FailureWording::NotARequest::ownText:
    break;
  }
  return own;
}

// A secret that the panel sent (a token) and the service echoed in its answer is masked by
// value in what the person reads, as it is in the log.
QString masked(QString text) {
  return LogRedaction::redacted(std::move(text));
}

QString wordedMessage(std::exception_ptr failure, const FailureWording &wording);

} // namespace

QString extractErrorMessage(std::exception_ptr failure, const FailureWording &wording) {
  return masked(wordedMessage(std::move(failure), wording));
}

namespace {

QString wordedMessage(std::exception_ptr failure, const FailureWording &wording) {
  using Detail = FailureWording::Detail;
  switch (wording.detail) {
  case Detail::explanation:
    return extractErrorMessage(failure, wording.fallback);
  case Detail::nonEmptyText: {
    const std::optional<QString> detail = serviceDetailText(failure);
    return detail && !detail->isEmpty()
               ? *detail
               : shownOwnText(failure).value_or(ownTextWithoutPrefix(failure));
  }
  case Detail::text:
  case Detail::anyForm:
    break;
  }
  if (!isRequestFailure(failure)) {
    return notARequestText(failure, wording);
  }
  const std::optional<QString> detail =
      wording.detail == Detail::text ? serviceDetailText(failure) : detailInAnyForm(failure);
  return detail ? *detail : wording.fallback.value_or(*shownOwnText(failure));
}

} // namespace

namespace {

// Words the service's developer English is made of, and no Spanish sentence holds.
bool readsAsEnglish(const QString &text) {
  for (const QChar c : text) {
    if (c.unicode() > 0x7f) {
      return false;
    }
  }
  static const QRegularExpression englishWord(
      QStringLiteral(R"(\b(the|is|are|not|was|invalid|required|failed|found|must|cannot|)"
                     R"(already|exists|unauthorized|forbidden|internal|server|field|value|)"
                     R"(missing|bad|request|gateway|unavailable|denied|allowed|expired)\b)"),
      QRegularExpression::CaseInsensitiveOption);
  return englishWord.match(text).hasMatch();
}

// The service's explanation as the person may read it: a "detail" text, the "msg" of the first
// item of a "detail" list, or a "message" text, in JSON only.
std::optional<QString> serviceSentence(const QJsonValue &body) {
  if (!body.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = body.toObject();
  const QJsonValue detail = object.value(QStringLiteral("detail"));
  QString text;
  if (detail.isString()) {
    text = detail.toString();
  } else if (detail.isArray() && !detail.toArray().isEmpty()) {
    const QJsonValue first = detail.toArray().first();
    text = first.isObject() ? first.toObject().value(QStringLiteral("msg")).toString()
                            : first.toString();
  }
  if (isBlank(text)) {
    text = object.value(QStringLiteral("message")).toString();
  }
  text = text.trimmed();
  if (text.isEmpty() || readsAsEnglish(text)) {
    return std::nullopt;
  }
  return text;
}

QString statusSentence(int status, const std::optional<QString> &fallback) {
  switch (status) {
  case 401:
    return QStringLiteral("Tu sesión terminó; ingresá de nuevo.");
  case 403:
    return QStringLiteral("No tenés permiso para hacer esto");
  case 404:
    return QStringLiteral("No se encontró el recurso");
  case 409:
    return fallback.value_or(QStringLiteral("Conflicto: el recurso ya está en uso"));
  default:
    break;
  }
  if (fallback) {
    return *fallback;
  }
  if (status >= 500) {
    return QStringLiteral("El servicio no pudo responder. Probá de nuevo en un rato.");
  }
  return QStringLiteral("El servicio no aceptó el pedido. Revisá los datos y probá de nuevo.");
}

} // namespace

QString failureWords(std::exception_ptr failure, const std::optional<QString> &fallback) {
  try {
    if (failure) {
      std::rethrow_exception(failure);
    }
  } catch (const RequestFailure &request) {
    if (const auto &response = request.response()) {
      return masked(
          serviceSentence(response->data).value_or(statusSentence(response->statusCode, fallback)));
    }
    if (auto text = explainedRequestFailure(request, fallback)) {
      return masked(*text);
    }
  } catch (...) {
  }
  return extractErrorMessage(failure, fallback);
}

QString extractErrorMessage(const std::exception &failure, const std::optional<QString> &fallback) {
  if (const auto *shown = dynamic_cast<const ShownFailure *>(&failure)) {
    return masked(shown->words());
  }
  if (const auto *request = dynamic_cast<const RequestFailure *>(&failure)) {
    if (auto text = explainedRequestFailure(*request, fallback)) {
      return masked(*text);
    }
  }
  return masked(fallback.value_or(shownOwnText(failure)));
}

QString extractErrorMessage(std::exception_ptr failure, const std::optional<QString> &fallback) {
  try {
    if (failure) {
      std::rethrow_exception(failure);
    }
  } catch (const std::exception &known) {
    return extractErrorMessage(known, fallback);
  } catch (...) {
  }
  // Nothing to read a text from: something that is not a std::exception was thrown.
  return masked(fallback.value_or(QStringLiteral("Error desconocido")));
}

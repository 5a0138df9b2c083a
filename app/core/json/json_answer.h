#pragma once

#include "core/json/format_error.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// Reading a whole service answer: an object answer becomes one record, a list answer (the body
// itself, a JSON list of objects) a list of records. An empty body fails either way.

// Decodes a body; an empty or blank body gives an undefined value, text that is not JSON fails.
QJsonValue parseJsonBody(const QByteArray &body);

// The body as an object; anything else (an empty body included) fails.
QJsonObject requireObjectAnswer(const QJsonValue &body);
// The body as a list; anything else (an empty body included) fails.
QJsonArray requireListAnswer(const QJsonValue &body);

template <typename T> T readObject(const QJsonValue &body) {
  return T::fromJson(requireObjectAnswer(body));
}

template <typename T> QList<T> readList(const QJsonValue &body) {
  const QJsonArray items = requireListAnswer(body);
  QList<T> result;
  result.reserve(items.size());
  qsizetype index = 0;
  for (const QJsonValueConstRef item : items) {
    // Spelled out only for a failure: building it for every item cost more than the item.
    const auto where = [&] { return u'[' + QString::number(index) + u']'; };
    if (!item.isObject()) {
      throw FormatError(QStringLiteral("answer"), where(), QStringLiteral("must be an object"));
    }
    try {
      result.append(T::fromJson(item.toObject()));
    } catch (const FormatError &inner) {
      throw FormatError(QStringLiteral("answer"), where(), QStringLiteral("> ") + inner.message());
    }
    ++index;
  }
  return result;
}

// For the few lists the service may answer with no body at all: no body (or an empty one,
// whatever its type) is an empty list; anything else is read as readList reads it.
template <typename T> QList<T> readListOrEmpty(const QJsonValue &body) {
  if (body.isUndefined() || body.isNull() ||
      (body.isString() && body.toString().trimmed().isEmpty())) {
    return {};
  }
  return readList<T>(body);
}

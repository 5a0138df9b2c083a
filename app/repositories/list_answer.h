#pragma once

#include "core/http/answer_decoding.h"
#include "core/http/http_response.h"
#include "core/http/work_aside.h"
#include "core/json/json_answer.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// A list answer that may hold thousands of records (a month of bookings): read straight from
// its bytes by T's field table, which T must read by alone (its fromJson is `fields().read`).
// An answer the bytes leave to Qt's JSON (json_bytes.h) is read as every other list answer
// is, with the same records or the same failure; so is one the client decoded already.
template <class T> QList<T> readListAnswer(const HttpResponse &response) {
  if (response.data.isUndefined() &&
      isJsonContentType(response.headers.value(QStringLiteral("Content-Type")))) {
    if (std::optional<QList<T>> records = T::fields().readList(response.raw)) {
      return std::move(*records);
    }
  }
  return readList<T>(response.data.isUndefined() ? decodeSuccessBody(response, ResponseType::json)
                                                 : response.data);
}

// The same, on a worker thread for a large answer.
template <class T> QCoro::Task<QList<T>> readListAnswerAside(HttpResponse response) {
  if (response.raw.size() < readAsideFrom) {
    co_return readListAnswer<T>(response);
  }
  // Named, not a temporary of the awaiting expression: GCC 12 destroys such a temporary twice.
  auto read = [response = std::move(response)] { return readListAnswer<T>(response); };
  QCoro::Task<QList<T>> reading = runAside(std::move(read));
  co_return co_await std::move(reading);
}

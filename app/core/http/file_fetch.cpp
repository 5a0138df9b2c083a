#include "core/http/file_fetch.h"

#include "core/http/http_client.h"

#include <QTimer>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace {

// The download and the deadline race; whichever settles first resumes the waiting caller.
struct Race {
  bool settled = false;
  bool timedOut = false;
  QByteArray bytes;
  std::exception_ptr failure;
  std::coroutine_handle<> waiter;

  void settle() {
    settled = true;
    if (auto handle = std::exchange(waiter, {})) {
      handle.resume();
    }
  }
};

struct RaceAwaiter {
  std::shared_ptr<Race> race;
  bool await_ready() const { return race->settled; }
  void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
  void await_resume() const {}
};

QCoro::Task<> download(std::shared_ptr<HttpClient> client, QString url,
                       std::shared_ptr<Race> race) {
  RequestOptions options;
  options.responseType = ResponseType::bytes;
  try {
    QCoro::Task<HttpResponse> fetching = client->get(url, options);
    const HttpResponse response = co_await std::move(fetching);
    if (!race->settled) {
      race->bytes = response.raw;
    }
  } catch (...) {
    if (!race->settled) {
      race->failure = std::current_exception();
    }
  }
  if (!race->settled) {
    race->settle();
  }
}

} // namespace

QCoro::Task<QByteArray> fetchFileBytes(QString url, std::chrono::milliseconds limit) {
  HttpClient::Options options;
  // Each phase is held to the whole limit too, so that a download that lost the race still
  // ends on its own.
  options.connectTimeout = limit;
  options.sendTimeout = limit;
  options.receiveTimeout = limit;
  // No base address and no hook: the request goes out with no Authorization header at all.
  const auto client = HttpClient::create(options);
  auto race = std::make_shared<Race>();
  QTimer::singleShot(limit, [race] {
    if (!race->settled) {
      race->timedOut = true;
      race->settle();
    }
  });
  // Runs to its end on its own; the client lives until its request has finished.
  download(client, url, race);
  RaceAwaiter awaiter{race};
  co_await awaiter;
  if (race->timedOut) {
    HttpRequest request;
    request.path = url;
    throw RequestFailure(
        RequestFailure::Kind::receiveTimeout, std::move(request), std::nullopt,
        QStringLiteral("the file did not arrive within %1 ms").arg(qint64(limit.count())));
  }
  if (race->failure) {
    std::rethrow_exception(race->failure);
  }
  co_return race->bytes;
}

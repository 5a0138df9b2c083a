#pragma once

#include "core/http/request_failure.h"

#include <QTimer>

#include <chrono>
#include <optional>

class QNetworkReply;

// QtNetwork has only an inactivity time-out for a whole transfer; this tells the phases of
// one reply apart (waiting for a free connection, connecting, sending the request, waiting
// for and reading the answer) and aborts the reply when one of them takes longer than its
// limit. Sending and receiving are limits on silence: each sign of progress starts the clock
// of the phase again.
//
// QtNetwork opens at most six connections to one origin and queues the requests beyond
// them. A queued request has not started connecting, so the connect limit would fail it for
// the slowness of the requests ahead of it: it waits under the receive limit instead, and
// its connect clock starts when its own connection does.
class ReplyPhaseWatch {
public:
  struct Limits {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds send;
    std::chrono::milliseconds receive;
  };

  // How the request starts: connecting at once, or queued behind the connections in use.
  enum class Start { connecting, queued };

  // `bodySize` is the size of the request body (0 for none): the request is sent when all
  // of it is, whatever QtNetwork's requestSent() says (it comes after the first chunk).
  ReplyPhaseWatch(QNetworkReply *reply, Limits limits, qint64 bodySize, Start start);
  ReplyPhaseWatch(const ReplyPhaseWatch &) = delete;
  ReplyPhaseWatch &operator=(const ReplyPhaseWatch &) = delete;

  // The time-out that aborted the reply, if one did.
  std::optional<RequestFailure::Kind> expired() const { return expired_; }
  std::chrono::milliseconds limitOfExpired() const;

private:
  enum class Phase { queued, connecting, sending, receiving };

  void enter(Phase phase);
  std::chrono::milliseconds limitOf(Phase phase) const;
  void onExpired();
  bool beforeSending() const { return phase_ == Phase::queued || phase_ == Phase::connecting; }

  QNetworkReply *reply_;
  Limits limits_;
  qint64 bodySize_;
  Phase phase_ = Phase::connecting;
  QTimer timer_;
  std::optional<RequestFailure::Kind> expired_;
};

/*
 * Times a network reply phase by phase with one single-shot timer and aborts it when the current
 * phase runs out. The reply's signals drive enter(), which notes the phase and restarts the timer,
 * so a limit measures the time since the last progress, not the whole transfer. onExpired()
 * records the kind of time-out before aborting, so that whoever awaits the reply can tell it from
 * other cancellations.
 */
#include "core/http/reply_phase_watch.h"

#include <QNetworkReply>

ReplyPhaseWatch::ReplyPhaseWatch(QNetworkReply *reply, Limits limits, qint64 bodySize, Start start)
    : reply_(reply), limits_(limits), bodySize_(bodySize) {
  timer_.setSingleShot(true);
  // With the timer as context, the connections end with it, so a reply that outlives the watch
  // calls nothing here.
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { onExpired(); });

  // The connect clock starts (again) whenever this request's own socket starts connecting.
  QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &timer_, [this] {
    if (beforeSending()) {
      enter(Phase::connecting);
    }
  });
  QObject::connect(reply, &QNetworkReply::encrypted, &timer_, [this] {
    if (beforeSending()) {
      enter(Phase::sending);
    }
  });
  QObject::connect(reply, &QNetworkReply::uploadProgress, &timer_, [this](qint64 sent, qint64) {
    // Late upload signals must not turn the phase back. Of a 100-byte body, 40 sent restarts the
    // send clock and 100 starts the wait for the answer.
    if (phase_ == Phase::receiving || sent <= 0) {
      return;
    }
    enter(sent >= bodySize_ ? Phase::receiving : Phase::sending);
  });
  QObject::connect(reply, &QNetworkReply::requestSent, &timer_, [this] {
    if (bodySize_ == 0) {
      enter(Phase::receiving);
    } else if (beforeSending()) {
      enter(Phase::sending);
    }
  });
  const auto answerProgress = [this] { enter(Phase::receiving); };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer_, answerProgress);
  QObject::connect(reply, &QNetworkReply::readyRead, &timer_, answerProgress);
  QObject::connect(reply, &QNetworkReply::downloadProgress, &timer_, answerProgress);
  QObject::connect(reply, &QNetworkReply::finished, &timer_, [this] { timer_.stop(); });

  enter(start == Start::queued ? Phase::queued : Phase::connecting);
}

std::chrono::milliseconds ReplyPhaseWatch::limitOfExpired() const {
  switch (expired_.value_or(RequestFailure::Kind::other)) {
  case RequestFailure::Kind::connectionTimeout:
    return limits_.connect;
  case RequestFailure::Kind::sendTimeout:
    return limits_.send;
  case RequestFailure::Kind::receiveTimeout:
    return limits_.receive;
  default:
    break;
  }
  return std::chrono::milliseconds(0);
}

void ReplyPhaseWatch::enter(Phase phase) {
  // Signals that follow the abort must not start the timer again.
  if (expired_) {
    return;
  }
  phase_ = phase;
  timer_.start(limitOf(phase));
}

std::chrono::milliseconds ReplyPhaseWatch::limitOf(Phase phase) const {
  switch (phase) {
  case Phase::connecting:
    return limits_.connect;
  case Phase::sending:
    return limits_.send;
  // A queued request is held to the receive limit, and its expiry counts as receiveTimeout.
  case Phase::queued:
  case Phase::receiving:
    break;
  }
  return limits_.receive;
}

void ReplyPhaseWatch::onExpired() {
  switch (phase_) {
  case Phase::connecting:
    expired_ = RequestFailure::Kind::connectionTimeout;
    break;
  case Phase::sending:
    expired_ = RequestFailure::Kind::sendTimeout;
    break;
  case Phase::queued:
  case Phase::receiving:
    expired_ = RequestFailure::Kind::receiveTimeout;
    break;
  }
  reply_->abort();
}

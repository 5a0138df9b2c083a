/*
 * A Qt message handler appends each message, whatever its type, to a static list and then passes
 * it on to the handler it replaced. The list and that handler are static because a message handler
 * is a plain function with no object to reach. The constructor starts from an empty list, and the
 * destructor puts the earlier handler back.
 */
#include "support/log_capture.h"

namespace {

QStringList &captured() {
  static QStringList lines;
  return lines;
}

QtMessageHandler &chained() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

void record(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  captured().append(message);
  if (chained()) {
    chained()(type, context, message);
  }
}

} // namespace

LogCapture::LogCapture() {
  captured().clear();
  previous_ = qInstallMessageHandler(record);
  chained() = previous_;
}

LogCapture::~LogCapture() {
  qInstallMessageHandler(previous_);
  chained() = nullptr;
  captured().clear();
}

QStringList LogCapture::lines() const {
  return captured();
}

QStringList LogCapture::startingWith(const QString &prefix) const {
  QStringList matching;
  for (const QString &line : captured()) {
    if (line.startsWith(prefix)) {
      matching.append(line);
    }
  }
  return matching;
}

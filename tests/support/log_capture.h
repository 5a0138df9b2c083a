#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every debug line while it exists (and still lets them through), so that a test can
// wait for a log line with QTRY_VERIFY(log.contains(...)).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture &) = delete;
  LogCapture &operator=(const LogCapture &) = delete;

  QStringList lines() const;
  bool contains(const QString &line) const { return lines().contains(line); }
  // The lines that start with `prefix`.
  QStringList startingWith(const QString &prefix) const;

private:
  QtMessageHandler previous_;
};

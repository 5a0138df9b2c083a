#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Which codes a barcode scanner acts on. Alone it lets the first code through and nothing
// after; continuous, it lets one code through at a time, the same code again only once 1500 ms
// have passed since it was let through, and drops what comes while the last one is handled.
class ScanGate {
public:
  static constexpr qint64 sameCodePauseMs = 1500;

  explicit ScanGate(bool continuous) : continuous_(continuous) {}

  // The code of a detection to act on (its first barcode with text), or none to ignore it.
  std::optional<QString> admit(const QList<QString> &texts, const QDateTime &now);
  // What the handler answered for the code let through; none changes nothing but the wait.
  void answered(const std::optional<QString> &message);

  bool isContinuous() const { return continuous_; }
  bool isBusy() const { return busy_; }
  bool isClosed() const { return closed_; }
  int handledCount() const { return handled_; }
  std::optional<QString> lastMessage() const { return message_; }

private:
  bool continuous_;
  bool busy_ = false;
  bool closed_ = false;
  int handled_ = 0;
  std::optional<QString> lastCode_;
  QDateTime lastAt_;
  std::optional<QString> message_;
};

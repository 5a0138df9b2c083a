/*
 * Filters a scanner's detections; in continuous mode each code admit() returns needs an answered()
 * call, even without a message, or the gate stays busy and drops the rest.
 */
#include "screens/shop/scan_gate.h"

std::optional<QString> ScanGate::admit(const QList<QString> &texts, const QDateTime &now) {
  std::optional<QString> code;
  for (const QString &text : texts) {
    if (!text.isEmpty()) {
      code = text;
      break;
    }
  }
  if (!code) {
    return std::nullopt;
  }
  if (!continuous_) {
    if (closed_) {
      return std::nullopt;
    }
    closed_ = true;
    return code;
  }
  if (busy_) {
    return std::nullopt;
  }
  // A repeat at 1499 ms is dropped, at 1500 it passes.
  if (code == lastCode_ && lastAt_.isValid() && lastAt_.msecsTo(now) < sameCodePauseMs) {
    return std::nullopt;
  }
  lastCode_ = code;
  lastAt_ = now;
  busy_ = true;
  return code;
}

void ScanGate::answered(const std::optional<QString> &message) {
  busy_ = false;
  if (message) {
    message_ = message;
    ++handled_;
  }
}

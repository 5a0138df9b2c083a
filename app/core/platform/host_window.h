#pragma once

#include <QPointer>
#include <QWidget>

// The main window that the host created; the app puts its root component inside it.
class HostWindow {
public:
  static constexpr const char *facilityName = "hostWindow";

  explicit HostWindow(QWidget *window) : window_(window) {}
  QWidget *window() const { return window_; }

private:
  QPointer<QWidget> window_;
};

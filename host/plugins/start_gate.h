#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>

// Holds back start-up work that the first frame does not show (the secure store's first
// read loads the keyring's client and its libraries) until that frame is on the screen, so
// the window appears first. It opens by itself after a while in case no frame comes, for a
// window started minimised.
class StartGate : public QObject {
  Q_OBJECT
public:
  explicit StartGate(std::chrono::milliseconds latest = std::chrono::seconds(1));

  bool isOpen() const { return open_; }
  void open();
  // Opens the next time the event loop is about to wait, when what is queued (the frame's
  // requests to the display among it) has gone out.
  void openWhenIdle();
  // Resumes once the gate is open; at once if it already is.
  QCoro::Task<> passed();

signals:
  void opened();

private:
  bool open_ = false;
  QTimer latest_;
};

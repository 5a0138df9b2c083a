#pragma once

#include <QElapsedTimer>
#include <QWidget>

// The panel's one top-level window. It reports, once, how long the start took until its
// first frame reached the screen, and says when it has.
class MainWindow : public QWidget {
  Q_OBJECT
public:
  explicit MainWindow(QElapsedTimer startClock, QWidget *parent = nullptr);

signals:
  void firstFrameShown();

protected:
  bool event(QEvent *event) override;

private:
  QElapsedTimer startClock_;
  bool firstFrameSeen_ = false;
};

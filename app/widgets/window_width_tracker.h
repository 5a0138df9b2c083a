#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Tells a widget when the width of its window changes, also after the widget moves to another
// window. Page-frame pieces depend on the window's width, not on their own.
class WindowWidthTracker : public QObject {
  Q_OBJECT
public:
  explicit WindowWidthTracker(QWidget *watched);
  int windowWidth() const;

signals:
  void windowWidthChanged(int width);

protected:
  bool eventFilter(QObject *object, QEvent *event) override;

private:
  void attach();

  QWidget *watched_;
  QPointer<QWidget> window_;
  int lastWidth_ = -1;
};

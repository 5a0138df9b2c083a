#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

// Press feedback: the child is drawn 0.94 of its size, about its centre, while pressed, and
// eases back over 90 ms. Without a tap callback it only watches the pointer, so a button inside
// keeps handling its own clicks (and a disabled one still shrinks). With a callback it is the
// tap target itself: a release inside calls it, a drag off the widget cancels.
class TapScale : public QWidget {
  Q_OBJECT
public:
  explicit TapScale(QWidget *child, std::function<void()> onTap = {}, QWidget *parent = nullptr);

  QWidget *child() const { return child_; }
  bool isPressed() const { return pressed_; }
  // The scale the child is drawn at now (1 at rest, 0.94 when fully pressed).
  double currentScale() const { return scale_; }
  // How many times the pressed state actually changed; setting the same value again is free.
  int pressedChanges() const { return pressedChanges_; }
  // True when the component is itself the tap target (it was given a callback).
  bool isTappable() const { return bool(onTap_); }
  // Runs the tap callback, as assistive technology's press action does.
  void activate();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

  static constexpr double pressedScale = 0.94;

protected:
  bool eventFilter(QObject *object, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;

private:
  void watch(QObject *object);
  void setPressed(bool pressed);
  void placeChild();
  bool handlePointer(QEvent *event);

  QWidget *child_;
  std::function<void()> onTap_;
  bool pressed_ = false;
  bool tracking_ = false;
  int pressedChanges_ = 0;
  double scale_ = 1.0;
  QVariantAnimation animation_;
};

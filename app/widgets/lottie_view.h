#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace rlottie {
class Animation;
}

// Plays a vector animation (Lottie JSON) in a loop, drawn frame by frame into an image.
class LottieView : public QWidget {
  Q_OBJECT
public:
  // `resource` is a file or Qt resource path. When it cannot be read or parsed the view stays
  // empty and isValid() is false, so the caller can show something else in its place.
  explicit LottieView(const QString &resource, QSize size, QWidget *parent = nullptr);
  ~LottieView() override;

  bool isValid() const { return animation_ != nullptr; }
  int frameCount() const;
  int currentFrame() const { return frame_; }
  // The current frame as drawn, for tests and for the accessible description.
  QImage frameImage() const { return image_; }

  QSize sizeHint() const override { return size_; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void renderFrame();
  void advance();

  std::unique_ptr<rlottie::Animation> animation_;
  QSize size_;
  QImage image_;
  QTimer timer_;
  int frame_ = 0;
};

#pragma once

#include <QWidget>

// The green logo tile: a rounded square with a diagonal green gradient and a white racket,
// with or without a soft green shadow below. Screens use it at 64 with the shadow and at 30
// without.
class BrandMark : public QWidget {
  Q_OBJECT
public:
  explicit BrandMark(int size = 64, bool shadow = true, QWidget *parent = nullptr);

  int markSize() const { return size_; }
  bool hasShadow() const { return shadow_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int shadowRoom() const { return shadow_ ? qMax(4, size_ / 6) : 0; }

  int size_;
  bool shadow_;
};

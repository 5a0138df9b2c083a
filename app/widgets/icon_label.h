#pragma once

#include <QColor>
#include <QWidget>

// A Material icon drawn at a pixel size in one colour. Decorative unless given an accessible
// name.
class IconLabel : public QWidget {
  Q_OBJECT
public:
  explicit IconLabel(const QString &iconName, int pixelSize = 24, const QColor &color = QColor(),
                     QWidget *parent = nullptr);

  QString iconName() const { return iconName_; }
  void setIconName(const QString &name);
  void setColor(const QColor &color);
  QColor color() const { return color_; }
  void setPixelSize(int pixelSize);

  QSize sizeHint() const override { return {pixelSize_, pixelSize_}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString iconName_;
  int pixelSize_;
  QColor color_;
};

#pragma once

#include <QColor>
#include <QWidget>

class IconLabel;

// A round badge: a Material icon in its colour on the same colour, faint.
class IconBadge : public QWidget {
  Q_OBJECT
public:
  IconBadge(const QString &iconName, const QColor &color, int diameter = 40,
            QWidget *parent = nullptr);

  void setColor(const QColor &color);
  void setIconName(const QString &iconName);
  QColor color() const { return color_; }
  QSize sizeHint() const override { return {diameter_, diameter_}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The tint behind the icon: the icon's colour at this opacity.
  static constexpr double tintOpacity = 0.12;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  IconLabel *icon_;
  QColor color_;
  int diameter_;
};

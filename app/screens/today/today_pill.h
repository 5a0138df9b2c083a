#pragma once

#include <QColor>
#include <QWidget>

// A rounded chip tinted with its colour: an icon, then the text in the colour, cut with "…"
// when the room runs out. The day view's player chips and tournament tags.
class TodayPill : public QWidget {
  Q_OBJECT
public:
  TodayPill(const QString &iconName, const QString &text, const QColor &color,
            QWidget *parent = nullptr);
  void setText(const QString &text);
  QString text() const { return text_; }
  QColor color() const { return color_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString iconName_;
  QString text_;
  QColor color_;
};

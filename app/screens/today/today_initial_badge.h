#pragma once

#include <QColor>
#include <QWidget>

// A round badge holding a person's initial: the tint of one colour behind the letter in another.
class TodayInitialBadge : public QWidget {
  Q_OBJECT
public:
  TodayInitialBadge(const QColor &tint, const QColor &letterColor, int diameter,
                    QWidget *parent = nullptr);
  // The initial of this name ("?" for an empty one).
  void setName(const QString &name);
  QString letter() const { return letter_; }
  QSize sizeHint() const override { return {diameter_, diameter_}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor tint_;
  QColor letterColor_;
  int diameter_;
  QString letter_;
};

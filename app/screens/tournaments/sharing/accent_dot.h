#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QVariantAnimation>

// One round accent to choose, filled with its colour: the chosen one has a thicker dark border
// and a soft glow of its own colour, the others a thin light border; the change eases in.
class AccentDot : public QAbstractButton {
  Q_OBJECT
public:
  AccentDot(const QString &label, const QColor &color, QWidget *parent = nullptr);

  QColor color() const { return color_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor color_;
  QVariantAnimation ease_;
  // 0 for a dot not chosen, 1 for the chosen one, in between while it changes.
  double chosen_ = 0;
};

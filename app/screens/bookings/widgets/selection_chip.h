#pragma once

#include <QAbstractButton>
#include <QEasingCurve>

class QVariantAnimation;

// What the bookings' pills share: a button whose selection its owner sets (a tap only reports
// itself, it never toggles) and whose look moves from idle to selected over a short animation
// when it is shown, at once when it is not. Each pill paints itself from selectionProgress().
class SelectionChip : public QAbstractButton {
  Q_OBJECT
public:
  void setSelected(bool selected);
  bool isSelected() const { return isChecked(); }
  // 0 unselected to 1 selected, moving while the look changes.
  double selectionProgress() const { return selection_; }

  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  SelectionChip(const QString &label, int animationMs, QEasingCurve easing, QWidget *parent);
  void nextCheckState() override {}

private:
  double selection_ = 0;
  QVariantAnimation *animation_;
};

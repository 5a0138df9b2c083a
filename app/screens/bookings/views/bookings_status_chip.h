#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

// A rounded pill of the list's status filter: filled in its own colour with a white label when
// chosen, white with a light border and a grey-green label when not; the change is animated.
// Its owner sets the choice: a tap only reports itself.
class BookingsStatusChip : public QAbstractButton {
  Q_OBJECT
public:
  BookingsStatusChip(const QString &label, QRgb color, QWidget *parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return isChecked(); }
  QRgb color() const { return color_; }
  // 0 unselected to 1 selected, moving while the look changes.
  double selectionProgress() const { return selection_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  void nextCheckState() override {}

private:
  QFont labelFont() const;

  QRgb color_;
  double selection_ = 0;
  QVariantAnimation *animation_;
};

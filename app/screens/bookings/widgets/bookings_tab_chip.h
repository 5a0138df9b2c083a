#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// A rounded pill of the hub's view tabs and range pills: filled in the brand green with white
// bold text when selected, outlined with medium text when not; the change of look is animated.
// Its selection is set by its owner: a tap only reports itself (clicked), it never toggles.
class BookingsTabChip : public QAbstractButton {
  Q_OBJECT
public:
  BookingsTabChip(const QString &label, const QString &iconName, QWidget *parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return isChecked(); }
  void setShowIcon(bool show);
  bool showsIcon() const { return showIcon_; }
  const QString &iconName() const { return iconName_; }
  // How far the look has moved towards selected: 0 to 1, reaching its end once the change of
  // look is over.
  double selectionProgress() const { return selection_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  void nextCheckState() override {}

private:
  QFont labelFont(bool bold) const;

  QString iconName_;
  bool showIcon_ = true;
  // 0 unselected to 1 selected, moving while the look changes.
  double selection_ = 0;
  QVariantAnimation *animation_;
};

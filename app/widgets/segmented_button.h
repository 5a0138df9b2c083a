#pragma once

#include <QButtonGroup>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

// One segment: a class of its own, so that the kit's accessible face (a click for both of its
// actions) is the one a screen reader gets, not Qt's for any push button.
class SegmentButton : public QPushButton {
  Q_OBJECT
public:
  using QPushButton::QPushButton;

protected:
  // With the kit's ring while the keyboard gave it the focus.
  void paintEvent(QPaintEvent *event) override;
};

// A row of fully rounded, joined segments of which one is selected, or none while the value
// they stand for is none of theirs.
class SegmentedButton : public QWidget {
  Q_OBJECT
public:
  explicit SegmentedButton(const QStringList &labels, QWidget *parent = nullptr);

  int currentIndex() const { return group_.checkedId(); }
  // -1 selects no segment.
  void setCurrentIndex(int index);
  QPushButton *segment(int index) const;
  int count() const { return int(group_.buttons().size()); }

signals:
  void currentIndexChanged(int index);

private:
  QButtonGroup group_;
};

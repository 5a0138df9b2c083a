#pragma once

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

class QPushButton;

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

#pragma once

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

class QPushButton;

// A row of fully rounded, joined segments of which exactly one is selected.
class SegmentedButton : public QWidget {
  Q_OBJECT
public:
  explicit SegmentedButton(const QStringList &labels, QWidget *parent = nullptr);

  int currentIndex() const { return group_.checkedId(); }
  void setCurrentIndex(int index);
  QPushButton *segment(int index) const;
  int count() const { return int(group_.buttons().size()); }

signals:
  void currentIndexChanged(int index);

private:
  QButtonGroup group_;
};

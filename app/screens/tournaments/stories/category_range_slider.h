#pragma once

#include <QWidget>

#include <functional>

// A range of whole categories from 1 to 10 picked with two handles, each labelled "Cat N".
// A drag moves the nearest handle one category at a time and reports the range as it goes;
// letting go reports the range it ended at.
class CategoryRangeSlider : public QWidget {
  Q_OBJECT
public:
  using RangeCallback = std::function<void(double start, double end)>;

  explicit CategoryRangeSlider(QWidget *parent = nullptr);

  void setRange(double start, double end);
  double start() const { return start_; }
  double end() const { return end_; }
  void setOnDrag(RangeCallback onDrag) { onDrag_ = std::move(onDrag); }
  void setOnRelease(RangeCallback onRelease) { onRelease_ = std::move(onRelease); }
  // Where the handle for `value` sits, in the widget's coordinates.
  QPoint handlePosition(double value) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  enum class Handle { none, start, end };

  double valueAt(int x) const;
  void moveHandle(int x);

  double start_ = 1;
  double end_ = 10;
  Handle dragging_ = Handle::none;
  RangeCallback onDrag_;
  RangeCallback onRelease_;
};

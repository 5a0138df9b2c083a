#pragma once

#include <QWidget>

// How each of five stars shows an average from 0 to 5: star i (from 0) is full from i + 1,
// half from i + 0.5, and an empty outline below that.
enum class StarFill { full, half, empty };
StarFill starFill(double average, int index);

// Five amber stars for an average, the empty ones as faint outlines. A whole number shows that
// many full stars (more than five shows five, none or less shows five outlines).
class StarRow : public QWidget {
  Q_OBJECT
public:
  explicit StarRow(int starSize = 16, QWidget *parent = nullptr);

  void setAverage(double average);
  double average() const { return average_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int starSize_;
  double average_ = 0;
};

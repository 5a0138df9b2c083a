#pragma once

#include <QWidget>

#include <functional>

class BookingsTabChip;
class QHBoxLayout;

// The lengths the occupancy map offers, in days.
inline constexpr int occupancySpans[] = {7, 14, 30};

// Three pills, "7 días", "14" and "30", with the chosen length filled. A tap reports its
// length, also when it is the chosen one; the owner sets the choice.
class OccupancyRangeChips : public QWidget {
  Q_OBJECT
public:
  explicit OccupancyRangeChips(std::function<void(int)> onChanged, QWidget *parent = nullptr);

  void setSelected(int days);
  void setHorizontalPadding(int padding);
  // Null for a length it does not offer.
  BookingsTabChip *chip(int days) const;

private:
  std::function<void(int)> onChanged_;
  QHBoxLayout *row_;
  QList<BookingsTabChip *> chips_;
};

#pragma once

#include <QWidget>

#include <functional>

class BookingsTabChip;
class QHBoxLayout;

// The span the agenda and list views show: the chosen day, that day and the 6 after it, or
// that day and the 29 after it.
enum class BookingsRange { day, week, month };

// Three pills, "Día", "Semana" and "Mes", with the chosen one filled. A tap reports its range,
// also when it is the chosen one; the owner sets the choice.
class BookingsRangeSelector : public QWidget {
  Q_OBJECT
public:
  explicit BookingsRangeSelector(std::function<void(BookingsRange)> onChanged,
                                 QWidget *parent = nullptr);

  void setSelected(BookingsRange range);
  BookingsRange selected() const { return selected_; }
  void setHorizontalPadding(int padding);
  BookingsTabChip *pill(BookingsRange range) const;

private:
  std::function<void(BookingsRange)> onChanged_;
  BookingsRange selected_ = BookingsRange::day;
  QHBoxLayout *row_;
  QList<BookingsTabChip *> pills_;
};

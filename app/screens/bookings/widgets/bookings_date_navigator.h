#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

class MaterialButton;
class QPushButton;
class QToolButton;

// The actions of the date navigator.
struct BookingsDateNavigatorActions {
  std::function<void()> onPrevious;
  std::function<void()> onNext;
  std::function<void()> onPickDate;
  std::function<void()> onToday;
};

// One row: "Día anterior", the chosen day's label (a tap opens the date picker), "Día
// siguiente", and "Hoy" while the chosen day is not today.
class BookingsDateNavigator : public QWidget {
  Q_OBJECT
public:
  explicit BookingsDateNavigator(BookingsDateNavigatorActions actions, QWidget *parent = nullptr);

  void update(const QDateTime &date, bool isToday, const QDateTime &now);
  QString labelText() const;

private:
  BookingsDateNavigatorActions actions_;
  QToolButton *previous_;
  QPushButton *label_;
  QToolButton *next_;
  MaterialButton *today_;
};

// "Hoy", "Ayer" or "Mañana" for the days around `now`, else the day as "jue 5 mar".
QString bookingsDayLabel(QDate day, const QDateTime &now);

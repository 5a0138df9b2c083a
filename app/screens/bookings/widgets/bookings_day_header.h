#pragma once

#include <QDate>
#include <QWidget>

class QLabel;

// The heading of one day in a multi-day list: "Jueves 5 mar", then "· 3" in small grey type.
class BookingsDayHeader : public QWidget {
  Q_OBJECT
public:
  explicit BookingsDayHeader(QWidget *parent = nullptr);

  void update(const QDate &date, int count);
  QString dayText() const;
  QString countText() const;

private:
  QLabel *day_;
  QLabel *count_;
};

#pragma once

#include <QDateTime>
#include <QWidget>

class QLabel;

// The greeting at the top of the day view: the club's name and the day shown.
class TodayHeader : public QWidget {
  Q_OBJECT
public:
  explicit TodayHeader(QWidget *parent = nullptr);
  // None while the club's record has not arrived.
  void show(const std::optional<QString> &clubName, const QDateTime &referenceTime);
  QLabel *greetingLabel() const { return greeting_; }
  QLabel *dateLabel() const { return date_; }

private:
  QLabel *greeting_;
  QLabel *date_;
};

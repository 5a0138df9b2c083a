#pragma once

#include <QWidget>

class QDate;
class QLabel;
class QToolButton;
class SegmentedButton;

// The statistics page's heading on wide windows: the greeting and today's date on the left, the
// period selector and the refresh button on the right.
class StatsHeader : public QWidget {
  Q_OBJECT
public:
  StatsHeader(SegmentedButton *selector, QToolButton *refresh, QWidget *parent = nullptr);

  void setClubName(const QString &name);
  void setDateText(const QString &text);
  QLabel *greetingLabel() const { return greeting_; }
  QLabel *dateLabel() const { return date_; }

private:
  QLabel *greeting_;
  QLabel *date_;
};

// "Hola, Club Demo 👋".
QString statsGreeting(const QString &clubName);
// "Jueves 17 de diciembre · resumen".
QString statsDateLine(const QDate &day);

#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QWidget>

class AsyncContent;
class QGridLayout;
class QLabel;
class TodayCourtCard;

// The courts in play and free now: one card per active court, one or two to a row.
class TodayLiveCourtsSection : public QWidget {
  Q_OBJECT
public:
  explicit TodayLiveCourtsSection(QWidget *parent = nullptr);
  // The active courts, today's bookings, the page's time and the cards per row.
  void update(const QList<CourtOut> &activeCourts, const QList<BookingOut> &bookings,
              const QDateTime &now, int columns);

  QLabel *inUseLabel() const { return inUse_; }
  // The cards in the order shown.
  QList<TodayCourtCard *> cards() const { return ordered_; }
  int columns() const { return columns_; }

signals:
  // A court in play was tapped: the live court sheet opens from here.
  void courtOpened(const BookingOut &booking, const CourtOut &court);

private:
  QLabel *inUse_;
  QWidget *grid_;
  AsyncContent *faces_;
  QGridLayout *gridLayout_;
  QHash<QString, TodayCourtCard *> cards_;
  QList<TodayCourtCard *> ordered_;
  int columns_ = 0;
};

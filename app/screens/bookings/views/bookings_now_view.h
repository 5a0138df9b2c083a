#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class WindowWidthTracker;

// What is happening on the courts at this moment: the bookings in play, those that start
// within the hour and the courts that are free now. It holds nothing of its own: the hub gives
// it the day's bookings and the courts, and each time it does, "now" is read afresh.
class BookingsNowView : public QWidget {
  Q_OBJECT
public:
  explicit BookingsNowView(QWidget *parent = nullptr);

  // `courts` are the active courts by name (they give each court its colour); `courtsById`
  // every court of the club.
  void setInput(const QList<BookingOut> &bookings, const QList<CourtOut> &courts,
                const QHash<QString, CourtOut> &courtsById);
  QScrollArea *scrollArea() const { return scroll_; }

signals:
  void openRequested(const BookingOut &booking);
  void cancelRequested(const BookingOut &booking);
  // A quick booking on this court from the current time of day.
  void freeCourtTapped(const CourtOut &court);

private:
  void rebuild();
  void showPage(QWidget *page);
  void addBookingSection(QVBoxLayout *column, const QString &title, QRgb accent,
                         const QList<BookingOut> &bookings, bool phone);
  QWidget *tileFor(const BookingOut &booking);

  QList<BookingOut> bookings_;
  QList<CourtOut> courts_;
  QHash<QString, CourtOut> courtsById_;
  QHash<QString, QColor> courtColors_;
  QScrollArea *scroll_;
  WindowWidthTracker *width_;
  int builtForSize_ = -1;
};

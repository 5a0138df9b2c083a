#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"

#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class WindowWidthTracker;

// One of the day's four figures.
struct BookingsKpiItem {
  QString label{};
  QString value{};
  QString iconName{};
  QRgb color = 0;

  friend bool operator==(const BookingsKpiItem &, const BookingsKpiItem &) = default;
};

// The figures about `now`, whatever day the bookings are of: "Reservas hoy" (the booked
// bookings), "En juego" (those in play now), "Canchas libres" (active courts with nothing in
// play; a court counts once) and "Próxima" (the start of the first booking due within the
// hour, or "—").
QList<BookingsKpiItem> bookingsKpiItems(const QList<BookingOut> &bookings,
                                        const QList<CourtOut> &courts, const QDateTime &now);

// A rounded card tinted with the item's colour: its icon, and beside it the value in bold
// over the label on one line. A compact card is of a fixed width.
class BookingsKpiCard : public QWidget {
  Q_OBJECT
public:
  explicit BookingsKpiCard(QWidget *parent = nullptr);

  void setItem(const BookingsKpiItem &item);
  const BookingsKpiItem &item() const { return item_; }
  void setCompact(bool compact);
  bool isCompact() const { return compact_; }
  // The label as painted, after cutting to the width.
  QString shownLabel() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QRect textRect() const;

  BookingsKpiItem item_;
  bool compact_ = false;
};

// The day's four figures: a scrolling strip of compact cards on a phone, one row of equal
// cards inset by the page's side padding elsewhere. Recomputed on every update, with now read
// then.
class BookingsKpiSummary : public QWidget {
  Q_OBJECT
public:
  explicit BookingsKpiSummary(QWidget *parent = nullptr);

  void update(const QList<BookingOut> &bookings, const QList<CourtOut> &courts);
  const QList<BookingsKpiCard *> &cards() const { return cards_; }

private:
  void applyScreenSize();

  QScrollArea *scroll_;
  QWidget *row_;
  QHBoxLayout *rowLayout_;
  QList<BookingsKpiCard *> cards_;
  WindowWidthTracker *width_;
};

#pragma once

#include "models/booking_records.h"
#include "models/court_records.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/views/agenda_day_model.h"

#include <QAccessible>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

// What a day grid draws: the shown courts with their palette places, the day's booked
// bookings by start, and the pending quick booking.
struct AgendaDayGridInput {
  QDate date;
  QList<CourtOut> courts;
  // Palette place of each column's blocks; the header pills always follow the shown order.
  QList<int> colorPositions;
  QList<BookingOut> bookings;
  std::optional<BookingPreview> preview;
};

// One thing of the grid that a person can point at: a booking's block or a free gap.
struct AgendaGridItem {
  enum class Kind { booking, freeGap };
  Kind kind = Kind::booking;
  int column = 0;
  QRectF rect;
  // The booking's position in the input, for a block.
  int booking = -1;
  AgendaFreeGap gap;
  QString text;
};

// The day as one column per court on a vertical time grid, painted in one widget: the court
// pills, the hour labels and bands, the free gaps, the blocks, the ghost of the pending booking
// and, on today's grid, the red line of now. A tap on a block opens its booking; a tap on a
// free place of a column asks for a booking of that court at the tapped time, to ten minutes.
class AgendaDayGrid : public QWidget {
  Q_OBJECT
public:
  enum class Kind { desktop, phone };

  explicit AgendaDayGrid(Kind kind, QWidget *parent = nullptr);
  ~AgendaDayGrid() override;

  void setInput(AgendaDayGridInput input);
  void setOnOpen(std::function<void(const BookingOut &)> onOpen);
  void setOnFreeSlotTap(std::function<void(const QString &courtId, const QTime &time)> onTap);
  // Room left free on both sides.
  void setSideMargin(int margin);

  const AgendaDayModel &model() const { return model_; }
  const QList<AgendaGridItem> &items() const { return items_; }
  // Each block and free gap as an accessible child with its text.
  static constexpr QAccessible::Role paintedPartRole = QAccessible::Button;
  int paintedPartCount() const { return int(items_.size()); }
  QRect paintedPartRect(int index) const { return items_.at(index).rect.toAlignedRect(); }
  QString paintedPartText(int index, QAccessible::Text type) const {
    return type == QAccessible::Name || type == QAccessible::Description ? items_.at(index).text
                                                                         : QString();
  }
  const AgendaDayGridInput &input() const { return input_; }
  // Widget coordinates of the first column's top (the header above it excluded).
  double bandTop() const;
  QRectF columnRect(int column) const;
  // Where the booking's block lies; empty when it has none.
  QRectF blockRect(const QString &bookingId) const;
  // The now line's offset from the band's top, when today's grid shows one.
  std::optional<double> nowLineTop() const { return nowTop_; }
  // The pill with the time of now, on the desktop grid's now line.
  std::optional<QRectF> nowLabelRect() const;
  // Where the ghost is drawn now (it moves to a new pending booking over a short time).
  std::optional<QRectF> ghostRect() const;
  // What the ghost writes, as drawn at its size: its title and the time it spans.
  QStringList ghostLabels() const;
  // The 220-ms move of the ghost and its repeating 3-second dash run.
  QVariantAnimation *ghostMoveAnimation() const { return ghostMove_; }
  QVariantAnimation *ghostDashAnimation() const { return ghostDash_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Free gaps over all columns, in column order.
  QList<std::pair<int, AgendaFreeGap>> freeGaps() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  struct GhostTarget {
    int column = 0;
    AgendaGhost ghost;
  };

  void rebuild();
  void layoutItems();
  void updateGhost();
  QRectF ghostRectFor(const GhostTarget &target) const;
  void paintBase(QPainter &painter) const;
  void paintGhost(QPainter &painter, const QRectF &ghost) const;
  void paintBlocks(QPainter &painter) const;
  void paintNow(QPainter &painter) const;
  // Where the ghost and its label may draw.
  QRect ghostBounds(const QRectF &ghost) const;
  // What does not move between repaints is painted once per size and content: the grid
  // under the ghost and the blocks over it.
  const QPixmap &layer(QPixmap &cache, qreal ratio, void (AgendaDayGrid::*paint)(QPainter &) const);
  static void drawLayer(QPainter &painter, const QPixmap &layer, const QRect &exposed);
  void dropLayers();
  double headerHeight() const;
  double columnsLeft() const;
  int columnAt(double x) const;
  const AgendaGridItem *itemAt(const QPointF &point) const;

  Kind kind_;
  int sideMargin_ = 0;
  AgendaDayGridInput input_;
  AgendaDayModel model_;
  QList<QList<BookingOut>> byColumn_;
  QList<QList<AgendaFreeGap>> gapsByColumn_;
  QList<AgendaGridItem> items_;
  QDateTime now_;
  std::optional<double> nowTop_;
  std::optional<GhostTarget> ghost_;
  std::optional<QRectF> ghostFrom_;
  QVariantAnimation *ghostMove_;
  QVariantAnimation *ghostDash_;
  QPixmap baseLayer_;
  QPixmap blocksLayer_;
  bool pressed_ = false;
  std::function<void(const BookingOut &)> onOpen_;
  std::function<void(const QString &, const QTime &)> onFreeSlotTap_;
};

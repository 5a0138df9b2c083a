#pragma once

#include "models/court_records.h"
#include "models/match_slots.h"
#include "models/tournament_match_records.h"
#include "screens/tournaments/agenda/agenda_grid_geometry.h"

#include <QAccessible>
#include <QDate>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

// What the grid shows: the visible days, the club's active courts, the placed slots, the slot
// being set up by hand and the match it would take.
struct TournamentAgendaGridInput {
  QList<QDate> days;
  QList<CourtOut> courts;
  QList<TournamentSlotOut> placed;
  std::optional<tournament_grid::Ghost> ghost;
  std::optional<MatchSlot> nextMatch;
  // The hours the grid spans, from the courts' opening hours.
  int startHour = 8;
  int endHour = 24;
};

// A tournament's visible days as one column per day and court on a vertical time grid, painted
// in one widget: the court headers, the hour labels and lines, a block per placed match in its
// court's colour and the dashed preview of the slot being set up. A tap on a block edits that
// match; a tap on free space places the next match there, at the quarter hour tapped. Each
// block is an accessible child with its text.
class TournamentAgendaGrid : public QWidget {
  Q_OBJECT
public:
  explicit TournamentAgendaGrid(QWidget *parent = nullptr);
  ~TournamentAgendaGrid() override;

  void setInput(TournamentAgendaGridInput input);
  // None: taps on free space do nothing, and the pointer stays an arrow over the columns.
  void setOnTapEmpty(
      std::function<void(const QString &courtId, const QTime &time, const QDate &day)> onTap);
  void setOnTapSlot(std::function<void(const TournamentSlotOut &slot)> onTap);
  // Room left free on both sides.
  void setSideMargin(int margin);

  const TournamentAgendaGridInput &input() const { return input_; }
  double bodyTop() const;
  double bodyHeight() const;
  // The column of a day and a court, in the grid's coordinates; empty when it is not shown.
  QRectF columnRect(const QDate &day, const QString &courtId) const;
  // Where each placed match is drawn, in the input's order of the slots shown.
  struct Block {
    int slot = -1;
    int court = 0;
    QRectF rect;
    QString text;
    // The label as it is painted, in the lines the block has room for.
    QStringList labelLines;
  };
  const QList<Block> &blocks() const { return blocks_; }
  std::optional<QRectF> ghostRect() const;

  // The day captions and court headers, painted at the grid's top; the screen also paints them
  // where they stay in view while the hours scroll.
  void paintHeader(QPainter &p) const;
  // One court header per column, in the grid's coordinates, with the name as painted.
  int courtHeaderCount() const { return int(columns_.size()); }
  QRectF courtHeaderRect(int index) const;
  QString courtHeaderText(int index) const;

  // Painted parts for assistive technology: one per match block.
  int paintedPartCount() const { return int(blocks_.size()); }
  QRect paintedPartRect(int index) const { return blocks_.at(index).rect.toAlignedRect(); }
  QString paintedPartText(int index, QAccessible::Text type) const {
    return type == QAccessible::Name || type == QAccessible::Description ? blocks_.at(index).text
                                                                         : QString();
  }
  static constexpr QAccessible::Role paintedPartRole = QAccessible::Button;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  struct Column {
    QDate day;
    int court = 0;
    QRectF rect;
  };
  void layOut();
  void moveGhost();
  double headerHeight() const;
  const Block *blockAt(const QPointF &point) const;
  const Column *columnAt(const QPointF &point) const;
  QString courtHeaderName(int court, double cellWidth) const;
  void paintAxisAndLines(QPainter &p) const;
  void paintBlock(QPainter &p, const Block &block) const;
  void paintGhost(QPainter &p) const;

  TournamentAgendaGridInput input_;
  std::function<void(const QString &, const QTime &, const QDate &)> onTapEmpty_;
  std::function<void(const TournamentSlotOut &)> onTapSlot_;
  int sideMargin_ = 16;
  QList<Column> columns_;
  QList<Block> blocks_;
  // Where the ghost is drawn now and where it is going, while it slides.
  std::optional<QRectF> ghostShown_;
  QRectF ghostFrom_;
  QRectF ghostTo_;
  QVariantAnimation *march_;
  QVariantAnimation *slide_;
};

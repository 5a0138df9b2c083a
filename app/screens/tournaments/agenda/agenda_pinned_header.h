#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QWidget>

class QScrollArea;
class TournamentAgendaGrid;

// The grid's day captions and court headers held at the top of its scrolling area, so that the
// hours scroll under them and every column keeps its court's name in view. It paints the grid's
// own header over the same columns, and reads each court's name out as painted.
class AgendaPinnedHeader : public QWidget {
  Q_OBJECT
public:
  AgendaPinnedHeader(TournamentAgendaGrid *grid, QScrollArea *scroll);

  // After the grid's input changed: the header's height and names follow it.
  void follow();

  int paintedPartCount() const;
  QRect paintedPartRect(int index) const;
  QString paintedPartText(int index, QAccessible::Text type) const;
  static constexpr QAccessible::Role paintedPartRole = QAccessible::ColumnHeader;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  TournamentAgendaGrid *grid_;
  QWidget *viewport_;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;

// A table of standings: a header row, then one row of cells per entry in the order given; the
// last column is the points, in bold green, and a marked row is tinted as qualified.
class StandingsTable : public QWidget {
  Q_OBJECT
public:
  struct Row {
    QStringList cells;
    bool marked = false;
  };
  // The first column after the position takes the remaining width.
  explicit StandingsTable(QStringList headers, QWidget *parent = nullptr);

  void setRows(const QList<Row> &rows);
  // The cells of a row, header row first.
  QStringList rowTexts(int row) const;
  int rowCount() const;

private:
  QStringList headers_;
  QGridLayout *grid_;
  QList<QList<QWidget *>> cells_;
};

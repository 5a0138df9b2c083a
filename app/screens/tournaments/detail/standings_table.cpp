#include "screens/tournaments/detail/standings_table.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"

#include <QGridLayout>
#include <QLabel>

StandingsTable::StandingsTable(QStringList headers, QWidget *parent)
    : QWidget(parent), headers_(std::move(headers)), grid_(new QGridLayout(this)) {
  setObjectName(QStringLiteral("standingsTable"));
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(theme::spacing::sm);
  grid_->setVerticalSpacing(theme::spacing::xs);
  grid_->setColumnStretch(1, 1);
  // Puts the header in place before there are any rows.
  setRows({});
}

void StandingsTable::setRows(const QList<Row> &rows) {
  for (const QList<QWidget *> &line : std::as_const(cells_)) {
    for (QWidget *cell : line) {
      // deleteLater removes the label only once control is back in the event loop, so it leaves
      // the grid now to free its place for the new one.
      grid_->removeWidget(cell);
      cell->deleteLater();
    }
  }
  cells_.clear();
  QList<Row> all{Row{.cells = headers_, .marked = false}};
  all += rows;
  for (int row = 0; row < all.size(); ++row) {
    QList<QWidget *> line;
    for (int column = 0; column < all[row].cells.size(); ++column) {
      auto *cell = new QLabel(all[row].cells[column], this);
      cell->setTextFormat(Qt::PlainText);
      cell->setAlignment(column <= 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      if (row == 0) {
        setMuted(cell);
        setTextStyle(cell, theme::TextStyle::labelSmall);
      } else if (column == all[row].cells.size() - 1) {
        // The last column is tested before the mark, so the points of a marked row keep their own
        // style.
        setStyleRole(cell, theme::StyleRole::cardAmount);
      } else if (all[row].marked) {
        setStyleRole(cell, theme::StyleRole::doneCount);
      }
      grid_->addWidget(cell, row, column);
      line << cell;
    }
    cells_ << line;
  }
}

QStringList StandingsTable::rowTexts(int row) const {
  QStringList texts;
  if (row < 0 || row >= cells_.size()) {
    return texts;
  }
  for (QWidget *cell : cells_[row]) {
    // The cast holds because setRows fills the cells with labels only.
    texts << static_cast<QLabel *>(cell)->text();
  }
  return texts;
}

int StandingsTable::rowCount() const {
  return int(cells_.size()) - 1;
}

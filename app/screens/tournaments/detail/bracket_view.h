#pragma once

#include "models/tournament_standing_records.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;

// A bracket as columns of match cards, one per round and one for the third place, side by
// side and scrolled across. A match with both pairs behind it opens its result when clicked.
class BracketView : public QWidget {
  Q_OBJECT
public:
  explicit BracketView(std::function<void(const BracketSlotOut &)> open, QWidget *parent = nullptr);

  void update(const BracketOut &bracket);
  // The column titles, left to right.
  QStringList columnTitles() const { return titles_; }

private:
  std::function<void(const BracketSlotOut &)> open_;
  QHBoxLayout *columns_;
  QStringList titles_;
};

// One match of the bracket: its two sides, when and where, a bye, and whether it has a result.
class BracketMatchCard : public QWidget {
  Q_OBJECT
public:
  BracketMatchCard(const BracketSlotOut &slot, std::function<void(const BracketSlotOut &)> open,
                   QWidget *parent = nullptr);

  QString sideText(bool pairA) const;
  bool opensResult() const;

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  BracketSlotOut slot_;
  std::function<void(const BracketSlotOut &)> open_;
  QStringList sides_;
};

#pragma once

#include "screens/tournaments/quick_create_rules.h"

#include <QWidget>

#include <functional>

class PlayerSlot;
class QLabel;

// One pair of a quick tournament: its title and its two places.
class QuickPairCard : public QWidget {
  Q_OBJECT
public:
  // `changed` gets the pair's position and the pair as the person left it.
  explicit QuickPairCard(std::function<void(int, const quick_create::Pair &)> changed,
                         QWidget *parent = nullptr);

  void update(int index, const quick_create::Pair &pair);
  PlayerSlot *first() const { return first_; }
  PlayerSlot *second() const { return second_; }

private:
  void report(const quick_create::Pair &next);
  void wire(PlayerSlot *slot, quick_create::Place quick_create::Pair::*place);

  std::function<void(int, const quick_create::Pair &)> changed_;
  int index_ = 0;
  quick_create::Pair pair_;
  QLabel *title_;
  PlayerSlot *first_;
  PlayerSlot *second_;
};

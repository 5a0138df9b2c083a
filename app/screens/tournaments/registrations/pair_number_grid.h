#pragma once

#include <QList>
#include <QPushButton>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

// One number of the draw; a number already held is drawn struck through and cannot be tapped.
class PairNumberChip : public QPushButton {
  Q_OBJECT
public:
  PairNumberChip(int number, bool taken, QWidget *parent = nullptr);

  int number() const { return number_; }
  bool isTaken() const { return taken_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int number_;
  bool taken_;
};

// The pair numbers of a published draw, one square each: a number already held is struck
// through and cannot be chosen; a free one becomes the pair's number when tapped.
class PairNumberGrid : public QWidget {
  Q_OBJECT
public:
  PairNumberGrid(int drawSize, const QSet<int> &taken, std::function<void(int)> choose,
                 QWidget *parent = nullptr);

  void setChosen(const std::optional<int> &number);
  // The squares from 1 to the draw size.
  const QList<PairNumberChip *> &chips() const { return chips_; }

private:
  QList<PairNumberChip *> chips_;
};

#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class FlowLayout;
class QPushButton;

// The pair numbers of a published draw, one square each: a number already held is struck
// through and cannot be chosen; a free one becomes the pair's number when tapped.
class PairNumberGrid : public QWidget {
  Q_OBJECT
public:
  PairNumberGrid(int drawSize, const QSet<int> &taken, std::function<void(int)> choose,
                 QWidget *parent = nullptr);

  void setChosen(const std::optional<int> &number);
  // The squares from 1 to the draw size.
  const QList<QPushButton *> &chips() const { return chips_; }

private:
  QList<QPushButton *> chips_;
};

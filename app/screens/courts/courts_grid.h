#pragma once

#include "models/court_records.h"
#include "screens/courts/court_card.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGridLayout;

// The courts' cards in rows of a given number of columns, in the list's order. A card is kept
// for as long as its court is in the list, so a reload updates cards rather than replacing
// them. The grid is as high as its rows; the page around it scrolls.
class CourtsGrid : public QWidget {
  Q_OBJECT

public:
  explicit CourtsGrid(std::function<void(const CourtOut &)> onOpen, QWidget *parent = nullptr);

  void update(const QList<CourtOut> &courts, int columns);
  int columns() const { return columns_; }
  CourtCard *cardFor(const QString &courtId) const { return cards_.value(courtId).data(); }
  // The cards in the order shown.
  QList<CourtCard *> cards() const;

private:
  std::function<void(const CourtOut &)> onOpen_;
  QGridLayout *grid_;
  QHash<QString, QPointer<CourtCard>> cards_;
  QList<QString> order_;
  QHash<QString, CourtOut> shown_;
  int columns_ = 0;
};

// The number of columns for a window width class: 1 for phone, 2 for tablet, 3 from desktop.
int courtColumnsFor(int windowWidth);

#pragma once

#include "core/ui/keyed_list.h"
#include "models/court_records.h"
#include "screens/courts/court_card.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class ColumnsLayout;

// The courts' cards in rows of a given number of columns, in the list's order. A card is kept
// for as long as its court is in the list, so a reload updates cards rather than replacing
// them. The grid is as high as its rows; the page around it scrolls.
class CourtsGrid : public QWidget {
  Q_OBJECT

public:
  explicit CourtsGrid(std::function<void(const CourtOut &)> onOpen, QWidget *parent = nullptr);
  ~CourtsGrid() override;

  void update(const QList<CourtOut> &courts, int columns);
  int columns() const;
  CourtCard *cardFor(const QString &courtId) const { return cards_->widgetFor(courtId); }
  // The cards in the order shown.
  QList<CourtCard *> cards() const { return cards_->ordered(); }

private:
  std::function<void(const CourtOut &)> onOpen_;
  ColumnsLayout *layout_;
  std::unique_ptr<KeyedList<CourtOut, CourtCard>> cards_;
  QHash<QString, CourtOut> shown_;
};

// The number of columns for a window width class: 1 for phone, 2 for tablet, 3 from desktop.
int courtColumnsFor(int windowWidth);

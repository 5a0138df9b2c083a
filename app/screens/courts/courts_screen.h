#pragma once

#include "core/ui/screen.h"

class CourtsGrid;
class EmptyStateCard;
class Page;

// The settings page of the club's courts: a card per court, leading to the court form. It
// holds nothing of its own; everything comes from the courts list, which it watches.
class CourtsScreen : public Screen {
  Q_OBJECT

public:
  explicit CourtsScreen(QWidget *parent = nullptr);

protected:
  void render() override;

private:
  Page *page_;
  EmptyStateCard *emptyCard_;
  CourtsGrid *grid_;
};

// The header's subtitle for a number of courts.
QString courtsCountText(int count);

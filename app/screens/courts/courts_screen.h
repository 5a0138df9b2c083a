#pragma once

#include "core/ui/screen.h"

class AppBar;
class AsyncContent;
class CourtsGrid;
class EmptyStateCard;
class FloatingActionButton;
class PageHeader;
class RefreshAction;
class WindowWidthTracker;

// The settings page of the club's courts: a card per court, leading to the court form. It
// holds nothing of its own; everything comes from the courts list, which it watches.
class CourtsScreen : public Screen {
  Q_OBJECT

public:
  explicit CourtsScreen(QWidget *parent = nullptr);

protected:
  void render() override;

private:
  AppBar *appBar_;
  FloatingActionButton *fab_;
  AsyncContent *content_;
  PageHeader *header_;
  EmptyStateCard *emptyCard_;
  CourtsGrid *grid_;
  RefreshAction *refresh_;
  WindowWidthTracker *width_;
};

// The header's subtitle for a number of courts.
QString courtsCountText(int count);

#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/match_records.h"

#include <QList>

class AppBar;
class AsyncContent;
class EmptyStateCard;
class FloatingActionButton;
class OpenMatchesGrid;
class PageHeader;
class RefreshAction;
class WindowWidthTracker;

// "Partidos abiertos": the club's matches that still look for players, as cards in a grid
// whose columns follow the window's width, each adding club players and guests through its
// sheet; "Nuevo partido" leads to the creation form. The page keeps no data of its own.
class OpenMatchesScreen : public Screen {
  Q_OBJECT
public:
  explicit OpenMatchesScreen(QWidget *parent = nullptr);

  OpenMatchesGrid *grid() const { return grid_; }
  AsyncContent *content() const { return content_; }
  // Opens the add-players sheet for a shown match.
  void addPlayers(const QString &matchId);
  void refresh();

protected:
  void render() override;

private:
  void push(const QString &location);

  QList<OpenMatchOut> shown_;
  AppBar *appBar_;
  PageHeader *header_;
  FloatingActionButton *fab_;
  RefreshAction *refresh_;
  WindowWidthTracker *width_;
  AsyncContent *content_;
  EmptyStateCard *empty_;
  OpenMatchesGrid *grid_;
  ActionBusy adding_;
};

#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/match_records.h"

#include <QList>

class AsyncContent;
class EmptyStateCard;
class OpenMatchesGrid;
class Page;

// "Partidos abiertos": the club's matches that still look for players, as cards in a grid
// whose columns follow the window's width, each adding club players and guests through its
// sheet; "Nuevo partido" leads to the creation form. The page keeps no data of its own.
class OpenMatchesScreen : public Screen {
  Q_OBJECT
public:
  explicit OpenMatchesScreen(QWidget *parent = nullptr);

  OpenMatchesGrid *grid() const { return grid_; }
  AsyncContent *content() const;
  // Opens the add-players sheet for a shown match.
  void addPlayers(const QString &matchId);

protected:
  void render() override;

private:
  void push(const QString &location);

  QList<OpenMatchOut> shown_;
  Page *page_;
  EmptyStateCard *empty_;
  OpenMatchesGrid *grid_;
  ActionBusy adding_;
};

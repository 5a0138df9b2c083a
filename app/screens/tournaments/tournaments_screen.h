#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/tournament_records.h"
#include "screens/tournaments/tournament_list_rules.h"

#include <QList>

class Chip;
class EmptyStateCard;
class KitListView;
class Page;

// The club's tournaments: four views with their counts, a card per tournament that opens its
// page or deletes it after asking, the way to a new tournament and the "Cargar resultados"
// sheet, which starts a quick tournament or opens an existing one's agenda.
class TournamentsScreen : public Screen {
  Q_OBJECT
public:
  explicit TournamentsScreen(QWidget *parent = nullptr);

  tournament_list::View view() const { return view_; }
  KitListView *list() const { return list_; }
  const QList<Chip *> &chips() const { return chips_; }
  // Asks, then deletes the tournament of that id.
  void askToDelete(const QString &tournamentId);
  // Opens the sheet over the tournaments as last loaded.
  void openResultsSheet();

protected:
  void render() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void open(const QString &location);

  tournament_list::View view_ = tournament_list::View::all;
  QList<TournamentOut> shown_;
  QList<TournamentOut> loaded_;
  Page *page_;
  QWidget *filters_;
  QList<Chip *> chips_;
  EmptyStateCard *noTournaments_;
  EmptyStateCard *emptyView_;
  KitListView *list_;
  ActionBusy removing_;
  ActionBusy picking_;
};

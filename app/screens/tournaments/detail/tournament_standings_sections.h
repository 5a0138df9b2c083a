#pragma once

#include "core/state/async_value.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "screens/tournaments/detail/standings_card.h"

#include <QList>

#include <functional>
#include <optional>

class GroupsView;
class MaterialButton;
class StandingsTable;

// "Fase de grupos": the groups and their tables, and "Generar fase eliminatoria".
class GroupsSection : public StandingsCard {
  Q_OBJECT
public:
  explicit GroupsSection(std::function<void()> generatePlayoff, QWidget *parent = nullptr);

  void update(const AsyncValue<std::optional<GroupsOut>> &groups, const QList<GroupWindow> &windows,
              bool busy);
  GroupsView *view() const { return view_; }
  MaterialButton *playoffButton() const { return playoff_; }

private:
  GroupsView *view_;
  QWidget *playoffRow_;
  MaterialButton *playoff_;
};

// "Tabla": a league's table, as one group named "General".
class LeagueTableSection : public StandingsCard {
  Q_OBJECT
public:
  explicit LeagueTableSection(QWidget *parent = nullptr);

  void update(const AsyncValue<std::optional<LeagueStandingsOut>> &table);
  GroupsView *view() const { return view_; }

private:
  GroupsView *view_;
};

// "Ranking individual": an americano's players by points.
class AmericanoRankingSection : public StandingsCard {
  Q_OBJECT
public:
  explicit AmericanoRankingSection(QWidget *parent = nullptr);

  void update(const AsyncValue<std::optional<AmericanoStandingsOut>> &ranking);
  StandingsTable *table() const { return table_; }

private:
  StandingsTable *table_;
};

/*
 * Fills three standings cards that share one pattern. Each constructor gives the base card its
 * title and empty text and adds its own view to the body. Each update() renders the async value
 * and then shows either the empty label or the view, never both. A value that is absent and one
 * without rows or groups are treated alike.
 */
#include "screens/tournaments/detail/tournament_standings_sections.h"

#include "screens/tournaments/detail/groups_view.h"
#include "screens/tournaments/detail/standings_table.h"
#include "screens/tournaments/detail/standings_text.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"

#include <QLabel>
#include <QVBoxLayout>

// `generatePlayoff` must hold a function, because the click calls it without a check. playoffRow_
// is set in the body: it is declared before playoff_, so in the initialiser list it would wrap a
// button not yet made.
GroupsSection::GroupsSection(std::function<void()> generatePlayoff, QWidget *parent)
    : StandingsCard(QStringLiteral("groups"), QStringLiteral("Fase de grupos"),
                    QStringLiteral("groupsSection"),
                    QStringLiteral("Aún no hay grupos. Al programar el torneo se distribuyen las "
                                   "parejas en zonas."),
                    parent),
      view_(new GroupsView()), playoff_(filledButton(QStringLiteral("Generar fase eliminatoria"),
                                                     QStringLiteral("generatePlayoffButton"))) {
  body()->addWidget(view_);
  playoff_->setIconName(QStringLiteral("playlist_play"));
  playoff_->setAccessibleName(playoff_->text());
  connect(playoff_, &QPushButton::clicked, this,
          [generatePlayoff = std::move(generatePlayoff)] { generatePlayoff(); });
  playoffRow_ = new TapScale(playoff_);
  body()->addWidget(playoffRow_);
}

void GroupsSection::update(const AsyncValue<std::optional<GroupsOut>> &groups,
                           const QList<GroupWindow> &windows, bool busy) {
  // Outside the render callback, so `busy` reaches the button whatever state the groups are in.
  playoff_->setEnabled(!busy);
  content()->render(groups, [&](const std::optional<GroupsOut> &value) {
    // `value` is tested first, so the groups are read only when there is a value; the same order
    // guards the other two sections.
    const bool any = value && !value->groups.isEmpty();
    emptyLabel()->setVisible(!any);
    view_->setVisible(any);
    // The button goes with the groups: without any, there is nothing to make a playoff from.
    playoffRow_->setVisible(any);
    if (any) {
      view_->update(*value, windows);
    }
  });
}

LeagueTableSection::LeagueTableSection(QWidget *parent)
    : StandingsCard(QStringLiteral("leaderboard"), QStringLiteral("Tabla"),
                    QStringLiteral("leagueTableSection"),
                    QStringLiteral("Aún no hay tabla. Se actualiza cuando cargás resultados."),
                    parent),
      view_(new GroupsView()) {
  body()->addWidget(view_);
}

void LeagueTableSection::update(const AsyncValue<std::optional<LeagueStandingsOut>> &table) {
  content()->render(table, [&](const std::optional<LeagueStandingsOut> &value) {
    const bool any = value && !value->rows.isEmpty();
    emptyLabel()->setVisible(!any);
    view_->setVisible(any);
    if (any) {
      // GroupsView takes groups, so the league's rows travel as the standings of one group,
      // "General", with no time windows. A league of 8 rows thus shows as one group of 8.
      GroupsOut single;
      single.groups.append(GroupOut{});
      single.groups[0].name = QStringLiteral("General");
      single.groups[0].standings = value->rows;
      view_->update(single, {});
    }
  });
}

AmericanoRankingSection::AmericanoRankingSection(QWidget *parent)
    : StandingsCard(QStringLiteral("leaderboard"), QStringLiteral("Ranking individual"),
                    QStringLiteral("americanoRankingSection"),
                    QStringLiteral("Aún no hay ranking. Se actualiza cuando cargás resultados."),
                    parent),
      table_(
          new StandingsTable({QStringLiteral("#"), QStringLiteral("Jugador"), QStringLiteral("PJ"),
                              QStringLiteral("PG"), QStringLiteral("Pts")})) {
  body()->addWidget(table_);
}

// Rows keep the order in which they arrive; the position shown is the one in the record, not one
// counted here.
void AmericanoRankingSection::update(
    const AsyncValue<std::optional<AmericanoStandingsOut>> &ranking) {
  content()->render(ranking, [&](const std::optional<AmericanoStandingsOut> &value) {
    const bool any = value && !value->rows.isEmpty();
    emptyLabel()->setVisible(!any);
    table_->setVisible(any);
    QList<StandingsTable::Row> rows;
    if (any) {
      for (const AmericanoStandingRow &row : value->rows) {
        // The cells must follow the order of the constructor's headers: position, player, played,
        // won, points.
        rows.append(StandingsTable::Row{
            .cells = {QString::number(row.position), shortName(row.userLabel, row.userId),
                      QString::number(row.played), QString::number(row.wins),
                      QString::number(row.points)},
            .marked = false});
      }
    }
    // Runs for an empty ranking too, which clears the rows of an earlier one from the hidden
    // table.
    table_->setRows(rows);
  });
}

/*
 * Shows the groups of a tournament as foldable cards, each with a standings table, below any
 * warnings. GroupsView::update rebuilds the warnings and syncs the cards by group name, then fills
 * each card in a second pass, because that needs the time windows as well as the group. With no
 * groups, a short message replaces both areas.
 */
#include "screens/tournaments/detail/groups_view.h"

#include "core/theme/app_theme.h"
#include "core/theme/pill_metrics.h"
#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/detail/standings_table.h"
#include "screens/tournaments/detail/standings_text.h"
#include "widgets/pill.h"

#include <QLabel>
#include <QVBoxLayout>

// Whether the card starts open is decided here from the number of standings rows; later updates do
// not decide it again.
GroupCard::GroupCard(const GroupOut &group, QWidget *parent)
    : CollapsibleGroup(QStringLiteral("Grupo ") + group.name,
                       groupStartsOpen(group.standings.size()), parent),
      table_(
          new StandingsTable({QStringLiteral("#"), QStringLiteral("Pareja"), QStringLiteral("PJ"),
                              QStringLiteral("PG"), QStringLiteral("DS"), QStringLiteral("Pts")})) {
  setObjectName(QStringLiteral("groupCard"));
  // The table was made without a parent; adding it to the layout places it under the card's
  // content widget, which then owns it.
  rowsLayout()->addWidget(table_);
}

// Replaces the count, the subtitle and the full set of rows. The cells must follow the column
// order given in the constructor; the fifth is the set difference, so 3 won and 5 lost shows -2.
void GroupCard::update(const GroupOut &group, const QHash<QString, GroupWindow> &windows) {
  setCountLabel(pairsCountText(group.standings.size()));
  setSubtitle(groupWindowsText(group.windowIds, windows));
  QList<StandingsTable::Row> rows;
  for (const GroupStandingRowOut &row : group.standings) {
    rows.append(StandingsTable::Row{
        .cells = {QString::number(row.position), shortName(row.pairLabel, row.pairId),
                  QString::number(row.played), QString::number(row.wins),
                  QString::number(row.setsWon - row.setsLost), QString::number(row.points)},
        .marked = row.qualified});
  }
  table_->setRows(rows);
}

GroupsView::GroupsView(QWidget *parent)
    : QWidget(parent), empty_(new QLabel(QStringLiteral("Grupos aún no generados"))),
      warningsBox_(new QWidget()), warningsLayout_(new QVBoxLayout(warningsBox_)),
      cardsBox_(new QWidget()),
      cards_(
          new QVBoxLayout(cardsBox_), [](const GroupOut &group) { return group.name; },
          [this](const GroupOut &group) { return new GroupCard(group, cardsBox_); },
          [](GroupCard *, const GroupOut &) {}) {
  setObjectName(QStringLiteral("groupsView"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  setMuted(empty_);
  setTextStyle(empty_, theme::TextStyle::bodySmall);
  column->addWidget(empty_);
  warningsLayout_->setContentsMargins(0, 0, 0, 0);
  warningsLayout_->setSpacing(10);
  column->addWidget(warningsBox_);
  cardsBox_->layout()->setContentsMargins(0, 0, 0, 0);
  cardsBox_->layout()->setSpacing(10);
  column->addWidget(cardsBox_);
}

void GroupsView::update(const GroupsOut &groups, const QList<GroupWindow> &windows) {
  const bool none = groups.groups.isEmpty();
  empty_->setVisible(none);
  warningsBox_->setVisible(!none);
  cardsBox_->setVisible(!none);
  // takeAt shifts the remaining items down, so index 0 is taken until it returns null. The caller
  // owns the taken item, hence the delete, while its widget is released separately. Running before
  // the early return keeps old warnings from outliving their groups.
  while (QLayoutItem *item = warningsLayout_->takeAt(0)) {
    if (QWidget *gone = item->widget()) {
      gone->deleteLater();
    }
    delete item;
  }
  if (none) {
    cards_.setItems({});
    return;
  }
  for (const QString &warning : groups.warnings) {
    auto *line = new Pill(warning, theme::color(theme::shades::amber), theme::pills::tag);
    line->setIconName(QStringLiteral("warning_amber"));
    line->setObjectName(QStringLiteral("groupsWarning"));
    warningsLayout_->addWidget(line, 0, Qt::AlignLeft);
  }
  // Indexed by id so each card can resolve its group's windowIds; for a repeated id the last
  // window wins.
  QHash<QString, GroupWindow> byId;
  for (const GroupWindow &window : windows) {
    byId.insert(window.id, window);
  }
  // Must come before the loop, which looks up by name the cards that this call creates or keeps.
  cards_.setItems(groups.groups);
  for (const GroupOut &group : groups.groups) {
    if (GroupCard *card = cards_.widgetFor(group.name)) {
      card->update(group, byId);
    }
  }
}

QList<GroupCard *> GroupsView::cards() const {
  return cards_.ordered();
}

// Reads the texts back from the layout in display order. Pills already taken out by update are not
// listed, even if their deletion is still pending.
QStringList GroupsView::warnings() const {
  QStringList texts;
  for (int index = 0; index < warningsLayout_->count(); ++index) {
    if (auto *pill = qobject_cast<Pill *>(warningsLayout_->itemAt(index)->widget())) {
      texts << pill->text();
    }
  }
  return texts;
}

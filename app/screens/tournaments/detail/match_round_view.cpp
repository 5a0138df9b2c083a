/*
 * Fills a collapsible group with one row per match, leaving to a keyed list which rows to create
 * and which to update.
 */
#include "screens/tournaments/detail/match_round_view.h"

#include <QVBoxLayout>

// The base class is constructed before rows_, which needs its layout. Each new row gets its own
// copy of `open`.
MatchRoundView::MatchRoundView(const QString &title, bool initiallyExpanded,
                               std::function<void(const TournamentMatchOut &)> open,
                               QWidget *parent)
    : CollapsibleGroup(title, initiallyExpanded, parent),
      rows_(
          rowsLayout(), [](const MatchRowItem &item) { return item.match.id; },
          [this, open](const MatchRowItem &item) {
            auto *row = new MatchRow(open, content());
            row->update(item);
            return row;
          },
          [](MatchRow *row, const MatchRowItem &item) { row->update(item); }) {
  setObjectName(QStringLiteral("matchRoundView"));
}

void MatchRoundView::setMatches(const QList<MatchRowItem> &items) {
  rows_.setItems(items);
}

QList<MatchRow *> MatchRoundView::rows() const {
  return rows_.ordered();
}

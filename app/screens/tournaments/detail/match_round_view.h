#pragma once

#include "core/ui/keyed_list.h"
#include "screens/tournaments/detail/collapsible_group.h"
#include "screens/tournaments/detail/match_row.h"

#include <QList>

#include <functional>

// One round of the match list, its matches kept by id so that a reload keeps each row.
class MatchRoundView : public CollapsibleGroup {
  Q_OBJECT
public:
  MatchRoundView(const QString &title, bool initiallyExpanded,
                 std::function<void(const TournamentMatchOut &)> open, QWidget *parent = nullptr);

  void setMatches(const QList<MatchRowItem> &items);
  QList<MatchRow *> rows() const;

private:
  KeyedList<MatchRowItem, MatchRow> rows_;
};

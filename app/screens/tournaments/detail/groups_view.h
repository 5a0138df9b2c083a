#pragma once

#include "core/ui/keyed_list.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "screens/tournaments/detail/collapsible_group.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class StandingsTable;

// One group of the group stage: its windows and its table of pairs. It opens unfolded with up
// to ten pairs.
class GroupCard : public CollapsibleGroup {
  Q_OBJECT
public:
  GroupCard(const GroupOut &group, QWidget *parent = nullptr);

  void update(const GroupOut &group, const QHash<QString, GroupWindow> &windows);
  StandingsTable *table() const { return table_; }

private:
  StandingsTable *table_;
};

// The group stage: the service's warnings, then one card per group. The league table is shown
// through it as one group named "General".
class GroupsView : public QWidget {
  Q_OBJECT
public:
  explicit GroupsView(QWidget *parent = nullptr);

  void update(const GroupsOut &groups, const QList<GroupWindow> &windows);
  QList<GroupCard *> cards() const;
  QStringList warnings() const;

private:
  QLabel *empty_;
  QWidget *warningsBox_;
  QVBoxLayout *warningsLayout_;
  QWidget *cardsBox_;
  KeyedList<GroupOut, GroupCard> cards_;
};

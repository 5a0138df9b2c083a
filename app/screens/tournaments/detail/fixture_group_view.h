#pragma once

#include "core/ui/keyed_list.h"
#include "models/tournament_match_records.h"
#include "models/tournament_standing_records.h"
#include "screens/tournaments/detail/collapsible_group.h"

#include <QList>
#include <QString>

#include <optional>

class AgendaSlotRow;

// One slot of a fixture group, with what the page knows of its court and pairs.
struct FixtureSlotItem {
  TournamentSlotOut slot;
  std::optional<QString> courtName;
  std::optional<BracketSlotOut> bracketSlot;
};

// A group of the fixture (a round, a group's matchday) and its slot rows, kept by slot.
class FixtureGroupView : public CollapsibleGroup {
  Q_OBJECT
public:
  FixtureGroupView(const QString &title, bool initiallyExpanded, QWidget *parent = nullptr);

  void setSlots(const QList<FixtureSlotItem> &items);
  QList<AgendaSlotRow *> rows() const;

private:
  KeyedList<FixtureSlotItem, AgendaSlotRow> rows_;
};

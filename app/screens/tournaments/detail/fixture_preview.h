#pragma once

#include "core/ui/keyed_list.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "screens/tournaments/detail/fixture_group_view.h"
#include "screens/tournaments/detail/fixture_plan.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class MaterialButton;
class QLabel;

// What the fixture shows; what is still loading or failed comes as none or empty.
struct FixturePreviewInput {
  std::optional<BracketOut> bracket;
  // Court id to name.
  QHash<QString, QString> courtNames;
  QList<TournamentSlotOut> courtSlots;
  QList<TournamentRegistrationOut> registrations;
  TournamentOut tournament;
  // An action of the page runs: the stage buttons wait.
  bool busy = false;
};

// A tournament's fixture before it has matches: the slots the agenda labelled, by round, group
// and matchday, and the step that makes the matches from the registered entrants ("Armar
// grupos", "Generar partidos").
class FixturePreview : public QWidget {
  Q_OBJECT
public:
  explicit FixturePreview(QWidget *parent = nullptr);

  void update(const FixturePreviewInput &input);
  // `regroup`: the groups are built again.
  void setOnBuildGroups(std::function<void(bool)> build) { onBuildGroups_ = std::move(build); }
  void setOnGenerateMatches(std::function<void()> generate) {
    onGenerateMatches_ = std::move(generate);
  }
  QList<FixtureGroupView *> groups() const;

private:
  void showStage(const FixtureStage &stage, const QString &kind, bool busy);
  struct GroupItem {
    QString title;
    QString countLabel;
    QList<FixtureSlotItem> courtSlots;
    // The first group of the fixture starts unfolded.
    bool first = false;
  };

  QLabel *emptyText_;
  QWidget *stage_;
  QLabel *hint_;
  MaterialButton *generateMatches_;
  MaterialButton *buildGroups_;
  QLabel *groupsExplanation_;
  QWidget *groupsBox_;
  KeyedList<GroupItem, FixtureGroupView> groups_;
  bool regroup_ = false;
  std::function<void(bool)> onBuildGroups_;
  std::function<void()> onGenerateMatches_;
};

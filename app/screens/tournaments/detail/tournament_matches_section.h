#pragma once

#include "core/state/async_value.h"
#include "core/ui/keyed_list.h"
#include "models/tournament_match_records.h"
#include "screens/tournaments/detail/match_round_view.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AsyncContent;
class FixturePreview;
class MaterialButton;
struct FixturePreviewInput;

// What the match list shows beside the matches; what is still loading or failed is empty.
struct MatchListInput {
  QHash<QString, TournamentSlotOut> slotsById;
  QHash<QString, QString> courtNames;
  // A scheduled tournament offers "Reconfigurar".
  bool scheduled = false;
  // An action of the page runs.
  bool busy = false;
};

// "Partidos": the tournament's matches round by round, each opening its result, and while it
// has none the fixture of the slots the agenda labelled for them.
class TournamentMatchesSection : public QWidget {
  Q_OBJECT
public:
  explicit TournamentMatchesSection(QWidget *parent = nullptr);

  void update(const AsyncValue<QList<TournamentMatchOut>> &matches,
              const FixturePreviewInput &fixture, const MatchListInput &list);
  void setOnOpenResult(std::function<void(const TournamentMatchOut &)> open) {
    onOpenResult_ = std::move(open);
  }
  void setOnReschedule(std::function<void()> reschedule) { onReschedule_ = std::move(reschedule); }
  AsyncContent *content() const { return content_; }
  FixturePreview *fixture() const { return fixture_; }
  MaterialButton *rescheduleButton() const { return reschedule_; }
  QList<MatchRoundView *> rounds() const;

private:
  struct RoundItem {
    int round = 0;
    QList<MatchRowItem> matches;
    // The lowest round starts unfolded.
    bool first = false;
  };

  MaterialButton *reschedule_;
  QWidget *rescheduleRow_;
  AsyncContent *content_;
  FixturePreview *fixture_;
  QWidget *matchList_;
  KeyedList<RoundItem, MatchRoundView, int> rounds_;
  std::function<void(const TournamentMatchOut &)> onOpenResult_;
  std::function<void()> onReschedule_;
};

#pragma once

#include "core/state/async_value.h"
#include "models/tournament_match_records.h"

#include <QList>
#include <QWidget>

class AsyncContent;
class FixturePreview;
struct FixturePreviewInput;

// "Partidos": the tournament's matches, and while it has none the fixture of the slots the
// agenda labelled for them.
class TournamentMatchesSection : public QWidget {
  Q_OBJECT
public:
  explicit TournamentMatchesSection(QWidget *parent = nullptr);

  void update(const AsyncValue<QList<TournamentMatchOut>> &matches,
              const FixturePreviewInput &fixture);
  AsyncContent *content() const { return content_; }
  FixturePreview *fixture() const { return fixture_; }

private:
  AsyncContent *content_;
  FixturePreview *fixture_;
  // Where the list of matches with their results goes once the tournament has matches.
  QWidget *matchList_;
};

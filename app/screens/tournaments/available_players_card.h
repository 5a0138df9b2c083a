#pragma once

#include "core/ui/screen.h"
#include "models/tournament_story_records.h"
#include "repositories/tournaments_repository.h"

#include <QJsonObject>

#include <functional>
#include <optional>

class AsyncContent;
class CardFrame;
class Debouncer;
class FlowLayout;
class IconLabel;
class Pill;
class QLabel;
class QVBoxLayout;

// How many of the club's players fit a planned tournament's category, gender and dates, whether
// that is enough for its size, how they split by gender and, when short, the service's
// suggestions to reach more, each handing its patch back to the owner. The owner's query is
// taken up 300 ms after its last change, so a burst of edits asks once.
class AvailablePlayersCard : public Screen {
  Q_OBJECT
public:
  explicit AvailablePlayersCard(std::function<void(const QJsonObject &)> onApplyPatch,
                                QWidget *parent = nullptr);

  // The owner's values; none while the tournament lacks either date.
  void setValues(const std::optional<CandidatesQuery> &query, int targetPlayers);
  // The query asked for, which trails the owner's by the wait.
  const std::optional<CandidatesQuery> &activeQuery() const { return active_; }
  AsyncContent *content() const { return content_; }
  Debouncer *debouncer() const { return debounce_; }
  QLabel *countLabel() const { return count_; }
  QLabel *verdictLabel() const { return verdict_; }
  QList<Pill *> genderChips() const;

protected:
  void render() override;

private:
  void show(const TournamentCandidatesResponse &answer);

  std::function<void(const QJsonObject &)> onApplyPatch_;
  std::optional<CandidatesQuery> query_;
  std::optional<CandidatesQuery> active_;
  bool given_ = false;
  int target_ = 4;
  std::optional<TournamentCandidatesResponse> shown_;
  Debouncer *debounce_;
  AsyncContent *content_;
  IconLabel *icon_;
  QLabel *count_;
  QLabel *verdict_;
  QWidget *gendersBox_;
  FlowLayout *genders_;
  QWidget *suggestionsBox_;
  QVBoxLayout *suggestions_;
};

#pragma once

#include "core/ui/action.h"
#include "core/ui/keyed_list.h"
#include "models/player_records.h"

#include <QWidget>

#include <functional>
#include <memory>

class CircularProgress;
class ClassListRow;
class PlayersRepository;
class QLabel;
class TextField;

// The search of the sheet that adds a coach: the platform's users by name or e-mail, at least
// two letters, the first 20 of what the service finds. A chosen user's id goes to `onChosen`.
class CoachSearchPanel : public QWidget {
  Q_OBJECT
public:
  CoachSearchPanel(std::shared_ptr<PlayersRepository> repository,
                   std::function<void(const QString &userId)> onChosen, QWidget *parent = nullptr);

  void search();

  TextField *field() const { return field_; }
  QList<ClassListRow *> shownRows() const;
  bool isSearching() const { return searching_.isBusy(); }
  // What the last failed search said; empty once a search succeeds.
  QLabel *failureLabel() const { return failure_; }

  static constexpr int shownResults = 20;

private:
  void showResults(const QList<PlayerDirectoryItem> &found);

  std::shared_ptr<PlayersRepository> repository_;
  TextField *field_;
  CircularProgress *ring_;
  QLabel *failure_;
  std::unique_ptr<KeyedList<PlayerDirectoryItem, ClassListRow>> rows_;
  ActionBusy searching_;
};

// "La Plata · Buenos Aires": the city and province that are known.
QString userPlaceText(const PlayerDirectoryItem &user);

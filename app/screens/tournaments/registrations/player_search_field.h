#pragma once

#include "core/ui/keyed_list.h"
#include "core/ui/load_sequencer.h"
#include "models/player_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class CircularProgress;
class QFrame;
class QToolButton;
class QVBoxLayout;
class SingleShotTimer;
class TextField;

// A search box that finds one of the club's players as the staff type: from two characters,
// a pause after the last keystroke, the first hits listed below it; a tap on one chooses that
// player until the text changes or the cross clears it. Of the searches sent only the answer to
// the latest text is shown.
class PlayerSearchField : public QWidget {
  Q_OBJECT
public:
  using Search = std::function<QCoro::Task<QList<PlayerSearchResult>>(const QString &)>;
  static constexpr int minimumLength = 2;
  static constexpr int pauseMs = 300;
  static constexpr int shownHits = 8;

  PlayerSearchField(const QString &hint, Search search, QWidget *parent = nullptr);

  const std::optional<PlayerSearchResult> &selected() const { return selected_; }
  const QList<PlayerSearchResult> &hits() const { return hits_; }
  bool isSearching() const { return searching_; }
  // How many answers arrived, shown or dropped as out of date.
  int answers() const { return answers_; }
  TextField *textField() const { return field_; }
  QToolButton *clearButton() const { return clear_; }
  // The rows listed now, in order.
  QList<QWidget *> hitRows() const;
  // Forgets the text, the hits and the player chosen.
  void reset();

signals:
  void changed();

private:
  void onTextChanged(const QString &text);
  void send(const QString &query);
  void choose(const PlayerSearchResult &player);
  void refresh();

  Search search_;
  TextField *field_;
  CircularProgress *ring_;
  QToolButton *clear_;
  QFrame *list_;
  QVBoxLayout *rows_;
  KeyedList<PlayerSearchResult, QWidget> rowList_;
  SingleShotTimer *pause_;
  LoadSequencer searches_;
  std::optional<PlayerSearchResult> selected_;
  QList<PlayerSearchResult> hits_;
  bool searching_ = false;
  bool filling_ = false;
  int answers_ = 0;
};

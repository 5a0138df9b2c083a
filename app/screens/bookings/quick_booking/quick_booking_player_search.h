#pragma once

#include "models/player_records.h"

#include <QList>
#include <QWidget>

#include <functional>

class CircularProgress;
class FlowLayout;
class QFrame;
class QScrollArea;
class QVBoxLayout;
class TextField;

// The round avatar's letter: the name's first character in upper case, "?" for a name with
// none.
QString avatarInitial(const QString &displayName);

// The players chosen so far as chips, the search field and the results to add from. It shows
// what the dialog gives and reports each edit, tap and removal.
class QuickBookingPlayerSearch : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(const QString &)> onTextChanged;
    std::function<void(const PlayerSearchResult &)> onAdd;
    std::function<void(const PlayerSearchResult &)> onRemove;
  };

  explicit QuickBookingPlayerSearch(Actions actions, QWidget *parent = nullptr);

  void update(const QList<PlayerSearchResult> &selected, const QList<PlayerSearchResult> &results,
              bool searching);
  TextField *searchField() const { return field_; }
  // Empties the field without reporting it as an edit.
  void clearText();

private:
  Actions actions_;
  QWidget *chipsBox_;
  FlowLayout *chips_;
  TextField *field_;
  CircularProgress *spinner_;
  QScrollArea *resultsArea_;
  QVBoxLayout *results_;
  bool clearing_ = false;
};

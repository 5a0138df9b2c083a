#pragma once

#include "screens/common/player_search_dialog.h"

#include <QList>
#include <QWidget>

#include <functional>

class AsyncContent;
class Debouncer;
class KitListView;
class QLineEdit;
class QToolButton;

// The inside of the player search dialog: the field in its top bar, and the answer below. Of
// the searches sent only the latest one's answer is shown, and none once the text is too
// short to search: an earlier, slower answer never replaces what the person asked for since.
class PlayerSearchPanel : public QWidget {
  Q_OBJECT
public:
  static constexpr int minimumLength = 2;
  static constexpr int pauseMs = 400;

  PlayerSearchPanel(PlayerSearchRequest request,
                    std::function<void(const PlayerSearchResult &)> pick,
                    std::function<void()> close, QWidget *parent = nullptr);

  QLineEdit *queryField() const { return field_; }
  QToolButton *closeButton() const { return close_; }
  AsyncContent *content() const { return content_; }
  KitListView *list() const { return list_; }
  const QList<PlayerSearchResult> &results() const { return results_; }
  bool isSearching() const { return searching_; }
  bool isSearchPending() const;
  QString message() const { return message_; }
  // How many answers were shown since the panel opened.
  int shownAnswers() const { return shownAnswers_; }

private:
  void onQueryChanged(const QString &text);
  void search(const QString &text);
  void show();
  bool debounced() const;

  PlayerSearchRequest request_;
  std::function<void(const PlayerSearchResult &)> pick_;
  QLineEdit *field_;
  QToolButton *close_;
  AsyncContent *content_;
  KitListView *list_;
  Debouncer *debounce_;
  QList<PlayerSearchResult> results_;
  bool searching_ = false;
  std::optional<QString> error_;
  QString message_;
  // Counts the searches asked for and the short texts typed: an answer is shown only while it
  // is still the latest one.
  quint64 latest_ = 0;
  int shownAnswers_ = 0;
};

#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "providers/paged_player_providers.h"
#include "screens/players/players_directory_query.h"

#include <QList>

#include <optional>

class AsyncContent;
class Chip;
class Debouncer;
class KitListView;
class Page;
class QButtonGroup;
class QHBoxLayout;
class QToolButton;
class TextField;

// The directory of every player the service knows, at "/players": a search by name, e-mail or
// phone that waits for a pause in the typing, the club's city or all of them, and the players
// a page at a time, each opening their page.
class PlayersScreen : public Screen {
  Q_OBJECT
public:
  // How long the search waits after the last keystroke.
  static constexpr int searchPauseMs = 350;
  // How near the end of the list the next page is asked for.
  static constexpr int loadAheadPx = 300;

  explicit PlayersScreen(QWidget *parent = nullptr);

  // What the directory is asked for now.
  PlayersDirectoryQuery query() const;
  bool isSearchPending() const;
  TextField *searchField() const { return search_; }
  KitListView *list() const { return list_; }
  AsyncContent *content() const { return content_; }
  QList<Chip *> cityChipButtons() const { return chips_; }
  void refresh();

protected:
  void render() override;

private:
  void onSearchChanged(const QString &text);
  void ensureCityInitialized();
  void onScroll();
  void renderChips();
  void selectCity(const std::optional<QString> &city);

  Page *page_;
  TextField *search_;
  QToolButton *clear_;
  QHBoxLayout *chipRow_;
  QButtonGroup *chipGroup_;
  QList<Chip *> chips_;
  QList<CityChipValue> shownChips_;
  AsyncContent *content_;
  KitListView *list_;
  Debouncer *debounce_;
  std::optional<QString> searchText_;
  std::optional<QString> city_;
  bool cityInitialized_ = false;
  ActionBusy loadingMore_;
};

/*
 * Shows the open matches list and leads from it to the creation form, a player's page or the
 * add-players sheet. render watches the list provider, keeps the latest list in shown_ and hands
 * it to the grid with the columns for the window's width. The grid answers with ids only, and
 * addPlayers looks the match up in shown_ again.
 */
#include "screens/open_matches/open_matches_screen.h"

#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/match_providers.h"
#include "screens/common/open_on_top.h"
#include "screens/open_matches/add_players_sheet.h"
#include "screens/open_matches/open_match_card_values.h"
#include "screens/open_matches/open_matches_grid.h"
#include "screens/open_matches/open_matches_routes.h"
#include "screens/players/players_routes.h"
#include "widgets/async_content.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"

#include <QVBoxLayout>

OpenMatchesScreen::OpenMatchesScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("openMatchesScreen"));
  // Shared by the page's own action and the button on the empty card, so both open the same form.
  const auto create = [this] { push(routes::newOpenMatch()); };
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::list,
                            .name = QStringLiteral("openMatches"),
                            .title = QStringLiteral("Partidos abiertos"),
                            .maxWidth = std::nullopt,
                            .action = PageButton{.label = QStringLiteral("Nuevo partido"),
                                                 .icon = QStringLiteral("add"),
                                                 .name = QStringLiteral("newOpenMatchButton"),
                                                 .onClick = create},
                            .fabLabel = QStringLiteral("Nuevo partido"),
                            .fabName = QStringLiteral("newOpenMatchFab"),
                            .watches = watching(openMatchesListProvider)});
  // The number of columns depends on the window's width, which the list provider knows nothing of,
  // so a new width has to ask for a render itself.
  connect(page_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });
  QVBoxLayout *column = page_->column();

  MaterialButton *first =
      filledButton(QStringLiteral("Nuevo partido"), QStringLiteral("newFirstOpenMatchButton"));
  first->setIconName(QStringLiteral("add"));
  connect(first, &QPushButton::clicked, this, create);
  empty_ = new EmptyStateCard(QStringLiteral("sports_tennis"),
                              QStringLiteral("No hay partidos abiertos"),
                              QStringLiteral("Creá uno para que los jugadores se sumen"), first);
  empty_->setObjectName(QStringLiteral("noOpenMatchesCard"));
  // Hidden until a list has arrived and proved empty; otherwise the card would claim there are no
  // matches before that is known.
  empty_->hide();
  column->addWidget(empty_);

  grid_ = new OpenMatchesGrid();
  grid_->setContentRoom(0, 0, theme::spacing::xxl);
  connect(grid_, &OpenMatchesGrid::addPlayersRequested, this,
          [this](const QString &matchId) { addPlayers(matchId); });
  connect(grid_, &OpenMatchesGrid::playerOpened, this,
          [this](const QString &userId) { push(routes::playerDetail(userId)); });
  column->addWidget(grid_, 1);
}

AsyncContent *OpenMatchesScreen::content() const {
  return page_->content();
}

// Watching the provider here ties the screen to it, so a reloaded list, for instance after a match
// is created, brings a new render.
void OpenMatchesScreen::render() {
  const ScreenSize size = screenSizeOf(double(page_->windowWidth()));
  const AsyncValue<QList<OpenMatchOut>> matches = ref().watch(openMatchesListProvider);
  // The lambda holds size by reference, so it must not be kept beyond this call. The card and the
  // grid are shown by opposite conditions, so one of them is visible for any list.
  page_->render(matches, [&](const QList<OpenMatchOut> &list) {
    shown_ = list;
    page_->header()->setSubtitle(open_match::headerSubtitle(int(list.size())));
    empty_->setVisible(list.isEmpty());
    grid_->setVisible(!list.isEmpty());
    grid_->setMatches(list, open_match::gridColumns(size));
  });
}

// An id that is not in shown_ does nothing, and neither does a full match: three ids and one guest
// make four places taken. The check is made here too because callers other than the grid can reach
// this method.
void OpenMatchesScreen::addPlayers(const QString &matchId) {
  for (const OpenMatchOut &match : shown_) {
    if (match.id != matchId) {
      continue;
    }
    if (open_match::filledPlaces(match) >= open_match::places) {
      return;
    }
    // match refers into shown_, which a render may replace while the sheet is open, so the lambda
    // takes its own copy. The sheet's answer is not used; only a failure is shown.
    askThen(
        this, adding_, [match](QWidget *anchor) { return showAddPlayersSheet(anchor, match); },
        [](bool) {}, [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
    return;
  }
}

void OpenMatchesScreen::push(const QString &location) {
  openOnTop(this, location);
}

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
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/empty_state_card.h"
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/window_width_tracker.h"

#include <QVBoxLayout>

namespace {

MaterialButton *newMatchButton(const QString &objectName) {
  MaterialButton *button = filledButton(QStringLiteral("Nuevo partido"), objectName);
  button->setIconName(QStringLiteral("add"));
  return button;
}

} // namespace

OpenMatchesScreen::OpenMatchesScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("openMatchesScreen"));
  refresh_ = new RefreshAction(this, [this] { refresh(); });
  appBar_ = new AppBar(QStringLiteral("Partidos abiertos"));
  appBar_->setObjectName(QStringLiteral("openMatchesAppBar"));
  appBar_->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                     QStringLiteral("refreshButton"), [this] { refresh(); });

  auto *page = new QWidget();
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(theme::spacing::xl, theme::spacing::lg, theme::spacing::xl, 0);
  column->setSpacing(theme::spacing::md);

  MaterialButton *refreshButton =
      outlinedButton(QStringLiteral("Refrescar"), QStringLiteral("refreshHeaderButton"));
  refreshButton->setIconName(QStringLiteral("refresh"));
  connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
  MaterialButton *create = newMatchButton(QStringLiteral("newOpenMatchButton"));
  connect(create, &QPushButton::clicked, this, [this] { push(routes::newOpenMatch()); });
  header_ = new PageHeader(QStringLiteral("Partidos abiertos"), QString(), {refreshButton, create});
  header_->setObjectName(QStringLiteral("openMatchesHeader"));
  column->addWidget(header_);

  MaterialButton *first = newMatchButton(QStringLiteral("newFirstOpenMatchButton"));
  connect(first, &QPushButton::clicked, this, [this] { push(routes::newOpenMatch()); });
  empty_ = new EmptyStateCard(QStringLiteral("sports_tennis"),
                              QStringLiteral("No hay partidos abiertos"),
                              QStringLiteral("Creá uno para que los jugadores se sumen"), first);
  empty_->setObjectName(QStringLiteral("noOpenMatchesCard"));
  empty_->hide();
  column->addWidget(empty_);

  grid_ = new OpenMatchesGrid();
  grid_->setContentRoom(0, 0, theme::spacing::xxl);
  connect(grid_, &OpenMatchesGrid::addPlayersRequested, this,
          [this](const QString &matchId) { addPlayers(matchId); });
  connect(grid_, &OpenMatchesGrid::playerOpened, this,
          [this](const QString &userId) { push(routes::playerDetail(userId)); });
  column->addWidget(grid_, 1);

  content_ = new AsyncContent(page, AsyncContentEmpty{});
  content_->setObjectName(QStringLiteral("openMatchesContent"));
  content_->setOnRetry([this] { refresh(); });

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(content_, 1);

  fab_ = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Nuevo partido"), body(),
                                  FabMetrics{.extended = true});
  fab_->setObjectName(QStringLiteral("newOpenMatchFab"));
  connect(fab_, &QPushButton::clicked, this, [this] { push(routes::newOpenMatch()); });
  width_ = new WindowWidthTracker(this);
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
}

void OpenMatchesScreen::refresh() {
  ref().invalidate(openMatchesListProvider);
}

void OpenMatchesScreen::render() {
  const ScreenSize size = screenSizeOf(double(width_->windowWidth()));
  const bool compact = isCompact(size);
  appBar_->setVisible(compact);
  fab_->setVisible(compact);
  header_->setVisible(!compact);
  const AsyncValue<QList<OpenMatchOut>> matches = ref().watch(openMatchesListProvider);
  refresh_->setBusy(!matches.hasValue() || matches.isRefreshing());
  content_->render(matches, [&](const QList<OpenMatchOut> &list) {
    shown_ = list;
    header_->setSubtitle(open_match::headerSubtitle(int(list.size())));
    empty_->setVisible(list.isEmpty());
    grid_->setVisible(!list.isEmpty());
    grid_->setMatches(list, open_match::gridColumns(size));
  });
}

void OpenMatchesScreen::addPlayers(const QString &matchId) {
  for (const OpenMatchOut &match : shown_) {
    if (match.id != matchId) {
      continue;
    }
    if (open_match::filledPlaces(match) >= open_match::places) {
      return;
    }
    askThen(
        this, adding_, [match](QWidget *anchor) { return showAddPlayersSheet(anchor, match); },
        [](bool) {}, [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
    return;
  }
}

void OpenMatchesScreen::push(const QString &location) {
  openOnTop(this, location);
}

/*
 * Lists the club's tournaments through one of four views and leads to creating, opening or
 * deleting them. The constructor builds the widgets once; render then fills them from
 * tournamentsListProvider, and a chip only changes view_ and schedules another render. loaded_
 * holds the whole list and shown_ the part the current view keeps; deleting and the results sheet
 * work from loaded_, so the chosen chip does not limit them. Clicks on the painted delete icon are
 * caught by the event filter before the list handles them.
 */
#include "screens/tournaments/tournaments_screen.h"

#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/common/open_on_top.h"
#include "screens/tournaments/results_picker_sheet.h"
#include "screens/tournaments/tournament_write_effects.h"
#include "screens/tournaments/tournaments_list_delegate.h"
#include "screens/tournaments/tournaments_routes.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/empty_state_card.h"
#include "widgets/flow_layout.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/snack_bar.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <chrono>

namespace {

using tournament_list::View;
// The order matters: the chips are created in it, and render pairs chips_ with this array by
// index.
constexpr View views[] = {View::all, View::live, View::upcoming, View::finished};

// The pointer leads into the given list and holds only until that list changes; it is null when no
// tournament has the id.
const TournamentOut *findIn(const QList<TournamentOut> &list, const QString &id) {
  for (const TournamentOut &tournament : list) {
    if (tournament.id == id) {
      return &tournament;
    }
  }
  return nullptr;
}

} // namespace

TournamentsScreen::TournamentsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("tournamentsScreen"));
  page_ =
      new Page(this, body(), ref(),
               PageSpec{.kind = PageKind::list,
                        .name = QStringLiteral("tournaments"),
                        .title = QStringLiteral("Torneos"),
                        .action = PageButton{.label = QStringLiteral("Crear torneo"),
                                             .icon = QStringLiteral("add"),
                                             .name = QStringLiteral("createTournamentButton"),
                                             .onClick = [this] { open(routes::newTournament()); }},
                        .links = {PageButton{.label = QStringLiteral("Cargar resultados"),
                                             .icon = QStringLiteral("scoreboard"),
                                             .name = QStringLiteral("loadResultsButton"),
                                             .onClick = [this] { openResultsSheet(); },
                                             .barName = QStringLiteral("loadResultsAction")}},
                        .fabLabel = QStringLiteral("Nuevo"),
                        .fabName = QStringLiteral("newTournamentFab"),
                        .watches = watching(tournamentsListProvider)});
  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::md);

  filters_ = new QWidget();
  auto *chipRow = new FlowLayout(filters_, theme::spacing::sm, theme::spacing::sm);
  chipRow->setContentsMargins(0, 0, 0, 0);
  // Exclusive, so choosing one chip unchecks the one before it and a click on the checked chip
  // does not clear it.
  auto *group = new QButtonGroup(this);
  group->setExclusive(true);
  for (const View view : views) {
    // The count of 0 is a placeholder until render writes the real one.
    auto *chip = new Chip(tournament_list::chipText(view, 0));
    chip->setObjectName(QStringLiteral("viewChip%1").arg(int(view)));
    chip->setChecked(view == view_);
    group->addButton(chip);
    // Does not filter here: render is the one place that works out shown_, the counts and which
    // widget is visible.
    connect(chip, &QAbstractButton::clicked, this, [this, view] {
      view_ = view;
      scheduleRender();
    });
    chips_.append(chip);
    chipRow->addWidget(chip);
  }
  column->addWidget(filters_);

  MaterialButton *first =
      filledButton(QStringLiteral("Crear torneo"), QStringLiteral("createFirstTournamentButton"));
  connect(first, &QPushButton::clicked, this, [this] { open(routes::newTournament()); });
  noTournaments_ =
      new EmptyStateCard(QStringLiteral("emoji_events"), QStringLiteral("No hay torneos"),
                         QStringLiteral("Cuando crees tu primer torneo vas a verlo acá."), first);
  noTournaments_->setObjectName(QStringLiteral("noTournamentsCard"));
  column->addWidget(noTournaments_);
  emptyView_ = new EmptyStateCard(QStringLiteral("filter_alt_off"),
                                  QStringLiteral("Sin torneos en esta vista"),
                                  QStringLiteral("Probá con otro filtro o creá un nuevo torneo."));
  emptyView_->setObjectName(QStringLiteral("emptyViewCard"));
  column->addWidget(emptyView_);

  // A club's tournaments pile up season after season: the list paints its rows.
  list_ = new KitListView();
  list_->setObjectName(QStringLiteral("tournamentsList"));
  list_->setAccessibleName(QStringLiteral("Torneos"));
  // A view does not take ownership of its delegate, so list_ is also given as the parent and frees
  // it.
  list_->setItemDelegate(new TournamentsListDelegate(TournamentsListDelegate::Look::card, list_));
  list_->setContentRoom(0, 0, theme::spacing::xl);
  // Qt delivers an item view's mouse events to its viewport, so a filter on list_ itself would
  // miss the clicks.
  list_->viewport()->installEventFilter(this);
  connect(list_, &KitListView::itemActivated, this,
          [this](const QString &id) { open(routes::tournamentDetail(id)); });
  // A second way to the same question as the delete icon; the position of the request is not
  // needed.
  connect(list_, &KitListView::itemMenuRequested, this,
          [this](const QString &id, const QPoint &) { askToDelete(id); });
  column->addWidget(list_, 1);
  // Shown by render once the list is known: meanwhile they must not stretch the window.
  noTournaments_->hide();
  emptyView_->hide();
}

void TournamentsScreen::render() {
  const AsyncValue<QList<TournamentOut>> tournaments = ref().watch(tournamentsListProvider);
  // One moment serves the counts, the filter and the statuses, so a tournament that starts during
  // this pass cannot be counted in one view and listed in another.
  const QDateTime now = Clock::now();
  page_->render(tournaments, [&](const QList<TournamentOut> &list) {
    // Kept before filtering, for askToDelete and openResultsSheet.
    loaded_ = list;
    page_->header()->setSubtitle(tournament_list::headerSubtitle(int(list.size())));
    filters_->setVisible(!list.isEmpty());
    for (int index = 0; index < chips_.size(); ++index) {
      chips_.at(index)->setText(tournament_list::chipText(
          views[index], tournament_list::countIn(list, views[index], now)));
      chips_.at(index)->setChecked(views[index] == view_);
    }
    shown_ = tournament_list::applyFilter(list, view_, now);
    // These three take turns. With nothing loaded the first card shows; with 5 tournaments of
    // which the view keeps none, the second one does; otherwise the list is visible.
    noTournaments_->setVisible(list.isEmpty());
    emptyView_->setVisible(!list.isEmpty() && shown_.isEmpty());
    list_->setVisible(!shown_.isEmpty());
    QList<KitListRow> rows;
    // The id is the row's key, the one the event filter reads back through keyRole. The status is
    // worked out here and travels with the row, so the delegate needs no clock.
    for (const TournamentOut &tournament : shown_) {
      rows.append({tournament.id, KitListRow::Kind::item,
                   QVariant::fromValue(TournamentCardValues{
                       tournament, tournament_list::shownStatus(tournament, now)})});
    }
    list_->rows()->setRows(rows);
  });
}

bool TournamentsScreen::eventFilter(QObject *watched, QEvent *event) {
  // A click on a card's delete icon asks to delete it instead of opening it.
  if (watched == list_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    // Valid because both event types tested above are delivered as QMouseEvent.
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QModelIndex index = list_->indexAt(mouse->pos());
    // visualRect and the mouse position are both in viewport coordinates, so scrolling needs no
    // correction. Clicks with other buttons, or outside the icon, go on to the list.
    if (index.isValid() && mouse->button() == Qt::LeftButton &&
        TournamentsListDelegate::deleteRect(list_->visualRect(index)).contains(mouse->pos())) {
      // The question waits for the release; the press is only swallowed.
      if (event->type() == QEvent::MouseButtonRelease) {
        askToDelete(index.data(KitListModel::keyRole).toString());
      }
      // Stops the event here. If the press or the release went on to the list, the click could
      // also open the tournament.
      return true;
    }
  }
  return Screen::eventFilter(watched, event);
}

void TournamentsScreen::askToDelete(const QString &tournamentId) {
  const TournamentOut *tournament = findIn(loaded_, tournamentId);
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Quietly does nothing when the id is not in the loaded list or no club is selected.
  if (!tournament || !clubId) {
    return;
  }
  // Copies the name while the pointer is good: a render during the question may replace loaded_
  // and leave tournament dangling.
  const QString message =
      QStringLiteral("¿Eliminar \"") + tournament->name +
      QStringLiteral("\"?\n\nSe liberarán todos los turnos asociados y se perderán los partidos "
                     "cargados. Esta acción no se puede deshacer.");
  // The repository, the club and the id are captured by value, so the deletion goes to the club
  // that was selected when the question was asked, even if the selection changes before the
  // answer.
  const auto repository = ref().read(tournamentsRepositoryProvider);
  askThenAct(
      this, removing_,
      [message](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Eliminar torneo"), message,
                                  QStringLiteral("Eliminar"));
      },
      [repository, clubId = *clubId, tournamentId] {
        return answeredTrue(repository->deleteTournament(clubId, tournamentId));
      },
      tournamentWriteEffects<bool>(WeakContainer(ref().container()), tournamentId, {.list = true}),
      [this](bool) {
        showSnackBar(this, QStringLiteral("Torneo eliminado"), std::chrono::milliseconds(4000));
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, tournamentWriteMayHaveBeenTaken,
                                            QStringLiteral("Error al eliminar: ")));
      });
}

void TournamentsScreen::openResultsSheet() {
  // A copy, which the sheet's lambda keeps, so a later render does not change the choices on
  // offer.
  const QList<TournamentOut> candidates = tournament_list::resultsCandidates(loaded_);
  askThen(
      this, picking_,
      [candidates](QWidget *anchor) { return pickResultsTarget(anchor, candidates); },
      [this](const QVariant &picked) {
        // The answer is one string with three meanings: the quick-creation marker, a tournament's
        // id, or empty when nothing was chosen. The marker is tested first, since otherwise it
        // would be taken for an id and lead to an agenda that does not exist.
        const QString choice = picked.toString();
        if (choice == resultsQuickChoice()) {
          open(routes::quickTournament());
        } else if (!choice.isEmpty()) {
          open(routes::tournamentAgenda(choice));
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// Each navigation of this screen passes through here, so they all open the same way.
void TournamentsScreen::open(const QString &location) {
  openOnTop(this, location);
}

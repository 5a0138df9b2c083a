/*
 * Lets the club's week be edited in memory and saved as a whole. render() watches the schedule,
 * fills days_ from the first rows that arrive and draws the cards from days_. A card's callback
 * changes its entry in days_ and asks for another render. save() checks the week, turns it back
 * into rows and sends it, after which the provider is reloaded. days_ is empty until that first
 * fill, so indexes into it are checked before use.
 */
#include "screens/schedule/schedule_screen.h"

#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/lasting_action.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/schedule_day_card.h"
#include "screens/schedule/schedule_style.h"
#include "screens/settings/settings_routes.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

const QString saveLabel = QStringLiteral("Guardar horarios");
constexpr int daysInWeek = 7;

} // namespace

ScheduleScreen::ScheduleScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("scheduleScreen"));
  // F5 reads the hours again; what was changed here stays, as the page fills only once.
  frame_ = new Page(this, body(), ref(),
                    PageSpec{.kind = PageKind::values,
                             .name = QStringLiteral("schedule"),
                             .title = QStringLiteral("Horarios de apertura"),
                             .maxWidth = schedule_style::pageMaxWidth,
                             .action = PageButton{.label = saveLabel,
                                                  .icon = QStringLiteral("save"),
                                                  .name = QStringLiteral("saveScheduleButton"),
                                                  .onClick = [this] { save(); }},
                             .watches = watching(scheduleProvider)});
  frame_->header()->setSubtitle(
      QStringLiteral("Definí los días y horarios en los que opera el club"));
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });

  auto *cardsArea = new QWidget();
  grid_ = new QGridLayout(cardsArea);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(schedule_style::gridSpacing);
  grid_->setVerticalSpacing(schedule_style::gridSpacing);
  // The index is captured by value and stands for the same weekday in cards_ and days_, so the
  // cards have to be appended in day order.
  for (int day = 0; day < daysInWeek; ++day) {
    auto *card = new ScheduleDayCard(ScheduleDayCard::Callbacks{
        .onOpenChanged =
            [this, day](bool open) {
              if (day < days_.size()) {
                days_[day].isOpen = open;
              }
              scheduleRender();
            },
        .onOpeningPicked = [this, day](const QTime &time) { setTime(day, true, time); },
        .onClosingPicked = [this, day](const QTime &time) { setTime(day, false, time); },
        .canPick = [this, day] { return day < days_.size(); },
        .picking = &picking_,
        .onPickFailed = [this](const QString &message) { showSnackBar(this, message); }});
    card->setObjectName(QStringLiteral("scheduleDayCard%1").arg(day));
    cards_.append(card);
  }
  // columns_ is still 0 here, so this first call is not skipped as unchanged and puts the cards
  // into the grid.
  arrangeCards(2);
  frame_->column()->addWidget(cardsArea);

  bottomSave_ = filledButton(saveLabel, QStringLiteral("saveScheduleBottomButton"));
  connect(bottomSave_, &QPushButton::clicked, this, [this] { save(); });
  bottomSaveFrame_ = new TapScale(bottomSave_);
  frame_->column()->addWidget(bottomSaveFrame_);
  frame_->column()->addStretch(1);
}

// Called on each render, so it returns at once when the count is the same. `columns` has to be 1
// or 2: it divides the index below, and the stretch loop covers two columns.
void ScheduleScreen::arrangeCards(int columns) {
  if (columns == columns_) {
    return;
  }
  columns_ = columns;
  // This only takes the cards out of the layout; they remain children of the area and keep their
  // state.
  for (ScheduleDayCard *card : cards_) {
    grid_->removeWidget(card);
  }
  // Fills row by row: with two columns card 5 goes to row 2, column 1; with one column it goes to
  // row 5, column 0.
  for (int index = 0; index < cards_.size(); ++index) {
    grid_->addWidget(cards_[index], index / columns, index % columns);
  }
  // A grid column keeps its stretch when it is empty, so the second one is set back to 0;
  // otherwise a single column of cards would get only half the width.
  for (int at = 0; at < 2; ++at) {
    grid_->setColumnStretch(at, at < columns ? 1 : 0);
  }
}

void ScheduleScreen::render() {
  const AsyncValue<QList<ClubScheduleOut>> schedule = ref().watch(scheduleProvider);
  bottomSaveFrame_->setVisible(frame_->isCompact());
  arrangeCards(isPhone(screenSizeOf(frame_->windowWidth())) ? 1 : 2);

  // Has to come before the frame's render, whose callback reads days_: on the first arrival the
  // days are filled here.
  fill_.apply(schedule, [this](const QList<ClubScheduleOut> &rows) { days_ = daysFromRows(rows); });
  // The rows passed in are ignored on purpose: the cards show days_, which holds the edits not
  // saved yet.
  frame_->render(schedule, [this](const QList<ClubScheduleOut> &) {
    for (int day = 0; day < cards_.size() && day < days_.size(); ++day) {
      cards_[day]->update(days_[day]);
    }
  });
  // One busy state drives both save buttons, the header's and the one at the bottom.
  const bool busy = saving_.isBusy();
  frame_->actionButton()->setBusy(busy);
  bottomSave_->setBusy(busy);
}

void ScheduleScreen::setTime(int day, bool opening, const QTime &time) {
  // The order of the two times is checked on save: picking one may pass through a day that
  // closes before it opens.
  if (day < days_.size()) {
    (opening ? days_[day].openTime : days_[day].closeTime) = time;
  }
  scheduleRender();
}

void ScheduleScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Without a selected club, or before the schedule has filled all seven days, a click on save
  // does nothing.
  if (!clubId || days_.size() != daysInWeek) {
    return;
  }
  if (const std::optional<QString> problem = weekProblem(days_)) {
    showSnackBar(this, *problem);
    return;
  }
  const auto repository = ref().read(scheduleRepositoryProvider);
  // The rows are built now and captured by value with the repository and the club id, so the
  // request uses nothing of the page and edits made meanwhile are not sent.
  const QList<ClubScheduleOut> week = rowsFromDays(days_);
  // The hours are the club's, also for the pages that show its days: they load again whether or
  // not this page is still open.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, week] { return repository->updateSchedule(clubId, week); },
      reloadEffects<QList<ClubScheduleOut>>(WeakContainer(ref().container()), scheduleProvider),
      [this](const QList<ClubScheduleOut> &) {
        showSnackBar(this, QStringLiteral("Horarios guardados"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(
                               failure, QStringLiteral("Puede que se hayan guardado: revisá los "
                                                       "horarios antes de volver a guardarlos.")));
        scheduleRender();
      });
  // Shows the busy state as soon as the save has started; both callbacks render again when it
  // ends.
  scheduleRender();
}

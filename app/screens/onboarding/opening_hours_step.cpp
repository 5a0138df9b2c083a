/*
 * Edits the club's weekly opening hours on seven day cards and saves the whole week at once.
 * watchData feeds the loaded schedule into week_, the local copy that the cards change; each
 * change calls stepChanged, and render then updates the cards and the problem text from week_.
 * Until week_ exists there is nothing to edit, so edits are ignored, the step is not valid and
 * saveStart sends nothing.
 */
#include "screens/onboarding/opening_hours_step.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/schedule_day_card.h"
#include "widgets/async_content.h"
#include "widgets/date_time_pickers.h"
#include "widgets/snack_bar.h"

#include <QLabel>
#include <QVBoxLayout>

OpeningHoursStep::OpeningHoursStep(OnboardingWizard &wizard, QWidget *parent)
    : OnboardingStep(wizard, parent) {
  setObjectName(QStringLiteral("openingHoursStep"));
  auto *days = new QWidget();
  auto *column = new QVBoxLayout(days);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  for (int day = 0; day < 7; ++day) {
    auto *card = new ScheduleDayCard(
        ScheduleDayCard::Callbacks{
            .onOpenChanged =
                [this, day](bool open) {
                  if (!week_.exists()) {
                    return;
                  }
                  // The day is copied, changed and put back through replace, so the times stay as
                  // they were when a day is opened or closed.
                  DaySchedule changed = week_.days()[day];
                  changed.isOpen = open;
                  week_.replace(changed);
                  this->wizard().stepChanged();
                },
            .onOpeningPicked = [this, day](const QTime &time) { setTime(day, true, time); },
            .onClosingPicked = [this, day](const QTime &time) { setTime(day, false, time); },
            .canPick = [this] { return week_.exists() && !this->wizard().savingFlag().isBusy(); },
            .picking = &picking_,
            .onPickFailed = {}},
        days);
    card->setObjectName(QStringLiteral("wizardDayCard%1").arg(day));
    cards_.append(card);
    column->addWidget(card);
  }
  // A failed load says so and offers "Reintentar": an empty step would leave the person with a
  // disabled "Continuar" and no reason.
  content_ = new AsyncContent(days, AsyncContentEmpty{}, this);
  content_->setObjectName(QStringLiteral("openingHoursContent"));
  // Dropping the provider's value makes it load again, and watchData picks up the new rows on a
  // later redraw.
  content_->setOnRetry([this] { ref().invalidate(scheduleProvider); });
  // The step's own line, apart from the wizard's panel: that one tells how the last save went.
  problemLabel_ = new QLabel(this);
  problemLabel_->setObjectName(QStringLiteral("openingHoursProblemLabel"));
  setStyleProperty(problemLabel_, "role", QStringLiteral("error"));
  problemLabel_->setWordWrap(true);
  problemLabel_->hide();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(theme::spacing::sm);
  layout->addWidget(problemLabel_);
  layout->addWidget(content_);
}

void OpeningHoursStep::watchData() {
  const AsyncValue<QList<ClubScheduleOut>> schedule = ref().watch(scheduleProvider);
  // While there are no rows, during a first load for example, week_ is left untouched.
  if (const QList<ClubScheduleOut> *rows = schedule.valueOrNull()) {
    week_.syncFromRemote(*rows);
  }
}

void OpeningHoursStep::render(const ClubOut &) {
  const AsyncValue<QList<ClubScheduleOut>> schedule = ref().watch(scheduleProvider);
  // Before the week exists there is nothing to judge, so no problem is shown while loading.
  const std::optional<QString> problem = week_.exists() ? weekProblem(week_.days()) : std::nullopt;
  problemLabel_->setText(problem.value_or(QString()));
  problemLabel_->setVisible(problem.has_value());
  if (week_.exists()) {
    // Once there is a week, the content is given a constant value in place of the schedule's
    // state, so a reload or a failed one does not hide the days being edited.
    content_->render(AsyncValue<bool>::data(true), [](bool) {});
    // Cards and days are matched by index, so days() must have an entry for each of the seven
    // cards.
    for (int day = 0; day < cards_.size(); ++day) {
      cards_[day]->update(week_.days()[day]);
    }
  } else {
    content_->render(schedule, [](const QList<ClubScheduleOut> &) {});
  }
}

bool OpeningHoursStep::isValid() const {
  // A week closed on all days is refused even when weekProblem finds nothing wrong with it.
  return week_.exists() && week_.anyOpen() && !weekProblem(week_.days());
}

void OpeningHoursStep::setTime(int day, bool opening, const QTime &time) {
  if (!week_.exists()) {
    return;
  }
  // The order of the two times is told, not forced: picking one may pass through a day that
  // closes before it opens, and "Continuar" waits until the week is whole again.
  DaySchedule changed = week_.days()[day];
  (opening ? changed.openTime : changed.closeTime) = time;
  // Stored even if the two times are now out of order; render then shows the problem and isValid
  // holds the step back.
  week_.replace(changed);
  wizard().stepChanged();
}

OnboardingStep::SaveStart OpeningHoursStep::saveStart() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !week_.exists()) {
    return {};
  }
  // The rows are taken now, so the task sends the week as it was when the save started and does
  // not touch the step while it waits.
  const QList<ClubScheduleOut> rows = rowsFromDays(week_.days());
  const auto repository = ref().read(scheduleRepositoryProvider);
  // The captures belong to the function object, which must therefore live until the task has
  // finished.
  return [repository, id = *clubId, rows]() -> QCoro::Task<> {
    QCoro::Task<QList<ClubScheduleOut>> saving = repository->updateSchedule(id, rows);
    co_await std::move(saving);
  };
}

void OpeningHoursStep::saved() {
  // The saved week is fetched again, so that other readers of the schedule do not keep the old
  // hours.
  ref().invalidate(scheduleProvider);
}

/*
 * Collects a reason, a scope and two moments, and sends them as one new closure. The pickers and
 * the scope field only change state and schedule a render, which writes that state to the widgets.
 * Saving checks the club and the scope, copies the values into a ClosureInput and runs it as a
 * lasting action; the page closes on success, or when the closure may have been taken in spite of
 * a failure.
 */
#include "screens/closures/closure_form_screen.h"

#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/closures/closures_screen.h"
#include "screens/closures/closures_write_effects.h"
#include "widgets/court_scope_field.h"
#include "widgets/date_time_pickers.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"
#include "widgets/value_tile.h"

#include <QVBoxLayout>

namespace {

// Counted from today, and the same limit for both ends.
constexpr int pickableDays = 365;

} // namespace

// Opened at 10:15 it offers 11:15 to 13:15. The seconds carry over midnight: opened at 23:30, the
// start is 00:30 of the next day.
ClosureFormScreen::ClosureFormScreen(QWidget *parent)
    : Screen(parent), start_(Clock::now().toLocalTime().addSecs(3600)),
      end_(Clock::now().toLocalTime().addSecs(3 * 3600)) {
  setObjectName(QStringLiteral("closureFormScreen"));
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::form,
                            .name = QStringLiteral("closureForm"),
                            .title = QStringLiteral("Nuevo cierre"),
                            .watches = watching(courtsListProvider),
                            .saveLabel = QStringLiteral("Crear cierre"),
                            .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();
  column->setSpacing(0);

  reasonField_ = new TextField(QStringLiteral("Motivo (opcional)"));
  reasonField_->setObjectName(QStringLiteral("reasonTextField"));
  reasonField_->setHint(QStringLiteral("Ej: Mantenimiento"));
  column->addWidget(reasonField_);
  column->addSpacing(theme::spacing::lg);

  scope_ = new CourtScopeField(0);
  connect(scope_, &CourtScopeField::scopeChanged, this, [this] { scheduleRender(); });
  column->addWidget(scope_);
  column->addSpacing(theme::spacing::lg);

  startTile_ = new ValueTile(QStringLiteral("Desde"), QStringLiteral("edit_calendar"));
  startTile_->setObjectName(QStringLiteral("startTile"));
  connect(startTile_, &QPushButton::clicked, this, [this] { pickDateTime(true); });
  column->addWidget(startTile_);
  endTile_ = new ValueTile(QStringLiteral("Hasta"), QStringLiteral("edit_calendar"));
  endTile_->setObjectName(QStringLiteral("endTile"));
  connect(endTile_, &QPushButton::clicked, this, [this] { pickDateTime(false); });
  column->addWidget(endTile_);
  column->addSpacing(theme::spacing::xxl);

  page_->finishForm(Page::Opens::atOnce);
}

// Watching the courts makes the form render again when they change; while there is no value the
// scope field gets an empty list.
void ClosureFormScreen::render() {
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);
  scope_->setCourts(courts.valueOr(QList<CourtOut>()));
  startTile_->setValue(closureMomentText(start_));
  endTile_->setValue(closureMomentText(end_));
  page_->renderNew();
  page_->setBusy(saving_.isBusy());
}

void ClosureFormScreen::pickDateTime(bool start) {
  // While a closure is being sent, the moments on screen stay those that were sent.
  if (saving_.isBusy()) {
    return;
  }
  // Taken now and captured by value, because the picker answers after this function has returned.
  const QDateTime current = start ? start_ : end_;
  const QDate today = Clock::today();
  askThen(
      this, picking_,
      [current, today](QWidget *anchor) {
        // The leading "::" reaches the free function; without it the member of the same name would
        // hide it.
        return ::pickDateTime(anchor, current, today, today.addDays(pickableDays));
      },
      [this, start](const std::optional<QDateTime> &picked) {
        // The two ends are not compared: the service decides.
        if (picked) {
          (start ? start_ : end_) = *picked;
        }
        // A dismissed picker brings no moment and leaves the end as it was.
        scheduleRender();
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void ClosureFormScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Without a selected club there is nowhere to create it, and a second press during a save sends
  // nothing.
  if (!clubId || saving_.isBusy()) {
    return;
  }
  const bool allCourts = scope_->everyCourt();
  const std::optional<QString> courtId = scope_->courtId();
  // Without a court the service would close the whole club, which the switch said not to.
  if (!allCourts && !courtId) {
    showSnackBar(this, QStringLiteral("Elegí una cancha o activá \"Todas las canchas\"."));
    return;
  }
  // A reason of spaces alone is trimmed to nothing and sent as no reason, not as an empty text.
  const QString reason = reasonField_->text().trimmed();
  const ClosureInput closure{.courtId = courtId,
                             .startsAt = start_,
                             .endsAt = end_,
                             .reason =
                                 reason.isEmpty() ? std::nullopt : std::optional<QString>(reason)};
  const auto repository = ref().read(closuresRepositoryProvider);
  // The request captures only copies and not the form, so it does not depend on the form staying
  // open. The effects likewise hold the container weakly.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, closure] {
        return repository->createClosure(clubId, closure);
      },
      closuresEffects<CourtClosureOut>(WeakContainer(ref().container())),
      [this](const CourtClosureOut &) { page_->closeDone(); },
      [this](const ActionFailure &failure) {
        // Two kinds of failure part here: one that may have gone through closes the form, while
        // any other keeps it open with what was typed, ready for another try.
        if (tellsMayHaveBeenTaken(failure)) {
          // The closures were read again: the form goes back to them rather than offer a second
          // closure over what it was opened with.
          showSnackBar(this, closureMayHaveBeenTaken);
          page_->closeDone();
          return;
        }
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  // Rendered at once so that the page shows the save under way; the failure path renders again to
  // lift it.
  scheduleRender();
}

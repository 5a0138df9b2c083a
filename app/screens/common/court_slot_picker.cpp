/*
 * Lets a person choose a court, a day and a free slot, in that order of dependence. A new court or
 * day goes through loadSlots(), which empties the slots and the choice, asks the repository and
 * stores the answer if its ticket is still current. Changes of state end in notify(), which
 * schedules a render and tells the owning form. render() copies the state into the fields; the
 * handlers change the state and leave the fields' contents to it, apart from the error labels,
 * which are set directly.
 */
#include "screens/common/court_slot_picker.h"

#include "core/errors/error_message.h"
#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "widgets/date_time_pickers.h"
#include "widgets/picker_row.h"
#include "widgets/snack_bar.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A year ahead, to the second.
constexpr qint64 lookAheadSeconds = 365LL * 24 * 60 * 60;
constexpr int progressHeight = 2;

// Both ends are converted to local time before formatting, so the text follows the clock of the
// machine and not the zone the times were sent in.
QString slotText(const CourtSlotOut &slot) {
  return slot.startsAt.toLocalTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
         slot.endsAt.toLocalTime().toString(QStringLiteral("HH:mm"));
}

// A slot that began is past placing anything on, even when the service still lists it as free.
QList<CourtSlotOut> slotsNotStarted(QList<CourtSlotOut> offered) {
  // The time is read once, so all slots are measured against the same moment. At exactly 18:00 the
  // 18:00 slot is dropped and the 18:30 one stays.
  const QDateTime now = Clock::now();
  offered.removeIf([&now](const CourtSlotOut &slot) { return slot.startsAt <= now; });
  return offered;
}

QLabel *pickerFieldError(const QString &objectName) {
  auto *label = new QLabel();
  label->setObjectName(objectName);
  setStyleRole(label, theme::StyleRole::error);
  label->hide();
  return label;
}

// An empty text hides the label, so it takes no room in the column.
void showPickerFieldError(QLabel *label, const QString &text) {
  label->setText(text);
  label->setVisible(!text.isEmpty());
}

} // namespace

CourtSlotPicker::CourtSlotPicker(std::function<void()> changed, FirstCourt firstCourt,
                                 QWidget *parent)
    : Screen(parent), changed_(std::move(changed)), firstCourt_(firstCourt), day_(Clock::today()) {
  setObjectName(QStringLiteral("courtSlotPicker"));
  // A part of a longer column: never squeezed below what its fields need.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  courtBox_ = new ValueDropDown(QStringLiteral("Cancha"), {});
  courtBox_->setObjectName(QStringLiteral("courtDropDown"));
  connect(courtBox_, &ValueDropDown::valueChanged, this,
          [this](const QVariant &value) { chooseCourt(value.toString()); });
  courtError_ = pickerFieldError(QStringLiteral("courtErrorLabel"));
  column->addWidget(courtBox_);
  column->addWidget(courtError_);

  dayRow_ = new PickerRow(QStringLiteral("Fecha"), QStringLiteral("dayButton"),
                          QStringLiteral("calendar_today"));
  connect(dayRow_, &QPushButton::clicked, this, [this] { pickDay(); });
  column->addWidget(dayRow_);

  slotBox_ = new ValueDropDown(QStringLiteral("Turno"), {});
  slotBox_->setObjectName(QStringLiteral("slotDropDown"));
  // The value of a choice is its position in slots_. That list can be emptied or replaced before
  // the box is rendered again, so the position is checked against the list as it is now.
  connect(slotBox_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    const int index = value.toInt();
    if (index >= 0 && index < slots_.size()) {
      chosenSlot_ = slots_.at(index);
      notify();
    }
  });
  slotError_ = pickerFieldError(QStringLiteral("slotErrorLabel"));
  column->addWidget(slotBox_);
  column->addWidget(slotError_);
  progress_ = new QProgressBar();
  progress_->setObjectName(QStringLiteral("slotsProgressBar"));
  // A range of 0 to 0 makes Qt draw a moving busy bar, as there is no progress to measure.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(progressHeight);
  progress_->hide();
  column->addWidget(progress_);
  noSlots_ = new QLabel(QStringLiteral("No hay turnos disponibles para esta fecha"));
  noSlots_->setObjectName(QStringLiteral("noSlotsLabel"));
  setMuted(noSlots_);
  noSlots_->hide();
  column->addWidget(noSlots_);
}

void CourtSlotPicker::render() {
  // While the courts load or fail the list is empty: nothing can be placed until they come.
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);
  QList<CourtOut> active;
  for (const CourtOut &court : courts.valueOr(QList<CourtOut>())) {
    if (court.isActive) {
      active.append(court);
    }
  }
  // The box is refilled only when the active courts differ from those it holds, so other renders
  // leave its list alone.
  if (active != activeCourts_) {
    activeCourts_ = active;
    QList<ValueDropDown::Choice> choices;
    for (const CourtOut &court : activeCourts_) {
      choices.append({court.id, court.name});
    }
    courtBox_->setChoices(choices);
  }
  // The selection is set again on each render, because refilling the box may have changed it;
  // index -1 leaves it blank.
  if (courtId_) {
    courtBox_->setValue(*courtId_);
  } else {
    courtBox_->comboBox()->setCurrentIndex(-1);
  }
  if (firstCourt_ == FirstCourt::chosen && !courtId_ && !activeCourts_.isEmpty() &&
      !firstCourtPending_) {
    // After this frame is drawn, and only if nobody chose a court meanwhile.
    firstCourtPending_ = true;
    // Choosing a court changes state and schedules a render, so it is queued instead of done
    // inside this one. firstCourtPending_ keeps further renders from queuing a second call, and Qt
    // drops the call if the picker is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          firstCourtPending_ = false;
          if (!courtId_ && !activeCourts_.isEmpty()) {
            chooseCourt(activeCourts_.first().id);
          }
        },
        Qt::QueuedConnection);
  }
  dayRow_->setValue(day_.toString(QStringLiteral("dd/MM/yyyy")));
  // shownSlots_ remembers what the box was last filled with, so a change of the choice alone does
  // not rebuild the list.
  if (slots_ != shownSlots_) {
    shownSlots_ = slots_;
    QList<ValueDropDown::Choice> choices;
    for (int index = 0; index < slots_.size(); ++index) {
      choices.append({index, slotText(slots_.at(index))});
    }
    slotBox_->setChoices(choices);
  }
  // The slot is found by equality, so it keeps its selection even when earlier slots were dropped
  // and its position moved.
  slotBox_->comboBox()->setCurrentIndex(chosenSlot_ ? int(slots_.indexOf(*chosenSlot_)) : -1);
  slotBox_->setEnabled(!loading_);
  progress_->setVisible(loading_);
  // Without a court chosen there is nothing to report, so the label stays hidden.
  noSlots_->setVisible(!loading_ && courtId_ && slots_.isEmpty());
}

// The form is called at once, while the render comes later. The state must therefore be complete
// before this is called, as the form may read it from inside the callback.
void CourtSlotPicker::notify() {
  scheduleRender();
  if (changed_) {
    changed_();
  }
}

// Needs no notify() of its own: loadSlots() calls it on each of its paths.
void CourtSlotPicker::chooseCourt(const QString &courtId) {
  courtId_ = courtId;
  showPickerFieldError(courtError_, QString());
  loadSlots();
}

void CourtSlotPicker::dropStartedSlots() {
  const QList<CourtSlotOut> upcoming = slotsNotStarted(slots_);
  // With nothing started since the last look, neither a render nor the form's callback is
  // triggered, so this can be called often.
  if (upcoming == slots_) {
    return;
  }
  slots_ = upcoming;
  // The next slot is not chosen in its place, unlike after a load: the person has to pick again,
  // and chosenSlot() is empty until then.
  if (chosenSlot_ && !slots_.contains(*chosenSlot_)) {
    chosenSlot_.reset();
  }
  notify();
}

// Both labels are set before the result is worked out, so a form with neither field filled shows
// both messages at once. A field that has since been filled loses its message here.
bool CourtSlotPicker::checkChosen() {
  showPickerFieldError(courtError_, courtId_ ? QString() : QStringLiteral("Seleccioná una cancha"));
  showPickerFieldError(slotError_,
                       chosenSlot_ ? QString() : QStringLiteral("Seleccioná un turno disponible"));
  return courtId_ && chosenSlot_;
}

void CourtSlotPicker::chooseDay(const QDate &day) {
  day_ = day;
  loadSlots();
}

void CourtSlotPicker::pickDay() {
  const QDate today = Clock::today();
  // The last day is 365 days from now, read in local time like the calendar's other days.
  const QDate last = Clock::now().addSecs(lookAheadSeconds).toLocalTime().date();
  const QDate initial = day_;
  askThen(
      this, pickingDay_,
      [initial, today, last](QWidget *anchor) { return pickDate(anchor, initial, today, last); },
      [this](const std::optional<QDate> &picked) {
        // The same day picked again loads its slots again too.
        if (picked) {
          chooseDay(*picked);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

// render() watches the courts, so invalidating them brings the new list in through there; the
// slots are asked for separately and do not wait for it.
void CourtSlotPicker::reloadCourtsAndSlots() {
  ref().invalidate(courtsListProvider);
  loadSlots();
}

void CourtSlotPicker::loadSlots() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // With no club or no court there is nothing to ask for. Cancelling first keeps an answer still
  // on its way from filling the slots that are cleared here.
  if (!clubId || !courtId_) {
    loads_.cancel();
    slots_.clear();
    chosenSlot_.reset();
    loading_ = false;
    notify();
    return;
  }
  // A load still on its way for an earlier court or day is not waited for: its answer is
  // dropped when it comes.
  const LoadSequencer::Ticket ticket = loads_.begin();
  loading_ = true;
  // The slot chosen belongs to the court and day before: nothing is chosen until the new ones
  // come.
  slots_.clear();
  chosenSlot_.reset();
  const auto repository = ref().read(courtsRepositoryProvider);
  // The request holds copies of the club, court and day, so a later choice cannot alter one that
  // has already begun.
  runAction(
      this,
      [repository, clubId = *clubId, courtId = *courtId_, day = day_] {
        return repository->getAvailableSlots(clubId, courtId, day);
      },
      [this, ticket](const CourtAvailableSlotsOut &answer) {
        // Counted before the ticket is checked, so dropped answers count too. If court A is
        // followed quickly by court B, A's late answer raises the count but leaves slots_ and
        // loading_ to B's load.
        ++slotAnswers_;
        if (ticket.isCurrent()) {
          slots_ = slotsNotStarted(answer.freeSlots);
          // The first slot is taken after the started ones are removed, so the preselection is a
          // slot that can still be used. An empty list leaves nothing chosen.
          chosenSlot_ = slots_.isEmpty() ? std::nullopt : std::optional(slots_.first());
          loading_ = false;
        }
        notify();
      },
      [this, ticket](const ActionFailure &failure) {
        ++slotAnswers_;
        // The failure of a load that was overtaken shows no message, since it concerns a court or
        // day no longer chosen.
        if (ticket.isCurrent()) {
          slots_.clear();
          chosenSlot_.reset();
          loading_ = false;
          showSnackBar(this,
                       extractErrorMessage(failure.error,
                                           {.detail = FailureWording::Detail::anyForm,
                                            .fallback = QStringLiteral("Error al cargar turnos"),
                                            .notARequest = FailureWording::NotARequest::fallback}));
        }
        notify();
      });
  // Lets the form and the fields see the cleared choice and the busy state without waiting for the
  // answer.
  notify();
}

/*
 * Builds the manual booking form once and sends what it holds as one booking. The picker holds the
 * court, day and slot, and the getters pass its answers on; the callback it is given schedules a
 * render, in which render() works out whether the page is busy. save() checks the fields and the
 * recurrence, copies them into a ManualBookingInput and hands it to runLastingAction with effects
 * that do not refer to the screen. An answer that may have been lost sets rereadingSlots_, which
 * holds further saves until the picker has finished loading.
 */
#include "screens/bookings/manual_booking_form_screen.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/booking_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/bookings/manual_booking_invalidation.h"
#include "screens/common/court_slot_picker.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds successDuration{2000};

// Blank text counts as not given: "  " trims to nothing and becomes nullopt, while " 12 34 " is
// sent as "12 34".
std::optional<QString> trimmedOrNone(const TextField *field) {
  const QString text = field->text().trimmed();
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

ManualBookingFormScreen::ManualBookingFormScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("manualBookingFormScreen"));
  // The `watches` callback reads picker_ through `this` when it is called, so it must not run
  // before picker_ is set below.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::form,
                            .name = QStringLiteral("manualBooking"),
                            .title = QStringLiteral("Reserva manual"),
                            .watches = [this](WidgetRef &) { picker_->reloadCourtsAndSlots(); },
                            .saveLabel = QStringLiteral("Crear reserva"),
                            .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  picker_ = new CourtSlotPicker([this] { scheduleRender(); }, CourtSlotPicker::FirstCourt::chosen);
  column->addWidget(picker_);

  nameField_ = new TextField(QStringLiteral("Nombre del cliente"));
  nameField_->setObjectName(QStringLiteral("customerNameTextField"));
  nameField_->setLeadingIcon(QStringLiteral("person"));
  phoneField_ = new TextField(QStringLiteral("Teléfono (opcional)"));
  phoneField_->setObjectName(QStringLiteral("customerPhoneTextField"));
  phoneField_->setLeadingIcon(QStringLiteral("phone"));
  // This is a hint to the input method, not a check: save() sends whatever text is left after
  // trimming.
  phoneField_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  notesField_ = new TextField(QStringLiteral("Notas (opcional)"));
  notesField_->setObjectName(QStringLiteral("notesTextField"));
  notesField_->setLeadingIcon(QStringLiteral("notes"));
  for (TextField *field : {nameField_, phoneField_, notesField_}) {
    field->setAccessibleName(field->label());
    column->addWidget(field);
  }

  auto *divider = new QFrame();
  divider->setProperty("divider", QStringLiteral("horizontal"));
  column->addWidget(divider);
  fixedSlotSwitch_ = new SwitchTile(QStringLiteral("Turno fijo"),
                                    QStringLiteral("Se reserva todas las semanas en este horario"));
  fixedSlotSwitch_->setObjectName(QStringLiteral("fixedSlotSwitch"));
  // Each toggle starts from a fresh config, so the type and end mode are back at weekly and
  // indefinite, the only end mode validate() accepts while enabled.
  connect(fixedSlotSwitch_, &SwitchTile::toggled, this,
          [this](bool checked) { recurrence_ = RecurrenceConfig{.enabled = checked}; });
  column->addWidget(fixedSlotSwitch_);

  page_->finishForm(Page::Opens::atOnce);
}

void ManualBookingFormScreen::render() {
  // The hold ends at the first render that finds the picker idle. Later loads, such as those for
  // another day, then leave the page usable, since loading alone does not make it busy.
  if (rereadingSlots_ && !picker_->isLoading()) {
    rereadingSlots_ = false;
  }
  page_->renderNew();
  // The slots read again after a booking whose answer was lost hold it until they come.
  page_->setBusy(saving_.isBusy() || (rereadingSlots_ && picker_->isLoading()));
}

QDate ManualBookingFormScreen::day() const {
  return picker_->day();
}

std::optional<QString> ManualBookingFormScreen::courtId() const {
  return picker_->courtId();
}

const QList<CourtSlotOut> &ManualBookingFormScreen::offeredSlots() const {
  return picker_->loadedSlots();
}

std::optional<CourtSlotOut> ManualBookingFormScreen::chosenSlot() const {
  return picker_->chosenSlot();
}

bool ManualBookingFormScreen::isLoadingSlots() const {
  return picker_->isLoading();
}

int ManualBookingFormScreen::slotAnswers() const {
  return picker_->slotAnswers();
}

bool ManualBookingFormScreen::checkFields() {
  // Both checks run before their results are joined, so a missing slot and a missing name are
  // reported in one go; calling checkChosen() inside the `&&` after the name would skip it when
  // the name is blank.
  const bool placed = picker_->checkChosen();
  nameField_->setErrorText(nameField_->text().trimmed().isEmpty() ? QStringLiteral("Ingresá un "
                                                                                   "nombre")
                                                                  : QString());
  return placed && !nameField_->hasError();
}

void ManualBookingFormScreen::save() {
  // The same condition render() shows as busy, tested here too so that a second save does not
  // depend on the page having been redrawn.
  if (saving_.isBusy() || (rereadingSlots_ && picker_->isLoading())) {
    return;
  }
  // The form may stay open past the start of the slot it offers.
  picker_->dropStartedSlots();
  // Has to follow the drop above, so that the choice is checked as it stands now. Reading
  // chosenSlot() and courtId() below without a test rests on this check having passed.
  if (!checkFields()) {
    return;
  }
  if (const std::optional<QString> invalid = recurrence_.validate()) {
    showSnackBar(this, *invalid);
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  ManualBookingInput booking;
  const CourtSlotOut slot = *picker_->chosenSlot();
  booking.courtId = *picker_->courtId();
  booking.startsAt = slot.startsAt;
  booking.endsAt = slot.endsAt;
  booking.customerName = nameField_->text().trimmed();
  booking.customerPhone = trimmedOrNone(phoneField_);
  booking.notes = trimmedOrNone(notesField_);
  // With the switch off the request still carries "weekly" and "indefinite"; recurrenceEnabled
  // alone tells the two cases apart.
  booking.recurrenceEnabled = recurrence_.enabled;
  booking.recurrenceType = recurrenceTypeText(recurrence_.type);
  booking.endMode = recurrenceEndModeText(recurrence_.endMode);
  // No count is ever needed: validate() has turned away an enabled recurrence with any end but
  // indefinite.
  booking.maxOccurrences = std::nullopt;
  const auto repository = ref().read(bookingsRepositoryProvider);
  // Taken before the request starts, so the effects refresh the day that was booked even if the
  // picker shows another one when the answer comes.
  const QDate day = picker_->day();
  // The request captures the repository, club and booking by value and not `this`, so it can run
  // on without the form; the two result callbacks do use the form.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, booking] {
        return repository->createManualBooking(clubId, booking);
      },
      manualBookingEffects(WeakContainer(ref().container()), day),
      [this](const BookingOut &) {
        showSuccessSnackBar(this, QStringLiteral("¡Reserva creada con éxito!"), successDuration);
        page_->leaveDone();
      },
      [this](const ActionFailure &failure) {
        if (answerMayHaveBeenTaken(failure.error)) {
          // It may have been made: the slot it took no longer shows as free, so it cannot be
          // booked again from here.
          showSnackBar(this, QStringLiteral("Puede que se haya registrado: revisá la agenda "
                                            "antes de volver a reservar."));
          // The reload starts before the render is scheduled: render() drops rereadingSlots_ as
          // soon as it finds the picker idle, so the picker has to be loading by then for the hold
          // to last.
          picker_->reload();
          rereadingSlots_ = true;
          scheduleRender();
          return;
        }
        // The fields and the choice are left as they were, so the user can correct them and save
        // again.
        showSnackBar(this,
                     extractErrorMessage(failure.error,
                                         {.detail = FailureWording::Detail::anyForm,
                                          .fallback = QStringLiteral("Error al crear la reserva"),
                                          .notARequest = FailureWording::NotARequest::ownText}));
        scheduleRender();
      });
  // Lets render() pick up the state of saving_, which was handed to the action above.
  scheduleRender();
}

#include "screens/bookings/manual_booking_form_screen.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/booking_providers.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/bookings/bookings_routes.h"
#include "screens/bookings/manual_booking_invalidation.h"
#include "widgets/app_bar.h"
#include "widgets/date_time_pickers.h"
#include "widgets/material_button.h"
#include "widgets/picker_row.h"
#include "widgets/settings_page_frame.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds successDuration{2000};

QLabel *fieldError(const QString &objectName) {
  auto *label = new QLabel();
  label->setObjectName(objectName);
  setStyleRole(label, theme::StyleRole::error);
  label->hide();
  return label;
}

void showFieldError(QLabel *label, const QString &text) {
  label->setText(text);
  label->setVisible(!text.isEmpty());
}

QString slotText(const CourtSlotOut &slot) {
  return slot.startsAt.toLocalTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
         slot.endsAt.toLocalTime().toString(QStringLiteral("HH:mm"));
}

// A slot that began is past booking, even when the service still lists it as free.
QList<CourtSlotOut> slotsNotStarted(QList<CourtSlotOut> offered) {
  const QDateTime now = Clock::now();
  offered.removeIf([&now](const CourtSlotOut &slot) { return slot.startsAt <= now; });
  return offered;
}

std::optional<QString> trimmedOrNone(const TextField *field) {
  const QString text = field->text().trimmed();
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

ManualBookingFormScreen::ManualBookingFormScreen(QWidget *parent)
    : Screen(parent), day_(Clock::today()) {
  setObjectName(QStringLiteral("manualBookingFormScreen"));
  appBar_ =
      formAppBar(this, QStringLiteral("Reserva manual"), QStringLiteral("manualBookingAppBar"));

  auto *form = new QWidget();
  auto *column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::lg);

  courtBox_ = new ValueDropDown(QStringLiteral("Cancha"), {});
  courtBox_->setObjectName(QStringLiteral("courtDropDown"));
  connect(courtBox_, &ValueDropDown::valueChanged, this,
          [this](const QVariant &value) { chooseCourt(value.toString()); });
  courtError_ = fieldError(QStringLiteral("courtErrorLabel"));
  column->addWidget(courtBox_);
  column->addWidget(courtError_);

  dayRow_ = new PickerRow(QStringLiteral("Fecha"), QStringLiteral("dayButton"),
                          QStringLiteral("calendar_today"));
  connect(dayRow_, &QPushButton::clicked, this, [this] { pickDay(); });
  column->addWidget(dayRow_);

  slotBox_ = new ValueDropDown(QStringLiteral("Turno"), {});
  slotBox_->setObjectName(QStringLiteral("slotDropDown"));
  connect(slotBox_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    const int index = value.toInt();
    if (index >= 0 && index < slots_.size()) {
      chosenSlot_ = slots_[index];
      scheduleRender();
    }
  });
  slotError_ = fieldError(QStringLiteral("slotErrorLabel"));
  slotsProgress_ = new QProgressBar();
  slotsProgress_->setObjectName(QStringLiteral("slotsProgressBar"));
  slotsProgress_->setRange(0, 0);
  slotsProgress_->hide();
  noSlotsLabel_ = new QLabel(QStringLiteral("No hay turnos disponibles para esta fecha"));
  noSlotsLabel_->setObjectName(QStringLiteral("noSlotsLabel"));
  setMuted(noSlotsLabel_);
  noSlotsLabel_->hide();
  for (QWidget *part :
       {static_cast<QWidget *>(slotBox_), static_cast<QWidget *>(slotError_),
        static_cast<QWidget *>(slotsProgress_), static_cast<QWidget *>(noSlotsLabel_)}) {
    column->addWidget(part);
  }

  nameField_ = new TextField(QStringLiteral("Nombre del cliente"));
  nameField_->setObjectName(QStringLiteral("customerNameTextField"));
  nameField_->setLeadingIcon(QStringLiteral("person"));
  phoneField_ = new TextField(QStringLiteral("Teléfono (opcional)"));
  phoneField_->setObjectName(QStringLiteral("customerPhoneTextField"));
  phoneField_->setLeadingIcon(QStringLiteral("phone"));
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
  connect(fixedSlotSwitch_, &SwitchTile::toggled, this,
          [this](bool checked) { recurrence_ = RecurrenceConfig{.enabled = checked}; });
  column->addWidget(fixedSlotSwitch_);

  saveButton_ = addFormSaveButton(column, QStringLiteral("Crear reserva"), [this] { save(); });

  installFormPage(body(), appBar_, form);
}

void ManualBookingFormScreen::render() {
  // While the courts load or fail the list is empty; the form still works with what it has.
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);
  QList<CourtOut> active;
  for (const CourtOut &court : courts.valueOr(QList<CourtOut>())) {
    if (court.isActive) {
      active.append(court);
    }
  }
  if (active != activeCourts_) {
    activeCourts_ = active;
    QList<ValueDropDown::Choice> choices;
    for (const CourtOut &court : activeCourts_) {
      choices.append({court.id, court.name});
    }
    courtBox_->setChoices(choices);
  }
  if (courtId_) {
    courtBox_->setValue(*courtId_);
  } else {
    courtBox_->comboBox()->setCurrentIndex(-1);
  }
  if (!courtId_ && !activeCourts_.isEmpty() && !firstCourtPending_) {
    // After this frame is drawn, and only if nobody chose a court meanwhile.
    firstCourtPending_ = true;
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
  if (slots_ != shownSlots_) {
    shownSlots_ = slots_;
    QList<ValueDropDown::Choice> choices;
    for (int index = 0; index < slots_.size(); ++index) {
      choices.append({index, slotText(slots_[index])});
    }
    slotBox_->setChoices(choices);
  }
  const int chosen = chosenSlot_ ? int(slots_.indexOf(*chosenSlot_)) : -1;
  slotBox_->comboBox()->setCurrentIndex(chosen);
  slotBox_->setEnabled(!loadingSlots_);
  slotsProgress_->setVisible(loadingSlots_);
  noSlotsLabel_->setVisible(!loadingSlots_ && slots_.isEmpty());
  // The slots read again after a booking whose answer was lost hold it until they come.
  saveButton_->setBusy(saving_.isBusy() || (rereadingSlots_ && loadingSlots_));
}

void ManualBookingFormScreen::chooseCourt(const QString &courtId) {
  courtId_ = courtId;
  showFieldError(courtError_, QString());
  loadSlots();
}

void ManualBookingFormScreen::loadSlots() {
  rereadingSlots_ = false;
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !courtId_) {
    slotLoads_.cancel();
    slots_.clear();
    chosenSlot_.reset();
    loadingSlots_ = false;
    scheduleRender();
    return;
  }
  // Only the answer for the court and day chosen last is shown; an earlier one that comes
  // late is dropped.
  const LoadSequencer::Ticket ticket = slotLoads_.begin();
  loadingSlots_ = true;
  const auto repository = ref().read(courtsRepositoryProvider);
  runAction(
      this,
      [repository, clubId = *clubId, courtId = *courtId_, day = day_] {
        return repository->getAvailableSlots(clubId, courtId, day);
      },
      [this, ticket](const CourtAvailableSlotsOut &answer) {
        ++slotAnswers_;
        if (!ticket.isCurrent()) {
          return;
        }
        slots_ = slotsNotStarted(answer.freeSlots);
        chosenSlot_ = slots_.isEmpty() ? std::nullopt : std::optional(slots_.first());
        loadingSlots_ = false;
        scheduleRender();
      },
      [this, ticket](const ActionFailure &failure) {
        ++slotAnswers_;
        if (!ticket.isCurrent()) {
          return;
        }
        // Whatever went wrong, slots of another court or day must not stay on offer.
        slots_.clear();
        chosenSlot_.reset();
        loadingSlots_ = false;
        showSnackBar(this,
                     extractErrorMessage(failure.error,
                                         {.detail = FailureWording::Detail::anyForm,
                                          .fallback = QStringLiteral("Error al cargar turnos"),
                                          .notARequest = FailureWording::NotARequest::fallback}));
        scheduleRender();
      });
  scheduleRender();
}

void ManualBookingFormScreen::pickDay() {
  const QDate today = Clock::today();
  const QDate last = Clock::now().addDays(365).date();
  const QDate initial = day_;
  askThen(
      this, pickingDay_,
      [initial, today, last](QWidget *anchor) { return pickDate(anchor, initial, today, last); },
      [this](const std::optional<QDate> &picked) {
        if (picked) {
          day_ = *picked;
          loadSlots();
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

bool ManualBookingFormScreen::checkFields() {
  showFieldError(courtError_, courtId_ ? QString() : QStringLiteral("Seleccioná una cancha"));
  showFieldError(slotError_,
                 chosenSlot_ ? QString() : QStringLiteral("Seleccioná un turno disponible"));
  nameField_->setErrorText(nameField_->text().trimmed().isEmpty() ? QStringLiteral("Ingresá un "
                                                                                   "nombre")
                                                                  : QString());
  return courtId_ && chosenSlot_ && !nameField_->hasError();
}

void ManualBookingFormScreen::save() {
  if (saving_.isBusy() || (rereadingSlots_ && loadingSlots_)) {
    return;
  }
  // The form may stay open past the start of the slot it offers.
  const QList<CourtSlotOut> upcoming = slotsNotStarted(slots_);
  if (upcoming != slots_) {
    slots_ = upcoming;
    if (chosenSlot_ && !slots_.contains(*chosenSlot_)) {
      chosenSlot_.reset();
    }
    scheduleRender();
  }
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
  booking.courtId = *courtId_;
  booking.startsAt = chosenSlot_->startsAt;
  booking.endsAt = chosenSlot_->endsAt;
  booking.customerName = nameField_->text().trimmed();
  booking.customerPhone = trimmedOrNone(phoneField_);
  booking.notes = trimmedOrNone(notesField_);
  booking.recurrenceEnabled = recurrence_.enabled;
  booking.recurrenceType = recurrenceTypeText(recurrence_.type);
  booking.endMode = recurrenceEndModeText(recurrence_.endMode);
  booking.maxOccurrences = std::nullopt;
  const auto repository = ref().read(bookingsRepositoryProvider);
  const QDate day = day_;
  runAction(
      this, saving_,
      [repository, clubId = *clubId, booking] {
        return repository->createManualBooking(clubId, booking);
      },
      [this, day](const BookingOut &) {
        invalidateAfterManualBooking(ref(), day);
        showSuccessSnackBar(this, QStringLiteral("¡Reserva creada con éxito!"), successDuration);
        Router &router = Router::of(this);
        if (router.canPop()) {
          router.pop();
        } else {
          router.go(routes::bookingsHub());
        }
      },
      [this, day](const ActionFailure &failure) {
        if (answerMayHaveBeenTaken(failure.error)) {
          // It may have been made: the slot it took no longer shows as free, so it cannot be
          // booked again from here.
          invalidateAfterManualBooking(ref(), day);
          showSnackBar(this, QStringLiteral("Puede que se haya registrado: revisá la agenda "
                                            "antes de volver a reservar."));
          loadSlots();
          rereadingSlots_ = true;
          scheduleRender();
          return;
        }
        showSnackBar(this, extractErrorMessage(
                               failure.error,
                               {.detail = FailureWording::Detail::anyForm,
                                .fallback = QStringLiteral("Error al crear la reserva"),
                                .notARequest = FailureWording::NotARequest::labelledOwnText}));
        scheduleRender();
      });
  scheduleRender();
}

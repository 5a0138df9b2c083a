/*
 * Fills, checks and sends the form of one event hall. render() hands a stored hall to fillFrom(),
 * which overwrites the fields, days_ and photos_; save() reads them back through draft(), checks
 * them and sends the details first and the week second. progress_ is shared with the coroutine of
 * the save, so the id of a hall created on the way outlives a failure and turns the form into that
 * hall's editor. Writes run under busy_, while picking_ belongs to the photo and time pickers.
 * Photos go out on their own and need a hall that already has an id.
 */
#include "screens/event_halls/event_hall_form_screen.h"

#include "core/errors/error_message.h"
#include "core/format/number_input.h"
#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/event_hall_providers.h"
#include "providers/media_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/brand_image_fit.h"
#include "screens/common/schedule_day_card.h"
#include "screens/event_halls/hall_photos_section.h"
#include "screens/event_halls/hall_texts.h"
#include "screens/event_halls/hall_week.h"
#include "screens/event_halls/hall_write_effects.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/multi_line_field.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// 2 * 1024 * 1024 bytes, the "2 MB" of the message in uploadPhoto(); change both together.
constexpr qint64 photoMaxBytes = 2097152;
// Minutes for the first two, hours for the cutoff. They are what a new hall starts with and what
// draft() falls back on when a drop-down has no value.
constexpr int defaultMinimum = 60;
constexpr int defaultIncrement = 60;
constexpr int defaultCutoff = 24;

const QString deleteHallMessage = QStringLiteral(
    "¿Eliminar este salón?\n\nNo se puede eliminar si tiene reservas futuras. Si solo querés "
    "sacarlo de la app, conviene desactivarlo en lugar de eliminarlo.");

// The number is what chosen() reads back, the label only what is shown: 90 with incrementLabel
// gives the entry "90 min". The label is a plain function pointer, so a lambda with captures does
// not fit.
QList<ValueDropDown::Choice> choicesOf(const QList<int> &values, QString (*label)(int)) {
  QList<ValueDropDown::Choice> choices;
  for (int value : values) {
    choices.append({value, label(value)});
  }
  return choices;
}

QString incrementLabel(int minutes) {
  return QString::number(minutes) + QStringLiteral(" min");
}

QString cutoffLabel(int hours) {
  return QString::number(hours) + QStringLiteral(" horas antes");
}

// Offers the fixed values with the stored one among them, and selects it.
void offer(ValueDropDown *box, const QList<int> &fixed, int current, QString (*label)(int)) {
  // The choices go in before the value, so the value already has its entry when it is selected. A
  // stored length outside the fixed list needs that entry too, or opening and saving the hall
  // could change it.
  box->setChoices(choicesOf(hallChoiceValues(fixed, current), label));
  box->setValue(current);
}

// An invalid QVariant would turn into 0 with toInt(), and a length or increment of 0 minutes would
// be sent; the fallback takes its place.
int chosen(const ValueDropDown &box, int fallback) {
  const QVariant value = box.value();
  return value.isValid() ? value.toInt() : fallback;
}

// Text of spaces only counts as not given: "   " gives no value, " Parrilla " gives "Parrilla".
std::optional<QString> filledOrNone(const QString &text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// The service's own "detail" when it gave one, else what failed and why; a write that may have
// been taken says so, once the halls were read again.
QString hallFailureText(const ActionFailure &failure, const QString &fallback) {
  // Asked first, because the texts below tell of a plain failure, which would invite the user to
  // repeat a write that may already exist.
  if (tellsMayHaveBeenTaken(failure)) {
    return hallMayHaveBeenTaken;
  }
  // The fallback is left empty on purpose of the test below: an empty answer means the service
  // gave no detail, and the text is then put together here.
  const QString detail = extractErrorMessage(
      failure.error, FailureWording{.detail = FailureWording::Detail::text,
                                    .fallback = QString(),
                                    .notARequest = FailureWording::NotARequest::fallback});
  if (!detail.isEmpty()) {
    return detail;
  }
  // Gives for example "No se pudo subir la foto: " followed by the failure's own message.
  return fallback + QStringLiteral(": ") + failure.message;
}

// The hall's details, then its week, on the hall the service answered: a hall created here is
// remembered before its week is sent, so a failure of the week leaves a hall to edit next time.
QCoro::Task<EventHallOut> saveHallAndWeek(std::shared_ptr<EventHallsRepository> repository,
                                          QString clubId,
                                          std::shared_ptr<HallSaveProgress> progress,
                                          EventHallInput hall, QList<EventHallScheduleOut> week) {
  // A known id means an update, none means a creation. The parameters are taken by value, so they
  // live in the coroutine's frame and stay valid after the caller has returned and while the
  // requests are on their way.
  QString hallId;
  if (progress->hallId) {
    hallId = *progress->hallId;
    QCoro::Task<EventHallOut> updating = repository->updateHall(clubId, hallId, hall);
    // The answer is dropped: the hall returned to the caller is the one answered after the week
    // was replaced.
    co_await std::move(updating);
  } else {
    QCoro::Task<EventHallOut> creating = repository->createHall(clubId, hall);
    const EventHallOut created = co_await std::move(creating);
    hallId = created.id;
    // The screen holds the same progress, so hallId() sees the id from here on. If creation
    // answers "h7" and the week then fails, the next save finds "h7" and takes the update branch
    // above.
    progress->hallId = hallId;
  }
  // Sent on each save, whether or not the hours were changed. An exception from the step before
  // skips it, so a week is not sent for a hall that was refused.
  QCoro::Task<EventHallOut> replacing = repository->replaceSchedules(clubId, hallId, week);
  co_return co_await std::move(replacing);
}

// Gives the valueless request a result, since the effects and the success handler of askToDelete()
// are typed on one. It is true whenever it arrives; a failure travels as an exception instead.
QCoro::Task<bool> deleteHallTask(std::shared_ptr<EventHallsRepository> repository, QString clubId,
                                 QString hallId) {
  QCoro::Task<> deleting = repository->deleteHall(clubId, hallId);
  co_await std::move(deleting);
  co_return true;
}

// Answers the id it was given, which tells the success handler which photo to take out of photos_.
QCoro::Task<QString> deletePhotoTask(std::shared_ptr<EventHallsRepository> repository,
                                     QString clubId, QString hallId, QString photoId) {
  QCoro::Task<> deleting = repository->deletePhoto(clubId, hallId, photoId);
  co_await std::move(deleting);
  co_return photoId;
}

QLabel *sectionTitle(const QString &text) {
  auto *label = new QLabel(text);
  setTextStyle(label, theme::TextStyle::titleMedium);
  return label;
}

QLabel *note(const QString &text) {
  auto *label = new QLabel(text);
  label->setWordWrap(true);
  setTextStyle(label, theme::TextStyle::bodySmall);
  setMuted(label);
  return label;
}

} // namespace

// Builds the widgets once; later renders only update them. days_ starts as the default week, which
// a new hall keeps until the user changes it and a stored hall replaces in fillFrom().
EventHallFormScreen::EventHallFormScreen(std::optional<QString> hallId, QWidget *parent)
    : Screen(parent), routeHallId_(std::move(hallId)), days_(defaultHallWeek()) {
  setObjectName(QStringLiteral("eventHallFormScreen"));
  // From here the two ids part ways: routeHallId_ stays as the address gave it and decides whether
  // a record is loaded, while progress_->hallId may be filled later by a save and decides whether
  // the form edits.
  progress_->hallId = routeHallId_;
  // An edited hall waits behind the list's faces until it fills the form: until then a save
  // would send the starting values over the stored ones.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::form,
                            .name = QStringLiteral("hallForm"),
                            .title = routeHallId_ ? QStringLiteral("Editar salón")
                                                  : QStringLiteral("Nuevo salón"),
                            .watches = watching(eventHallsListProvider),
                            .remove = PageButton{.label = QStringLiteral("Eliminar salón"),
                                                 .icon = QStringLiteral("delete_outline"),
                                                 .name = QStringLiteral("deleteHallButton"),
                                                 .onClick = [this] { askToDelete(); }},
                            .missing = AsyncContentEmpty{QStringLiteral("celebration"),
                                                         QStringLiteral("No encontramos el salón"),
                                                         QStringLiteral("Puede que lo hayan "
                                                                        "eliminado.")},
                            .saveLabel = routeHallId_ ? QStringLiteral("Guardar cambios")
                                                      : QStringLiteral("Crear salón"),
                            .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  nameField_ = new TextField(QStringLiteral("Nombre"));
  nameField_->setObjectName(QStringLiteral("hallNameTextField"));
  nameField_->setHint(QStringLiteral("Ej: Salón principal"));
  column->addWidget(nameField_);

  auto *descriptionBlock = new QVBoxLayout();
  descriptionBlock->setSpacing(theme::spacing::xs);
  auto *descriptionLabel = new QLabel(QStringLiteral("Descripción (opcional)"));
  setTextStyle(descriptionLabel, theme::TextStyle::labelMedium);
  descriptionBlock->addWidget(descriptionLabel);
  MultiLineFieldMetrics threeLines;
  threeLines.firstLines = 3;
  threeLines.mostLines = 6;
  descriptionField_ =
      new MultiLineField(QStringLiteral("Contale a los jugadores cómo es el salón"), threeLines);
  descriptionField_->setObjectName(QStringLiteral("hallDescriptionField"));
  descriptionField_->setAccessibleName(QStringLiteral("Descripción (opcional)"));
  descriptionBlock->addWidget(descriptionField_);
  column->addLayout(descriptionBlock);

  capacityField_ = new TextField(QStringLiteral("Capacidad (personas, opcional)"));
  capacityField_->setObjectName(QStringLiteral("hallCapacityTextField"));
  capacityField_->setHint(QStringLiteral("Ej: 50"));
  // Accepts whole numbers from 0 up to the largest int. An empty field remains possible, which the
  // optional capacity needs.
  capacityField_->lineEdit()->setValidator(
      new QIntValidator(0, std::numeric_limits<int>::max(), capacityField_));
  // Only suggests a digit keypad to touch keyboards; the validator is what refuses other typed
  // characters.
  capacityField_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(capacityField_);

  priceField_ = new MoneyField(QStringLiteral("Precio por hora"), QStringLiteral("Ej: 20.000"));
  priceField_->setObjectName(QStringLiteral("hallPriceMoneyField"));
  column->addWidget(priceField_);
  depositField_ = new MoneyField(QStringLiteral("Seña"), QStringLiteral("0"));
  depositField_->setObjectName(QStringLiteral("hallDepositMoneyField"));
  column->addWidget(depositField_);
  // Under the field and wrapped: the field's own helper line would cut it.
  column->addWidget(note(QStringLiteral("Si es mayor a 0, el cliente paga la seña por la app al "
                                        "reservar, igual que en las canchas. Dejá 0 para reservar "
                                        "sin seña.")));

  minimumBox_ = new ValueDropDown(QStringLiteral("Duración mínima"), {});
  minimumBox_->setObjectName(QStringLiteral("minimumLengthDropDown"));
  offer(minimumBox_, hallMinimumLengths(), defaultMinimum, hallDurationLabel);
  incrementBox_ = new ValueDropDown(QStringLiteral("Incremento de reserva"), {});
  incrementBox_->setObjectName(QStringLiteral("incrementDropDown"));
  offer(incrementBox_, hallIncrements(), defaultIncrement, incrementLabel);
  cutoffBox_ = new ValueDropDown(QStringLiteral("Anticipación para cancelar"), {});
  cutoffBox_->setObjectName(QStringLiteral("cutoffDropDown"));
  offer(cutoffBox_, hallCutoffHours(), defaultCutoff, cutoffLabel);
  for (ValueDropDown *box : {minimumBox_, incrementBox_, cutoffBox_}) {
    column->addWidget(box);
  }

  amenitiesField_ = new TextField(QStringLiteral("Comodidades (opcional)"));
  amenitiesField_->setObjectName(QStringLiteral("hallAmenitiesTextField"));
  amenitiesField_->setHint(QStringLiteral("Ej: Parrilla, vajilla, proyector"));
  column->addWidget(amenitiesField_);

  column->addWidget(sectionTitle(QStringLiteral("Horarios del salón")));
  column->addWidget(
      note(QStringLiteral("Definí qué días y en qué horarios se puede reservar el "
                          "salón. Es independiente de los horarios de las canchas.")));
  // The index from 0 to 6 is the link between a card and its day: days_ and dayCards_ must keep
  // the same order. The callbacks capture it by value, as the loop variable is gone when they run.
  // The seven cards share picking_ with the photo picker.
  for (int day = 0; day < 7; ++day) {
    auto *card = new ScheduleDayCard(ScheduleDayCard::Callbacks{
        .onOpenChanged =
            [this, day](bool open) {
              // One part is changed on a copy and the whole day handed to setDay(), so the busy
              // check there is not bypassed and the times survive a day being closed and opened
              // again.
              DaySchedule changed = days_.at(day);
              changed.isOpen = open;
              setDay(day, changed);
            },
        .onOpeningPicked =
            [this, day](const QTime &time) {
              DaySchedule changed = days_.at(day);
              changed.openTime = time;
              setDay(day, changed);
            },
        .onClosingPicked =
            [this, day](const QTime &time) {
              // With 09:00 to 18:00 stored, picking 20:00 gives 09:00 to 20:00. The pair is not
              // checked here; save() checks the week as a whole.
              DaySchedule changed = days_.at(day);
              changed.closeTime = time;
              setDay(day, changed);
            },
        .canPick = [this] { return !busy_.isBusy(); },
        .picking = &picking_,
        .onPickFailed = [this](const QString &message) { tell(message); }});
    card->setObjectName(QStringLiteral("hallDayCard%1").arg(day));
    card->update(days_.at(day));
    dayCards_.append(card);
    column->addWidget(card);
  }

  column->addWidget(sectionTitle(QStringLiteral("Fotos")));
  photosSection_ = new HallPhotosSection(
      [this] { addPhoto(); }, [this](const EventHallPhotoOut &photo) { askToDeletePhoto(photo); });
  column->addWidget(photosSection_);

  activeSwitch_ = new SwitchTile(QStringLiteral("Salón activo"),
                                 QStringLiteral("Los salones inactivos no aparecen para reservar"));
  activeSwitch_->setObjectName(QStringLiteral("hallActiveSwitch"));
  // A new hall is bookable unless the user switches it off; a stored one gets its own value in
  // fillFrom().
  activeSwitch_->setChecked(true);
  column->addWidget(activeSwitch_);

  page_->finishForm(Page::Opens::withRender);
  page_->saveButton()->setObjectName(QStringLiteral("saveHallButton"));
}

EventHallFormScreen::~EventHallFormScreen() = default;

// Reads the shared progress and not the address, so a hall created by a save that failed at its
// week counts as existing for the title, the photos and the deletion.
std::optional<QString> EventHallFormScreen::hallId() const {
  return progress_->hallId;
}

// Does no checking: a price or deposit that is empty or cannot be read comes out as 0. save()
// therefore looks at the money fields themselves before it sends this.
EventHallInput EventHallFormScreen::draft() const {
  return EventHallInput{.name = nameField_->text().trimmed(),
                        .description = filledOrNone(descriptionField_->text()),
                        .capacity = parseWholeNumber(capacityField_->text()),
                        .pricePerHourCents = priceField_->cents().value_or(0),
                        .depositCents = depositField_->cents().value_or(0),
                        .minBookingMinutes = chosen(*minimumBox_, defaultMinimum),
                        .bookingIncrementMinutes = chosen(*incrementBox_, defaultIncrement),
                        .cancellationCutoffHours = chosen(*cutoffBox_, defaultCutoff),
                        .amenities = filledOrNone(amenitiesField_->text()),
                        .isActive = activeSwitch_->isChecked()};
}

void EventHallFormScreen::render() {
  // Asks for the address's id and not isEditing(): a hall created by a half-done save has no
  // record to load here, and the form keeps what the user typed instead of being filled from the
  // list.
  if (routeHallId_) {
    page_->renderRecord(recordOf(ref().watch(eventHallsListProvider), *routeHallId_),
                        [this](const EventHallOut &hall) { fillFrom(hall); });
  } else {
    page_->renderNew();
  }

  // Set on each render because the answer can change while the form is open, when a first save
  // creates the hall and then fails at the hours.
  const bool editing = isEditing();
  page_->appBar()->setTitle(editing ? QStringLiteral("Editar salón")
                                    : QStringLiteral("Nuevo salón"));
  page_->saveButton()->setText(editing ? QStringLiteral("Guardar cambios")
                                       : QStringLiteral("Crear salón"));
  const bool busy = busy_.isBusy();
  page_->removeButton()->setVisible(editing);
  page_->setBusy(busy);
  for (ValueDropDown *box : {minimumBox_, incrementBox_, cutoffBox_}) {
    box->setEnabled(!busy);
  }
  for (ScheduleDayCard *card : std::as_const(dayCards_)) {
    card->openSwitch()->setEnabled(!busy);
    card->openingChip()->setEnabled(!busy);
    card->closingChip()->setEnabled(!busy);
  }
  // Holds one look per photo in the order of photos_, since the section receives the two lists
  // side by side. A photo with an empty address gets the broken look without a request; the others
  // are watched, so an image that arrives brings another render.
  QList<HallPhotoLook> looks;
  for (const EventHallPhotoOut &photo : std::as_const(photos_)) {
    looks.append(photo.url.isEmpty() ? HallPhotoLook{HallPhotoLook::Kind::broken, QImage()}
                                     : hallPhotoLook(ref().watch(mediaImageProvider(photo.url))));
  }
  photosSection_->update(editing, photos_, looks, busy);
}

// Overwrites everything draft() reads. A field added to the form has to be filled here as well, or
// saving an existing hall would send the field's starting value over the stored one.
void EventHallFormScreen::fillFrom(const EventHallOut &hall) {
  nameField_->setText(hall.name);
  descriptionField_->edit()->setPlainText(hall.description.value_or(QString()));
  capacityField_->setText(hall.capacity ? QString::number(*hall.capacity) : QString());
  priceField_->setCents(hall.pricePerHourCents);
  // No deposit is shown as an empty field with its "0" hint. draft() reads the empty field as 0
  // again, so saving unchanged keeps the hall without a deposit.
  if (hall.depositCents > 0) {
    depositField_->setCents(hall.depositCents);
  } else {
    depositField_->setText(QString());
  }
  amenitiesField_->setText(hall.amenities.value_or(QString()));
  offer(minimumBox_, hallMinimumLengths(), hall.minBookingMinutes, hallDurationLabel);
  offer(incrementBox_, hallIncrements(), hall.bookingIncrementMinutes, incrementLabel);
  offer(cutoffBox_, hallCutoffHours(), hall.cancellationCutoffHours, cutoffLabel);
  activeSwitch_->setChecked(hall.isActive);
  photos_ = hall.photos;
  // The week must have an entry for each of the seven cards, as at() in the loop below accepts no
  // index past the end.
  days_ = hallWeekFromSchedules(hall.schedules);
  for (int day = 0; day < dayCards_.size(); ++day) {
    dayCards_.at(day)->update(days_.at(day));
  }
}

// The one way a user's change gets into days_. The card is updated in both branches, so it shows
// the stored day even after a refused change.
void EventHallFormScreen::setDay(int day, const DaySchedule &schedule) {
  if (busy_.isBusy()) {
    // The switch was clicked as the save started: the week sent stays the one shown.
    dayCards_.at(day)->update(days_.at(day));
    return;
  }
  days_[day] = schedule;
  dayCards_.at(day)->update(schedule);
}

void EventHallFormScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Returns without a message. A hall opened by address has to be loaded first, as the fields hold
  // only starting values until then.
  if (!clubId || (routeHallId_ && !page_->isLoaded())) {
    return;
  }
  // A copy of the fields, so typing after the request has started does not alter what is sent. The
  // checks below stop at the first problem and show that one alone.
  const EventHallInput hall = draft();
  if (hall.name.isEmpty()) {
    tell(QStringLiteral("Ingresá un nombre."));
    return;
  }
  // No value covers both an empty field and text that cannot be read; refuses() tells them apart
  // for the message. Zero is turned away too, which also stops the 0 that draft() puts in for a
  // missing price.
  const std::optional<qint64> price = priceField_->cents();
  if (!price || *price == 0) {
    tell(priceField_->refuses() ? priceField_->problem()
                                : QStringLiteral("Ingresá un precio por hora válido."));
    return;
  }
  // An empty deposit is none; one that cannot be read is never sent as none.
  if (depositField_->refuses()) {
    tell(depositField_->problem());
    return;
  }
  if (const std::optional<QString> problem = hallWeekProblem(days_)) {
    tell(*problem);
    return;
  }
  // read() and not watch(): this runs from a click, outside render(), and needs only the present
  // value.
  const auto repository = ref().read(eventHallsRepositoryProvider);
  const WeakContainer container(ref().container());
  LastingEffects<EventHallOut> effects = hallsEffects<EventHallOut>(container);
  // A hall created before its week failed exists now, without the hours it was sent with: the
  // list shows it, and the form goes on as the hall's editor.
  effects.failed = [container, progress = progress_, wasNew = !isEditing()](std::exception_ptr) {
    // wasNew was taken when the save started, because progress may hold the new id by now. Both
    // together mean that this very save created the hall; a failed edit or a refused creation does
    // not pass.
    if (wasNew && progress->hallId) {
      container.invalidate(eventHallsListProvider);
    }
  };
  // The request's lambda copies all it needs, the week included, and does not capture the screen,
  // so it does not depend on the form staying open. Only the two handlers at the end use the
  // screen.
  runLastingAction(
      this, busy_,
      [repository, clubId = *clubId, progress = progress_, hall,
       week = hallSchedulesFromWeek(days_)] {
        return saveHallAndWeek(repository, clubId, progress, hall, week);
      },
      std::move(effects), [this](const EventHallOut &) { page_->closeDone(); },
      [this](const ActionFailure &failure) {
        // A hall whose creation may have been taken is not known to the form, which would create
        // it again: the halls were read again, and the form closes over them.
        if (!isEditing() && page_->closeOverMaybeTaken(failure, hallMayHaveBeenTaken)) {
          return;
        }
        // Also reached when the hall was created and its week failed: isEditing() is true by then,
        // so the form stays open and the next save updates that hall.
        tell(hallFailureText(failure, QStringLiteral("Error")));
      });
  // Shows the busy state at once: render() is where the controls are disabled.
  scheduleRender();
}

void EventHallFormScreen::addPhoto() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // A photo is stored under a hall's id, so there is nothing to attach it to before the hall
  // exists.
  if (!clubId || !isEditing() || busy_.isBusy()) {
    return;
  }
  runAction(
      this, picking_,
      [] {
        // Only the width is limited; the largest int as height leaves tall pictures free to keep
        // their proportions.
        return pickFittedImage(hallPhotoMaxWidth, std::numeric_limits<int>::max(),
                               hallPhotoQuality);
      },
      [this](const std::optional<QByteArray> &picked) {
        // No value means that no picture was chosen, which is not a failure and passes without a
        // message.
        if (picked) {
          uploadPhoto(*picked);
        }
      },
      [this](const ActionFailure &failure) {
        tell(hallFailureText(failure, QStringLiteral("No se pudo subir la foto")));
      });
}

void EventHallFormScreen::uploadPhoto(const QByteArray &image) {
  // Read again and not handed over by addPhoto(), since the picker may have been open for a while
  // and the selection may have changed.
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  const std::optional<QString> id = hallId();
  if (!clubId || !id) {
    return;
  }
  // Measures the fitted image that would be sent, not the file picked. Exactly 2097152 bytes still
  // pass, one more is refused.
  if (image.size() > photoMaxBytes) {
    tell(QStringLiteral("La imagen es demasiado grande (máx. 2 MB)."));
    return;
  }
  const auto repository = ref().read(eventHallsRepositoryProvider);
  runLastingAction(
      this, busy_,
      [repository, clubId = *clubId, hallId = *id, image] {
        return repository->uploadPhoto(clubId, hallId, image);
      },
      hallsEffects<EventHallPhotoOut>(WeakContainer(ref().container())),
      [this](const EventHallPhotoOut &photo) {
        // The service's record is kept because it carries the id a later deletion needs. Only
        // photos_ changes, so unsaved text in the fields stays.
        photos_.append(photo);
        tell(QStringLiteral("Foto subida."));
      },
      [this](const ActionFailure &failure) {
        tell(hallFailureText(failure, QStringLiteral("No se pudo subir la foto")));
      });
  scheduleRender();
}

void EventHallFormScreen::askToDeletePhoto(const EventHallPhotoOut &photo) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  const std::optional<QString> id = hallId();
  if (!clubId || !id) {
    return;
  }
  // What the request needs is settled before the dialog opens. Only the photo's id is copied
  // below, as the reference to the photo may not last until the user answers.
  const auto repository = ref().read(eventHallsRepositoryProvider);
  askThenAct(
      this, busy_,
      [](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Eliminar"),
                                  QStringLiteral("¿Eliminar esta foto del salón?"),
                                  QStringLiteral("Eliminar foto"));
      },
      [repository, clubId = *clubId, hallId = *id, photoId = photo.id] {
        return deletePhotoTask(repository, clubId, hallId, photoId);
      },
      hallsEffects<QString>(WeakContainer(ref().container())),
      [this](const QString &photoId) {
        // Matched by id and not by position, so a list that changed in the meantime loses the
        // right photo, or none if it is already gone.
        photos_.removeIf(
            [&photoId](const EventHallPhotoOut &shown) { return shown.id == photoId; });
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        tell(hallFailureText(failure, QStringLiteral("No se pudo eliminar la foto")));
      });
  scheduleRender();
}

// Works on hallId(), so a hall left behind by a half-done save can be deleted from the same form.
// Success closes the page; a failure leaves the form open with its values.
void EventHallFormScreen::askToDelete() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  const std::optional<QString> id = hallId();
  if (!clubId || !id) {
    return;
  }
  const auto repository = ref().read(eventHallsRepositoryProvider);
  const WeakContainer container(ref().container());
  askThenAct(
      this, busy_,
      [](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Eliminar"), deleteHallMessage,
                                  QStringLiteral("Eliminar salón"));
      },
      [repository, clubId = *clubId, hallId = *id] {
        return deleteHallTask(repository, clubId, hallId);
      },
      hallsEffects<bool>(container), [this](bool) { page_->closeDone(); },
      [this](const ActionFailure &failure) {
        tell(hallFailureText(failure, QStringLiteral("No se pudo eliminar el salón")));
      });
  scheduleRender();
}

// The render matters as much as the text: uploadPhoto() adds to photos_ and relies on this call to
// have the new photo shown.
void EventHallFormScreen::tell(const QString &text) {
  showSnackBar(this, text);
  scheduleRender();
}

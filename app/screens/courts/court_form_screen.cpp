/*
 * Creates a court or edits an existing one, depending on whether an id was given. The constructor
 * builds the page and its fields; render() fills them from the loaded court when editing and locks
 * controls while a write runs. save() reads the fields through draft(), checks them and sends
 * them, while askToDelete() asks first and then deletes. Both close the page on success and hand a
 * failure to showFailure(). The flags saving_, removing_ and picking_ keep saves, deletions and
 * time pickers from overlapping.
 */
#include "screens/courts/court_form_screen.h"

#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/court_surfaces.h"
#include "screens/common/court_time.h"
#include "screens/courts/courts_write_effects.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/time_row.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString deleteMessage =
    QStringLiteral("¿Eliminar esta cancha?\n\nVas a perder el historial. Si solo querés sacarla "
                   "del listado de reservas, conviene desactivarla en lugar de eliminarla.");

// Both times start a new form, and also stand in for a stored time that does not parse.
const QTime defaultFirstSlot(8, 0);
const QTime defaultClosing(23, 0);

SwitchTile *switchTile(const QString &title, const QString &objectName,
                       const QString &subtitle = QString()) {
  auto *tile = new SwitchTile(title, subtitle);
  tile->setObjectName(objectName);
  // Every switch starts on, so a new court is covered, with grass and blindex, and active until
  // the person says otherwise. When editing, fillFrom() replaces these values.
  tile->setChecked(true);
  return tile;
}

} // namespace

CourtFormScreen::CourtFormScreen(std::optional<QString> courtId, QWidget *parent)
    : Screen(parent), courtId_(std::move(courtId)) {
  setObjectName(QStringLiteral("courtFormScreen"));
  // Stays empty for a new court, which has nothing to delete.
  std::optional<PageButton> remove;
  if (isEditing()) {
    remove = PageButton{.label = QStringLiteral("Eliminar cancha"),
                        .icon = QStringLiteral("delete_outline"),
                        .name = QStringLiteral("deleteCourtButton"),
                        .onClick = [this] { askToDelete(); }};
  }
  page_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::form,
               .name = QStringLiteral("courtForm"),
               .title =
                   isEditing() ? QStringLiteral("Editar cancha") : QStringLiteral("Nueva cancha"),
               .watches = watching(courtsListProvider),
               .remove = remove,
               .missing = AsyncContentEmpty{QStringLiteral("sports_tennis"),
                                            QStringLiteral("No encontramos la cancha"),
                                            QStringLiteral("Puede que la hayan eliminado.")},
               .saveLabel =
                   isEditing() ? QStringLiteral("Guardar cambios") : QStringLiteral("Crear cancha"),
               .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  nameField_ = new TextField(QStringLiteral("Nombre"));
  nameField_->setObjectName(QStringLiteral("courtNameTextField"));
  nameField_->setHint(QStringLiteral("Ej: Cancha 1"));
  column->addWidget(nameField_);

  surfaceBox_ = new ValueDropDown(QStringLiteral("Superficie"), courtSurfaceChoices());
  surfaceBox_->setObjectName(QStringLiteral("surfaceDropDown"));
  column->addWidget(surfaceBox_);

  // Once the field reports an edit, draft() sends the field's amount instead of the stored price.
  priceField_ =
      new MoneyField(QStringLiteral("Precio por turno"), QStringLiteral("Ej: 5.000"), QString(),
                     QStringLiteral("ARS"), [this](const QString &) { priceEdited_ = true; });
  priceField_->setObjectName(QStringLiteral("priceMoneyField"));
  column->addWidget(priceField_);

  // One picker at a time, and none while a save is under way: the draft being sent would no
  // longer be what the form shows.
  const auto timeRow = [this](const QString &title, const QString &objectName) {
    return new TimeRow(
        TimeRow::Spec{.title = title,
                      .objectName = objectName,
                      .look = TimeRow::Look::row,
                      .onEdited = [this](const QTime &) { scheduleRender(); },
                      .canPick = [this] { return !saving_.isBusy() && !removing_.isBusy(); },
                      .picking = &picking_,
                      .onPickFailed = [this](const QString &message) { showError(message); }});
  };
  firstSlotRow_ = timeRow(QStringLiteral("Primer turno"), QStringLiteral("firstSlotButton"));
  firstSlotRow_->setTime(defaultFirstSlot);
  column->addWidget(firstSlotRow_);

  slotLengthBox_ = new ValueDropDown(QStringLiteral("Duración de turno"), courtSlotLengthChoices());
  slotLengthBox_->setObjectName(QStringLiteral("slotLengthDropDown"));
  // A new court starts with slots of 90 minutes; fillFrom() puts the stored length in its place.
  slotLengthBox_->setValue(90);
  column->addWidget(slotLengthBox_);

  closingRow_ = timeRow(QStringLiteral("Cierre"), QStringLiteral("closingButton"));
  closingRow_->setTime(defaultClosing);
  column->addWidget(closingRow_);

  coveredSwitch_ = switchTile(QStringLiteral("Techada"), QStringLiteral("coveredSwitch"));
  grassSwitch_ = switchTile(QStringLiteral("Césped sintético"), QStringLiteral("grassSwitch"));
  blindexSwitch_ = switchTile(QStringLiteral("Blindex"), QStringLiteral("blindexSwitch"));
  activeSwitch_ = switchTile(QStringLiteral("Activa"), QStringLiteral("activeSwitch"),
                             QStringLiteral("Las canchas inactivas no aparecen para reservar"));
  for (SwitchTile *tile : {coveredSwitch_, grassSwitch_, blindexSwitch_, activeSwitch_}) {
    column->addWidget(tile);
  }

  page_->finishForm(Page::Opens::withRender);
}

// Gathers the fields into what the repository takes. It checks nothing apart from trimming the
// name, so save() has to validate the result.
CourtInput CourtFormScreen::draft() const {
  CourtInput court;
  court.name = nameField_->text().trimmed();
  court.isCovered = coveredSwitch_->isChecked();
  court.hasSyntheticGrass = grassSwitch_->isChecked();
  court.hasBlindex = blindexSwitch_->isChecked();
  court.surfaceType = chosenCourtSurface(*surfaceBox_);
  // A loaded price nobody edited goes back exactly as stored. Reading it from the field could
  // change it if the field shows less than it was given: 550070 cents must not come back as
  // 550000. A new court has no stored price, so its field is read.
  if (priceEdited_ || !page_->isLoaded()) {
    court.pricePerSlotCents = priceField_->cents();
  } else {
    court.pricePerSlotCents = storedPriceCents_;
  }
  court.isActive = activeSwitch_->isChecked();
  court.firstSlotTime = courtTimeText(firstSlotRow_->time());
  court.slotDurationMinutes = chosenSlotLength(*slotLengthBox_);
  court.lastSlotEndTime = courtTimeText(closingRow_->time());
  return court;
}

void CourtFormScreen::render() {
  if (isEditing()) {
    // Once filled the form stays, whatever later loads bring (the court deleted elsewhere
    // shows when saving).
    page_->renderRecord(recordOf(ref().watch(courtsListProvider), *courtId_),
                        [this](const CourtOut &court) { fillFrom(court); });
  } else {
    page_->renderNew();
  }
  // Either action locks the times and the slot length, while the page is told of the two apart.
  const bool busy = saving_.isBusy() || removing_.isBusy();
  firstSlotRow_->setEnabled(!busy);
  closingRow_->setEnabled(!busy);
  slotLengthBox_->setEnabled(!busy);
  page_->setBusy(saving_.isBusy(), removing_.isBusy());
}

void CourtFormScreen::fillFrom(const CourtOut &court) {
  nameField_->setText(court.name);
  // Kept next to the field for draft(), which sends it while the price is unedited; empty means
  // that the court has no price.
  storedPriceCents_ = court.pricePerSlotCents;
  if (court.pricePerSlotCents) {
    priceField_->setCents(*court.pricePerSlotCents);
  } else {
    priceField_->setText(QString());
  }
  coveredSwitch_->setChecked(court.isCovered);
  grassSwitch_->setChecked(court.hasSyntheticGrass);
  blindexSwitch_->setChecked(court.hasBlindex);
  surfaceBox_->setValue(court.surfaceType);
  activeSwitch_->setChecked(court.isActive);
  // An unreadable time shows the default, and the next save then stores that default.
  firstSlotRow_->setTime(parseCourtTime(court.firstSlotTime).value_or(defaultFirstSlot));
  // The label goes along because a stored length need not be among the choices: 75 gives "75 min".
  slotLengthBox_->setValue(court.slotDurationMinutes,
                           QString::number(court.slotDurationMinutes) + QStringLiteral(" min"));
  closingRow_->setTime(parseCourtTime(court.lastSlotEndTime).value_or(defaultClosing));
}

void CourtFormScreen::save() {
  // A court that is being deleted must not be written at the same time.
  if (removing_.isBusy()) {
    return;
  }
  // The field says why; an amount it refuses must not be read as "no price".
  if (priceField_->refuses()) {
    return;
  }
  const CourtInput court = draft();
  // draft() trimmed the name, so one made of spaces stops here too.
  if (court.name.isEmpty()) {
    return;
  }
  if (court.slotDurationMinutes <= 0) {
    showSnackBar(this, QStringLiteral("La duración del turno debe ser mayor a 0"));
    return;
  }
  const QTime firstSlot = firstSlotRow_->time();
  const QTime closing = closingRow_->time();
  // Compared as minutes of the day: 08:00 is 480 and 23:00 is 1380, which passes, while closing at
  // 08:00 gives 480 against 480 and is refused. A closing of 00:00 counts as the midnight that
  // ends the day.
  if (endMinuteOfDay(closing) <= firstSlot.hour() * 60 + firstSlot.minute()) {
    showSnackBar(this, QStringLiteral("El cierre debe ser posterior al primer turno"));
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // When editing, the court must have loaded first; otherwise the form's starting values would
  // overwrite the stored ones.
  if (!clubId || (isEditing() && !page_->isLoaded())) {
    return;
  }
  const auto repository = ref().read(courtsRepositoryProvider);
  // A local copy, so that the action below captures the id itself and not the screen. Repository,
  // club and draft are captured by value as well, so later changes to the fields do not alter what
  // is sent.
  const std::optional<QString> courtId = courtId_;
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, courtId, court] {
        return courtId ? repository->updateCourt(clubId, *courtId, court)
                       : repository->createCourt(clubId, court);
      },
      courtsReloadEffects<CourtOut>(WeakContainer(ref().container())),
      [this](const CourtOut &) { page_->closeDone(); },
      [this](const ActionFailure &failure) { showFailure(failure); });
  // Draws the form again at once, so that render() sees the busy flag and locks the controls.
  scheduleRender();
}

void CourtFormScreen::askToDelete() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // These tests also cover the captures below, which dereference the club and the court id without
  // checking them again.
  if (!courtId_ || saving_.isBusy() || removing_.isBusy() || !clubId) {
    return;
  }
  const auto repository = ref().read(courtsRepositoryProvider);
  // Its own flag: the form is not shown saving while the question is open; once the person
  // said yes the form is held as for a save.
  askThenAct(
      this, removing_,
      [](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Eliminar cancha"), deleteMessage,
                                  QStringLiteral("Eliminar"));
      },
      [repository, clubId = *clubId, courtId = *courtId_]() -> QCoro::Task<bool> {
        // Deleting gives back nothing, but the action needs a result to hand on: `true` stands for
        // done and matches the bool of the reload effects and the success handler.
        QCoro::Task<> deleting = repository->deleteCourt(clubId, courtId);
        co_await std::move(deleting);
        co_return true;
      },
      courtsReloadEffects<bool>(WeakContainer(ref().container())),
      [this](bool) { page_->closeDone(); },
      [this](const ActionFailure &failure) { showFailure(failure); });
  scheduleRender();
}

// Tells a write that may have reached the service from one that failed. The first gets its own
// text, since calling it a failure could be untrue; the second shows the message it came with.
void CourtFormScreen::showFailure(const ActionFailure &failure) {
  if (failure.mayHaveBeenTaken) {
    // The courts were read again before this: the list behind the form shows what was kept.
    showSnackBar(this, writeMayHaveBeenTakenText());
    // The form stays open here, so it has to be drawn again to follow the busy flags.
    scheduleRender();
    return;
  }
  showError(failure.message);
}

// Serves both failed writes and time pickers that could not open. The render reads the busy flags
// again, so controls locked for a write are enabled once it has ended.
void CourtFormScreen::showError(const QString &text) {
  showSnackBar(this, text);
  scheduleRender();
}

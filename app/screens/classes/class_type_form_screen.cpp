/*
 * Creates a class type or, when given an id, edits or deletes that one. A new form starts from the
 * first modality and its name; an edited one is filled from the record found among the watched
 * types. Four chips set the capacity, which also drives the name and the note on what a full class
 * brings in. Saving checks the price and then the name before it creates or updates. Saving and
 * deleting have busy states of their own, and render hands both to the page.
 */
#include "screens/classes/class_type_form_screen.h"

#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "providers/classes_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/classes/class_form_deletion.h"
#include "screens/classes/class_list_texts.h"
#include "screens/classes/classes_write_effects.h"
#include "widgets/chip.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The length a new form starts with, and the one draft() sends if the box has no valid value.
constexpr int defaultDuration = 90;

} // namespace

// Gives an empty string outside 1 to 4. The chips take their labels from here, and so does the
// name suggested for a new type.
QString modalityName(int capacity) {
  switch (capacity) {
  case 1:
    return QStringLiteral("Individual");
  case 2:
    return QStringLiteral("En pareja");
  case 3:
    return QStringLiteral("Trío");
  case 4:
    return QStringLiteral("Cuarteto");
  default:
    break;
  }
  return QString();
}

// For a capacity of 4 the last sentence speaks of "(4 p)" and "$4× el precio": the takings are
// given as a multiple, so the note does not depend on the price typed.
QString classTypeFullNote(int capacity) {
  const QString places = QString::number(capacity);
  return QStringLiteral("Cuando el horario use este tipo, cada inscripto paga este monto. Si se "
                        "llena (") +
         places + QStringLiteral(" p), recaudás $") + places + QStringLiteral("× el precio.");
}

ClassTypeFormScreen::ClassTypeFormScreen(std::optional<QString> typeId, QWidget *parent)
    : Screen(parent), typeId_(std::move(typeId)) {
  setObjectName(QStringLiteral("classTypeFormScreen"));
  // Stays empty for a new type, so the page gets no delete button when there is nothing to delete.
  std::optional<PageButton> remove;
  if (isEditing()) {
    remove = PageButton{.label = QStringLiteral("Eliminar tipo"),
                        .icon = QStringLiteral("delete_outline"),
                        .name = QStringLiteral("deleteClassTypeButton"),
                        .onClick = [this] { askToDelete(); }};
  }
  // The title and the save label depend on whether an id was given. The "missing" face is for an
  // id that is not among the types.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::form,
                            .name = QStringLiteral("classTypeForm"),
                            .title = isEditing() ? QStringLiteral("Editar tipo de clase")
                                                 : QStringLiteral("Nuevo tipo de clase"),
                            .contentName = QStringLiteral("asyncContent"),
                            .watches = watching(classTypesProvider),
                            .remove = remove,
                            .missing = {QStringLiteral("groups"),
                                        QStringLiteral("No encontramos el tipo de clase"),
                                        QStringLiteral("Puede que lo hayan eliminado.")},
                            .saveLabel = isEditing() ? QStringLiteral("Guardar cambios")
                                                     : QStringLiteral("Crear tipo"),
                            .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  auto *modalityTitle = new QLabel(QStringLiteral("Modalidad"));
  setTextStyle(modalityTitle, theme::TextStyle::titleSmall);
  column->addWidget(modalityTitle);
  auto *chips = new QHBoxLayout();
  chips->setSpacing(theme::spacing::sm);
  // A button group is exclusive by default, so checking one chip unchecks the one before.
  auto *group = new QButtonGroup(this);
  // The chips are added in order of capacity, so the chip at index 2 stands for 3 people; fillFrom
  // relies on this.
  for (int capacity = 1; capacity <= 4; ++capacity) {
    auto *chip = new Chip(modalityName(capacity), Chip::Kind::choice);
    chip->setObjectName(QStringLiteral("modalityChip%1").arg(capacity));
    chip->setAccessibleName(chip->text());
    group->addButton(chip);
    // "clicked" is not emitted by setChecked, so filling the form from a record does not run
    // chooseCapacity and overwrite the record's name.
    connect(chip, &QAbstractButton::clicked, this, [this, capacity] { chooseCapacity(capacity); });
    chips->addWidget(chip);
    modalities_.append(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);

  nameField_ = new TextField(QStringLiteral("Nombre"));
  nameField_->setObjectName(QStringLiteral("classTypeNameTextField"));
  column->addWidget(nameField_);
  durationBox_ = new ValueDropDown(QStringLiteral("Duración:"), classDurationChoices());
  durationBox_->setObjectName(QStringLiteral("durationDropDown"));
  durationBox_->setValue(defaultDuration);
  column->addWidget(durationBox_);
  priceField_ = new MoneyField(QStringLiteral("Precio por persona"), QStringLiteral("Ej: 5.000"));
  priceField_->setObjectName(QStringLiteral("priceMoneyField"));
  column->addWidget(priceField_);
  note_ = new QLabel();
  note_->setObjectName(QStringLiteral("fullClassNoteLabel"));
  note_->setWordWrap(true);
  setTextStyle(note_, theme::TextStyle::bodySmall);
  setMuted(note_);
  column->addWidget(note_);
  page_->finishForm(Page::Opens::withRender);

  // Checking a chip in code runs no handler, so the note and the name are set by hand below.
  modalities_.first()->setChecked(true);
  note_->setText(classTypeFullNote(capacity_));
  // When editing, the name stays blank until fillFrom brings the record's own.
  if (!isEditing()) {
    nameField_->setText(modalityName(capacity_));
  }
}

ClassTypeFormScreen::~ClassTypeFormScreen() = default;

void ClassTypeFormScreen::chooseCapacity(int capacity) {
  capacity_ = capacity;
  // Choosing a modality replaces the name in the field, even one typed by hand: a tap on the
  // second chip leaves "En pareja".
  nameField_->setText(modalityName(capacity));
  note_->setText(classTypeFullNote(capacity));
}

ClassTypeInput ClassTypeFormScreen::draft() const {
  return ClassTypeInput{.name = nameField_->text().trimmed(),
                        .durationMinutes = durationBox_->value().isValid()
                                               ? durationBox_->value().toInt()
                                               : defaultDuration,
                        .priceCents = priceField_->cents().value_or(0),
                        .capacity = capacity_};
}

void ClassTypeFormScreen::render() {
  if (isEditing()) {
    // The record is looked up by id in the whole list of types, as there is no separate request
    // for one. Once it is available, fillFrom copies it into the fields.
    page_->renderRecord(recordOf(ref().watch(classTypesProvider), *typeId_),
                        [this](const ClassTypeOut &type) { fillFrom(type); });
  } else {
    page_->renderNew();
  }
  // Both states are passed on each render, so starting or ending either action has to be followed
  // by a render to show.
  page_->setBusy(saving_.isBusy(), deleting_.isBusy());
}

void ClassTypeFormScreen::fillFrom(const ClassTypeOut &type) {
  nameField_->setText(type.name);
  // Set directly rather than through chooseCapacity, which would replace the name just filled in.
  capacity_ = type.capacity;
  for (int index = 0; index < modalities_.size(); ++index) {
    // Index 0 stands for one person, so a type for 3 checks the chip at index 2.
    modalities_.at(index)->setChecked(index + 1 == type.capacity);
  }
  note_->setText(classTypeFullNote(capacity_));
  // A length outside the six offered is kept and sent back unless another is chosen.
  durationBox_->setValue(type.durationMinutes, minutesText(type.durationMinutes));
  // Set in cents, the unit in which the record holds it and draft() sends it back.
  priceField_->setCents(type.priceCents);
}

void ClassTypeFormScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // While editing, nothing is sent before the record has been loaded, or the form's starting
  // values would overwrite the stored ones.
  if (!clubId || (isEditing() && !page_->isLoaded())) {
    return;
  }
  // The field's own refusal ends the save with no snack bar; the message below is for a field that
  // gives no amount.
  if (priceField_->refuses()) {
    return;
  }
  if (!priceField_->cents()) {
    showSnackBar(this, QStringLiteral("Ingresá un precio válido"));
    return;
  }
  const ClassTypeInput type = draft();
  // The draft's name is already trimmed, so one of only spaces is refused as well.
  if (type.name.isEmpty()) {
    showSnackBar(this, QStringLiteral("Ingresá un nombre"));
    return;
  }
  const auto repository = ref().read(classesRepositoryProvider);
  // A copy, so the request does not depend on the screen; its presence also decides between update
  // and create.
  const std::optional<QString> typeId = typeId_;
  // The request works on copies of the club's id and the input, so edits made while it runs do not
  // change it. A success closes the page; the effects hold the container only weakly.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, typeId, type] {
        return typeId ? repository->updateClassType(clubId, *typeId, type)
                      : repository->createClassType(clubId, type);
      },
      classTypesEffects<ClassTypeOut>(WeakContainer(ref().container())),
      [this](const ClassTypeOut &) { page_->closeDone(); },
      [this, creating = !typeId](const ActionFailure &failure) {
        // Only a creation closes over a failure that may have been taken, since repeating it could
        // make a second type. A repeated update sends the same id, so its form stays open with the
        // message.
        if (creating && page_->closeOverMaybeTaken(failure, classWriteMayHaveBeenTaken)) {
          return;
        }
        showSnackBar(this, writeFailureText(failure, classWriteMayHaveBeenTaken));
        // Lets the form leave its busy state, so the save can be tried again.
        scheduleRender();
      });
  // The action has just started; this render shows it as busy.
  scheduleRender();
}

void ClassTypeFormScreen::askToDelete() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // The button exists only when editing, but the id is checked here too because it is dereferenced
  // below.
  if (!clubId || !typeId_) {
    return;
  }
  const auto repository = ref().read(classesRepositoryProvider);
  // Taken before the deletion starts, so its effects need nothing from the screen to reach the
  // providers.
  const WeakContainer container(ref().container());
  // The message warns that a type still used by slots cannot be deleted; the refusal itself is the
  // service's, as no slot is checked here. The page closes through the same closeDone as after a
  // save.
  deleteFromForm(
      this, deleting_,
      FormDeletion{.title = QStringLiteral("Eliminar tipo"),
                   .message = QStringLiteral("Si hay horarios que lo usan, no se podrá eliminar."),
                   .request = [repository, clubId = *clubId,
                               id = *typeId_] { return repository->deleteClassType(clubId, id); },
                   .changed = classTypesEffects<bool>(container),
                   .close = [this] { page_->closeDone(); }});
}

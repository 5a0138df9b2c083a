/*
 * Builds the form for a new weekly class slot and sends it to the repository. The coach lines live
 * in drafts_, not in their widgets: a row reports its edits, they are written to the matching
 * draft, and the next render pushes the drafts back into the rows. The other fields keep their own
 * values, which draft() gathers when they are needed. Render holds the form back until types,
 * courts and coaches have all come, then keeps the choices in step with them. Saving goes from
 * draft() through the checks of templateInputOf to the request, which closes the page when it
 * succeeds.
 */
#include "screens/classes/class_template_form_screen.h"

#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/theme/app_theme.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "providers/classes_providers.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/classes/class_list_texts.h"
#include "screens/classes/classes_write_effects.h"
#include "screens/classes/coach_line_row.h"
#include "screens/common/schedule_days.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/time_row.h"
#include "widgets/value_drop_down.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The order is that of the segments: the index of the selected segment is looked up here, so the
// labels have to be made from this same list.
const QStringList saleModes{QStringLiteral("both"), QStringLiteral("monthly"),
                            QStringLiteral("single")};

// A value still loading or failed with no list gives an empty list, so callers need no null check.
template <class T> QList<T> listOrEmpty(const AsyncValue<QList<T>> &value) {
  const QList<T> *list = value.valueOrNull();
  return list ? *list : QList<T>();
}

// The choice's value is the number 0 to 6 itself, which draft() reads back as the slot's day.
QList<ValueDropDown::Choice> dayChoices() {
  QList<ValueDropDown::Choice> choices;
  for (int day = 0; day < 7; ++day) {
    choices.append({day, scheduleDayName(day)});
  }
  return choices;
}

// The first entry carries an empty string as its value, which draft() turns into "no type". A type
// named "Grupal" for 4 reads "Grupal (hasta 4)".
QList<ValueDropDown::Choice> typeChoices(const QList<ClassTypeOut> &types) {
  QList<ValueDropDown::Choice> choices{{QVariant(QString()), QStringLiteral("Elegí un tipo")}};
  for (const ClassTypeOut &type : types) {
    choices.append({type.id, type.name + QStringLiteral(" (hasta ") +
                                 QString::number(type.capacity) + QLatin1Char(')')});
  }
  return choices;
}

QLabel *smallText(const QString &text) {
  auto *label = new QLabel(text);
  label->setWordWrap(true);
  setTextStyle(label, theme::TextStyle::bodySmall);
  setMuted(label);
  return label;
}

} // namespace

ClassTemplateFormScreen::ClassTemplateFormScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("classTemplateFormScreen"));
  // The form opens with the draft's one blank line, whose key is 0; nextKey_ starts at 1, so added
  // lines do not collide with it.
  drafts_ = ClassTemplateDraft().lines;
  page_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::form,
               .name = QStringLiteral("classTemplateForm"),
               .title = QStringLiteral("Nuevo horario de clase"),
               .contentName = QStringLiteral("asyncContent"),
               .watches = watching(classTypesProvider, courtsListProvider, clubCoachesProvider),
               .saveLabel = QStringLiteral("Crear horario"),
               .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  dayBox_ = new ValueDropDown(QStringLiteral("Día"), dayChoices());
  dayBox_->setObjectName(QStringLiteral("dayDropDown"));
  dayBox_->setValue(0);
  column->addWidget(dayBox_);
  // The time cannot be picked while a save is running. The row shares picking_ with the screen and
  // tells a failed pick through the snack bar.
  startRow_ = new TimeRow(TimeRow::Spec{
      .title = QStringLiteral("Hora"),
      .objectName = QStringLiteral("startTimeButton"),
      .look = TimeRow::Look::row,
      .onEdited = {},
      .canPick = [this] { return !saving_.isBusy(); },
      .picking = &picking_,
      .onPickFailed = [this](const QString &message) { showSnackBar(this, message); }});
  // The start and the length below come from a default draft, so the form opens on the same 18:00
  // and 90 minutes that the struct declares.
  startRow_->setTime(ClassTemplateDraft().start);
  column->addWidget(startRow_);
  durationBox_ = new ValueDropDown(QStringLiteral("Duración:"), classDurationChoices());
  durationBox_->setObjectName(QStringLiteral("durationDropDown"));
  durationBox_->setValue(ClassTemplateDraft().durationMinutes);
  column->addWidget(durationBox_);
  // Only the "choose a type" entry exists at first; render adds the types once they are known.
  typeBox_ = new ValueDropDown(QStringLiteral("Tipo de clase"), typeChoices({}));
  typeBox_->setObjectName(QStringLiteral("classTypeDropDown"));
  connect(typeBox_, &ValueDropDown::valueChanged, this, &ClassTemplateFormScreen::chooseType);
  column->addWidget(typeBox_);

  auto *coachesTitle = new QLabel(QStringLiteral("Profesores y canchas"));
  setTextStyle(coachesTitle, theme::TextStyle::titleSmall);
  column->addWidget(coachesTitle);
  column->addWidget(smallText(QStringLiteral("Sumá uno o más profesores (cada uno en su cancha). "
                                             "Si ponés varios, el alumno elige con quién.")));
  noCoaches_ = new QLabel(QStringLiteral(
      "No tenés profesores en el plantel. Agregalos en la pestaña \"Profesores\" para poder "
      "asignarlos a una clase."));
  noCoaches_->setObjectName(QStringLiteral("noCoachesNoteLabel"));
  noCoaches_->setWordWrap(true);
  setStyleRole(noCoaches_, theme::StyleRole::tip);
  // Shown by the render that knows the coaches, not before.
  noCoaches_->hide();
  column->addWidget(noCoaches_);
  lines_ = new QWidget();
  lines_->setObjectName(QStringLiteral("coachLines"));
  auto *lineColumn = new QVBoxLayout(lines_);
  lineColumn->setContentsMargins(0, 0, 0, 0);
  lineColumn->setSpacing(theme::spacing::sm);
  auto *rows = new QVBoxLayout();
  rows->setSpacing(theme::spacing::sm);
  lineColumn->addLayout(rows);
  // Rows are matched to drafts by key, so one line's widget survives when others are added or
  // removed. The update callback is empty on purpose: a row also needs the coaches and courts,
  // which only render has, so render updates the rows itself.
  lineRows_ = std::make_unique<KeyedList<CoachLineDraft, CoachLineRow, int>>(
      rows, [](const CoachLineDraft &line) { return line.key; },
      [this](const CoachLineDraft &) {
        // Edits and removals come back by key, not by position, because positions shift when a
        // line goes.
        return new CoachLineRow([this](const CoachLineDraft &line) { changeLine(line); },
                                [this](int key) { removeLine(key); }, lines_);
      },
      [](CoachLineRow *, const CoachLineDraft &) {});
  MaterialButton *add =
      textButton(QStringLiteral("Agregar profesor"), QStringLiteral("addLineButton"));
  add->setIconName(QStringLiteral("add"));
  connect(add, &QPushButton::clicked, this, &ClassTemplateFormScreen::addLine);
  addLine_ = add;
  lineColumn->addWidget(add, 0, Qt::AlignLeft);
  column->addWidget(lines_);

  priceField_ = new MoneyField(QStringLiteral("Precio por persona"), QStringLiteral("Ej: 5.000"));
  priceField_->setObjectName(QStringLiteral("priceMoneyField"));
  column->addWidget(priceField_);

  auto *saleTitle = new QLabel(QStringLiteral("¿Cómo se vende este horario?"));
  setTextStyle(saleTitle, theme::TextStyle::titleSmall);
  column->addWidget(saleTitle);
  QStringList labels;
  // The labels follow the order of saleModes, so segment 1 is "monthly" in both.
  for (const QString &mode : saleModes) {
    labels << saleModeLabel(mode);
  }
  saleMode_ = new SegmentedButton(labels);
  saleMode_->setObjectName(QStringLiteral("saleModeSegmentedButton"));
  saleMode_->setCurrentIndex(0);
  column->addWidget(saleMode_);
  saleModeNote_ = smallText(saleModeExplanation(saleModes.first()));
  saleModeNote_->setObjectName(QStringLiteral("saleModeNoteLabel"));
  column->addWidget(saleModeNote_);
  connect(saleMode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    // An index outside the list, such as -1 for no selection, falls back to "both".
    saleModeNote_->setText(saleModeExplanation(saleModes.value(index, saleModes.first())));
  });
  page_->finishForm(Page::Opens::withRender);
}

// Defined here because the header only declares CoachLineRow, while destroying lineRows_ may need
// the full type.
ClassTemplateFormScreen::~ClassTemplateFormScreen() = default;

ClassTemplateDraft ClassTemplateFormScreen::draft() const {
  ClassTemplateDraft draft;
  // A box with no valid value falls back to day 0, as the length below falls back to 90 minutes.
  draft.dayOfWeek = dayBox_->value().isValid() ? dayBox_->value().toInt() : 0;
  draft.start = startRow_->time();
  draft.durationMinutes = durationBox_->value().isValid() ? durationBox_->value().toInt() : 90;
  const QString type = typeBox_->value().toString();
  // The placeholder's empty string becomes no type, which is what templateInputOf refuses.
  draft.classTypeId = type.isEmpty() ? std::nullopt : std::optional<QString>(type);
  draft.priceCents = priceField_->cents();
  draft.saleMode = saleModes.value(saleMode_->currentIndex(), saleModes.first());
  // Incomplete lines are included; they are dropped later, by templateInputOf.
  draft.lines = drafts_;
  return draft;
}

void ClassTemplateFormScreen::render() {
  // All three are watched before any early return, so a change in one brings a new render even
  // while another is still missing.
  const AsyncValue<QList<ClassTypeOut>> typesValue = ref().watch(classTypesProvider);
  const AsyncValue<QList<CourtOut>> courtsValue = ref().watch(courtsListProvider);
  const AsyncValue<QList<ClubCoachOut>> coachesValue = ref().watch(clubCoachesProvider);
  // Until all three came the form would offer no type and say the club has no coaches: it
  // waits as a form waits for its record, on the first of them still to come.
  if (!page_->isLoaded()) {
    // Failures are looked at before missing values, so an error shows at once instead of behind a
    // list still loading. With several, the first in this order wins: types, courts, coaches.
    for (const std::exception_ptr &failure :
         {typesValue.error(), courtsValue.error(), coachesValue.error()}) {
      if (failure) {
        // There is no record to edit; the optional bool only carries the failed state, and below
        // the loading one, into the page's record faces.
        page_->renderRecord(AsyncValue<std::optional<bool>>::failure(failure), [](bool) {});
        return;
      }
    }
    if (!typesValue.hasValue() || !courtsValue.hasValue() || !coachesValue.hasValue()) {
      page_->renderRecord(AsyncValue<std::optional<bool>>::loading(), [](bool) {});
      return;
    }
  }
  // Once the form is loaded the wait above is skipped, so a list without a value reads as empty
  // here and the form stays up.
  const QList<ClassTypeOut> types = listOrEmpty(typesValue);
  const QList<CourtOut> courts = listOrEmpty(courtsValue);
  const QList<ClubCoachOut> coaches = listOrEmpty(coachesValue);
  // The choices are rebuilt only when the types differ, so renders caused by a line edit or by the
  // busy state leave the box alone.
  if (types != types_) {
    // A new list of types keeps the one chosen, when it is still there.
    const QVariant chosen = typeBox_->value();
    types_ = types;
    typeBox_->setChoices(typeChoices(types));
    // If type "b" was chosen and the new list lacks it, the box returns to the empty entry and the
    // save asks for a type again.
    typeBox_->setValue(recordIn(types, chosen.toString()) ? chosen : QVariant(QString()));
  }
  const bool withCoaches = !coaches.isEmpty();
  noCoaches_->setVisible(!withCoaches);
  lines_->setVisible(withCoaches);
  // This comes before the loop, which needs a widget to exist for each draft, a line just added
  // included.
  lineRows_->setItems(drafts_);
  for (const CoachLineDraft &line : drafts_) {
    if (CoachLineRow *row = lineRows_->widgetFor(line.key)) {
      // The last argument is true only with two or more lines, the same limit that removeLine
      // keeps.
      row->update(line, coaches, courts, drafts_.size() > 1);
    }
  }
  // After the coaches' rows are there: what the form starts with is not a change.
  page_->renderNew();
  // The second flag is also up while the club has no coaches, since no line could be completed
  // then.
  page_->setBusy(saving_.isBusy(), !withCoaches);
}

void ClassTemplateFormScreen::chooseType(const QVariant &typeId) {
  // The type's price is a start: a price already typed stays.
  if (!priceField_->text().trimmed().isEmpty()) {
    return;
  }
  // The empty entry's id matches no type, so going back to it leaves the price blank. types_ is
  // the list last put into the box.
  for (const ClassTypeOut &type : types_) {
    if (type.id == typeId.toString()) {
      priceField_->setCents(type.priceCents);
    }
  }
}

// Replaces the whole draft that has the same key; a key no longer in the list changes nothing. The
// rows show the result at the next render.
void ClassTemplateFormScreen::changeLine(const CoachLineDraft &line) {
  for (CoachLineDraft &each : drafts_) {
    if (each.key == line.key) {
      each = line;
    }
  }
  scheduleRender();
}

void ClassTemplateFormScreen::removeLine(int key) {
  // The last line stays, so there is always a row in which to choose a coach.
  if (drafts_.size() < 2) {
    return;
  }
  drafts_.removeIf([key](const CoachLineDraft &line) { return line.key == key; });
  scheduleRender();
}

void ClassTemplateFormScreen::addLine() {
  drafts_.append(CoachLineDraft{.key = nextKey_++, .coachUserId = {}, .courtId = {}});
  scheduleRender();
}

void ClassTemplateFormScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Nothing is sent without a selected club, or while the price field itself refuses what it
  // holds.
  if (!clubId || priceField_->refuses()) {
    return;
  }
  // The variant holds either a message or the input, so after the early return the input is the
  // only case left.
  const auto checked = templateInputOf(draft());
  if (const QString *refusal = std::get_if<QString>(&checked)) {
    showSnackBar(this, *refusal);
    return;
  }
  const NewClassTemplateInput slot = std::get<NewClassTemplateInput>(checked);
  const auto repository = ref().read(classesRepositoryProvider);
  // The request takes the repository, the club's id and the slot by value, so later edits in the
  // form cannot alter what is sent. The effects get the container only weakly and do not keep it
  // alive.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, slot] { return repository->createTemplate(clubId, slot); },
      classTemplatesEffects<ClassSlotTemplateOut>(WeakContainer(ref().container())),
      [this](const ClassSlotTemplateOut &) { page_->closeDone(); },
      [this](const ActionFailure &failure) {
        // A failed creation may still have reached the service, and sending it again could make a
        // second slot. When the page closes over such a failure, no message follows here.
        if (page_->closeOverMaybeTaken(failure, classWriteMayHaveBeenTaken)) {
          return;
        }
        showSnackBar(this, writeFailureText(failure, classWriteMayHaveBeenTaken));
        scheduleRender();
      });
  // Shows the busy state at once; render reads it from saving_.
  scheduleRender();
}

// The rows in the order of the list, not of their creation.
QList<CoachLineRow *> ClassTemplateFormScreen::lineRows() const {
  return lineRows_->ordered();
}

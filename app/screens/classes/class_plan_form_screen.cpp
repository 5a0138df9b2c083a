/*
 * Edits one monthly plan through three inputs: a name, a choice of one to three classes per week
 * and a price. The constructor builds the page and the fields, render() then either opens them for
 * a new plan or has fillFrom() copy the stored one in, and save() and askToDelete() send the
 * outcome to the repository. planId_ decides between creating and editing all through. saving_ and
 * deleting_ tell render() which request is under way, so save() schedules a render when its
 * request starts and when it fails.
 */
#include "screens/classes/class_plan_form_screen.h"

#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "providers/classes_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/classes/class_form_deletion.h"
#include "screens/classes/classes_write_effects.h"
#include "widgets/chip.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {} // namespace

QString planNameFor(int sessionsPerWeek) {
  return QStringLiteral("Mensual ") + QString::number(sessionsPerWeek) + QStringLiteral("x semana");
}

ClassPlanFormScreen::ClassPlanFormScreen(std::optional<QString> planId, QWidget *parent)
    : Screen(parent), planId_(std::move(planId)) {
  setObjectName(QStringLiteral("classPlanFormScreen"));
  std::optional<PageButton> remove;
  if (isEditing()) {
    remove = PageButton{.label = QStringLiteral("Eliminar plan"),
                        .icon = QStringLiteral("delete_outline"),
                        .name = QStringLiteral("deletePlanButton"),
                        .onClick = [this] { askToDelete(); }};
  }
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::form,
                            .name = QStringLiteral("classPlanForm"),
                            .title = isEditing() ? QStringLiteral("Editar plan mensual")
                                                 : QStringLiteral("Nuevo plan mensual"),
                            .contentName = QStringLiteral("asyncContent"),
                            .watches = watching(classMembershipPlansProvider),
                            .remove = remove,
                            .missing = {QStringLiteral("card_membership"),
                                        QStringLiteral("No encontramos el plan"),
                                        QStringLiteral("Puede que lo hayan eliminado.")},
                            .saveLabel = isEditing() ? QStringLiteral("Guardar cambios")
                                                     : QStringLiteral("Crear plan"),
                            .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();
  nameField_ = new TextField(QStringLiteral("Nombre del plan"));
  nameField_->setObjectName(QStringLiteral("planNameTextField"));
  // perWeek_ starts at 1, so the field opens with "Mensual 1x semana", in step with the first chip
  // checked below.
  nameField_->setText(planNameFor(perWeek_));
  column->addWidget(nameField_);

  auto *countTitle = new QLabel(QStringLiteral("Clases por semana"));
  setTextStyle(countTitle, theme::TextStyle::titleSmall);
  column->addWidget(countTitle);
  auto *chips = new QHBoxLayout();
  chips->setSpacing(theme::spacing::sm);
  // A button group is exclusive by default: checking one chip unchecks the others.
  auto *group = new QButtonGroup(this);
  for (int perWeek = 1; perWeek <= 3; ++perWeek) {
    auto *chip = new Chip(QString::number(perWeek) + QLatin1Char('x'), Chip::Kind::choice);
    chip->setObjectName(QStringLiteral("perWeekChip%1").arg(perWeek));
    chip->setAccessibleName(chip->text());
    group->addButton(chip);
    // clicked comes from the person and not from setChecked(), so fillFrom() can set the chips
    // without renaming the plan. perWeek is captured by value because the loop moves on.
    connect(chip, &QAbstractButton::clicked, this, [this, perWeek] { choosePerWeek(perWeek); });
    chips->addWidget(chip);
    // The position carries the meaning: index 0 is 1x and index 2 is 3x, which fillFrom() relies
    // on.
    counts_.append(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  counts_.first()->setChecked(true);

  priceField_ = new MoneyField(QStringLiteral("Precio mensual"), QStringLiteral("Ej: 18.000"));
  priceField_->setObjectName(QStringLiteral("planPriceMoneyField"));
  column->addWidget(priceField_);
  auto *note = new QLabel(QStringLiteral(
      "Al comprar, se generan automáticamente las clases del mes en el horario elegido."));
  note->setWordWrap(true);
  setTextStyle(note, theme::TextStyle::bodySmall);
  setMuted(note);
  column->addWidget(note);
  page_->finishForm(Page::Opens::withRender);
}

ClassPlanFormScreen::~ClassPlanFormScreen() = default;

// The name follows the count: picking 3x writes "Mensual 3x semana" over whatever the field held,
// a name typed by hand included.
void ClassPlanFormScreen::choosePerWeek(int perWeek) {
  perWeek_ = perWeek;
  nameField_->setText(planNameFor(perWeek));
}

void ClassPlanFormScreen::render() {
  if (isEditing()) {
    // Watching the provider brings render() back when the plans change; the record is picked from
    // the list by id.
    page_->renderRecord(recordOf(ref().watch(classMembershipPlansProvider), *planId_),
                        [this](const ClassMembershipPlanOut &plan) { fillFrom(plan); });
  } else {
    page_->renderNew();
  }
  page_->setBusy(saving_.isBusy(), deleting_.isBusy());
}

// Sets perWeek_ and the chips directly instead of through choosePerWeek(), which would replace the
// stored name. A plan without a count is taken as 1.
void ClassPlanFormScreen::fillFrom(const ClassMembershipPlanOut &plan) {
  nameField_->setText(plan.name);
  perWeek_ = plan.sessionsPerWeek.value_or(1);
  for (int index = 0; index < counts_.size(); ++index) {
    counts_.at(index)->setChecked(index + 1 == perWeek_);
  }
  priceField_->setCents(plan.priceCents);
}

void ClassPlanFormScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // These cases end without a message here. While editing, the page must have loaded the plan
  // first, or the starting values of the fields would be sent over the stored ones.
  if (!clubId || (isEditing() && !page_->isLoaded()) || priceField_->refuses()) {
    return;
  }
  const std::optional<qint64> cents = priceField_->cents();
  if (!cents) {
    showSnackBar(this, QStringLiteral("Ingresá un precio válido"));
    return;
  }
  // A copy of the fields at this moment: typing that goes on while the request runs does not
  // change what is sent.
  const MembershipPlanInput plan{
      .name = nameField_->text().trimmed(), .priceCents = *cents, .sessionsPerWeek = perWeek_};
  const auto repository = ref().read(classesRepositoryProvider);
  // Copied out of the screen so that the request holds no `this` and does not depend on it.
  const std::optional<QString> planId = planId_;
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, planId, plan] {
        return planId ? repository->updateMembershipPlan(clubId, *planId, plan)
                      : repository->createMembershipPlan(clubId, plan);
      },
      classPlansEffects<ClassMembershipPlanOut>(WeakContainer(ref().container())),
      [this](const ClassMembershipPlanOut &) { page_->closeDone(); },
      [this, creating = !planId](const ActionFailure &failure) {
        // A creation may be settled by closeOverMaybeTaken(), and then no message follows here; a
        // failed edit goes straight to the snack bar.
        if (creating && page_->closeOverMaybeTaken(failure, classWriteMayHaveBeenTaken)) {
          return;
        }
        showSnackBar(this, writeFailureText(failure, classWriteMayHaveBeenTaken));
        scheduleRender();
      });
  // Lets the page show itself busy: render() reads saving_ only when it runs.
  scheduleRender();
}

void ClassPlanFormScreen::askToDelete() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !planId_) {
    return;
  }
  const auto repository = ref().read(classesRepositoryProvider);
  const WeakContainer container(ref().container());
  deleteFromForm(
      this, deleting_,
      FormDeletion{
          .title = QStringLiteral("Eliminar plan"),
          .message = QStringLiteral("Si hay suscripciones activas, no se podrá eliminar."),
          .request = [repository, clubId = *clubId,
                      id = *planId_] { return repository->deleteMembershipPlan(clubId, id); },
          .changed = classPlansEffects<bool>(container),
          .close = [this] { page_->closeDone(); }});
}

/*
 * Shows two parts in one scrolling column, the monthly plans and the cancellation hours, each fed
 * by its own async value in update. The plans go through an AsyncContent with its own empty and
 * failure faces. The hours are governed by fill_: until it is done the field and its button are
 * disabled, and once it is done later updates leave the text alone. To take new hours,
 * refillUntouched has to come before the update that brings the club read again.
 */
#include "screens/classes/plans_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/club_providers.h"
#include "screens/classes/class_list_row.h"
#include "screens/classes/class_list_texts.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/load_error_state.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

void showPlan(ClassListRow *row, const ClassMembershipPlanOut &plan) {
  row->setTexts(plan.name, planSubtitle(plan));
  row->setBadge(QString(), QStringLiteral("calendar_month"), theme::color(theme::colors::primary));
}

QLabel *heading(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  setTextStyle(label, theme::TextStyle::titleMedium);
  return label;
}

} // namespace

PlansTab::PlansTab(std::function<void(const QString &)> onOpen, std::function<void()> onNew,
                   std::function<void()> onRetry, std::function<void()> onSavePolicy,
                   QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("plansTab"));
  auto *page = new QWidget();
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, classes_style::listBottomRoom);
  column->setSpacing(0);
  column->addWidget(heading(QStringLiteral("Planes mensuales"), page));
  column->addSpacing(theme::spacing::sm);

  // The rows have a holder of their own, so the empty and failure faces replace only the list. The
  // heading, the new plan button and the policy lie outside it and remain whatever happens to the
  // plans.
  auto *rowsHolder = new QWidget();
  auto *rows = new QVBoxLayout(rowsHolder);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(6);
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("card_membership"), QStringLiteral("Sin planes mensuales"),
                 QStringLiteral("Creá planes \"1x semana\", \"2x semana\", etc., con su precio."),
                 QStringLiteral("noPlansCard")};
  faces.failure.objectName = QStringLiteral("plansErrorCard");
  content_ = new AsyncContent(rowsHolder, AsyncContent::Size::section, faces, page);
  content_->setObjectName(QStringLiteral("plansContent"));
  useLoadErrorWords(content_);
  content_->setOnRetry(std::move(onRetry));
  column->addWidget(content_);
  rows_ = std::make_unique<KeyedList<ClassMembershipPlanOut, ClassListRow>>(
      rows, [](const ClassMembershipPlanOut &plan) { return plan.id; },
      [rowsHolder, onOpen = std::move(onOpen)](const ClassMembershipPlanOut &plan) {
        // The id is copied into the handler, as the plan is only a reference into the list being
        // shown.
        auto *row = new ClassListRow([onOpen, id = plan.id] { onOpen(id); }, rowsHolder);
        row->setObjectName(QStringLiteral("planRow"));
        showPlan(row, plan);
        return row;
      },
      showPlan);

  column->addSpacing(theme::spacing::sm);
  auto *newPlan = filledButton(QStringLiteral("Nuevo plan"), QStringLiteral("newPlanButton"));
  newPlan->setIconName(QStringLiteral("add"));
  connect(newPlan, &QPushButton::clicked, this, std::move(onNew));
  column->addWidget(newPlan, 0, Qt::AlignLeft);

  column->addSpacing(theme::spacing::xxxl);
  column->addWidget(heading(QStringLiteral("Política de cancelación"), page));
  column->addSpacing(theme::spacing::sm);
  auto *explained = new QLabel(
      QStringLiteral("Hasta cuántas horas antes el jugador puede cancelar y recuperar su cupo."),
      page);
  explained->setWordWrap(true);
  setTextStyle(explained, theme::TextStyle::bodySmall);
  setMuted(explained);
  column->addWidget(explained);
  column->addSpacing(theme::spacing::md);
  hours_ = new TextField(QStringLiteral("Horas"), page);
  hours_->setObjectName(QStringLiteral("cancellationHoursTextField"));
  hours_->setHint(QStringLiteral("Ej: 24"));
  hours_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  // Stays off until update has filled in the club's hours, as does the save button below.
  hours_->setEnabled(false);
  column->addWidget(hours_);
  column->addSpacing(theme::spacing::md);
  savePolicy_ =
      filledButton(QStringLiteral("Guardar política"), QStringLiteral("savePolicyButton"));
  savePolicy_->setEnabled(false);
  // The callback carries no hours; its receiver can read them from the field through hoursField.
  connect(savePolicy_, &QPushButton::clicked, this, std::move(onSavePolicy));
  column->addWidget(savePolicy_, 0, Qt::AlignLeft);
  column->addStretch(1);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollingColumn(page, classes_style::tabsMaxWidth, this));
}

void PlansTab::update(const AsyncValue<QList<ClassMembershipPlanOut>> &plans,
                      const AsyncValue<std::optional<ClubOut>> &club, bool savingPolicy) {
  // A record being read again is not yet the club's policy.
  if (!club.isLoading() && loadedClub(club)) {
    // Writes the field only if no fill has been done since the start or the last reset, so hours
    // being typed survive later updates. The check above has to stay ahead of this, because the
    // club is dereferenced here without a test.
    fill_.apply(club, [this](const std::optional<ClubOut> &loaded) {
      // The exact text put in the field is kept, so refillUntouched can later tell whether the
      // person changed it.
      filledHours_ = QString::number(loaded->classCancellationHours);
      hours_->setText(filledHours_);
    });
  }
  // Read after the fill above, so the update that brings the hours also unlocks the field and the
  // button.
  hours_->setEnabled(fill_.isDone());
  savePolicy_->setEnabled(fill_.isDone());
  savePolicy_->setBusy(savingPolicy);
  // Rendered whatever the state of the club, so a club that is late or failed does not hold back
  // the plans.
  content_->render(
      plans, [this](const QList<ClassMembershipPlanOut> &list) { rows_->setItems(list); },
      [](const QList<ClassMembershipPlanOut> &list) { return list.isEmpty(); });
}

void PlansTab::refillUntouched() {
  // Filled with "24" and still "24", the fill is reset: the next update locks the field until the
  // club is loaded, then writes its hours. Changed to "12", the fill stays done and the 12 is
  // kept. Only the text is compared, so hours changed and then typed back to "24" count as
  // untouched.
  if (fill_.isDone() && hours_->text() == filledHours_) {
    fill_.reset();
  }
}

QList<ClassListRow *> PlansTab::shownRows() const {
  return rows_->ordered();
}

/*
 * Puts the club's coaches into the list tab it derives from. coachesSpec gives the base its fixed
 * texts and the add button, and the constructor then sets the failure words and the keyed list of
 * rows. After that update is the only way data comes in: it passes the async value to the content,
 * along with how to fill the rows and how to tell that there are none.
 */
#include "screens/classes/coaches_tab.h"

#include "core/errors/error_message.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/classes/class_list_row.h"
#include "screens/classes/class_list_texts.h"
#include "screens/classes/classes_list_tab.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Called for a new row and handed to the list for refreshing one, so it must set everything on the
// row that can change with the coach.
void showCoach(ClassListRow *row, const ClubCoachOut &coach) {
  row->setTexts(coach.displayName.value_or(QStringLiteral("Profesor")), coachRatingText(coach));
  row->setBadge(QString(), QStringLiteral("person"), theme::color(theme::colors::primary));
}

ClassesListTabSpec coachesSpec(std::function<void()> onAdd) {
  ClassesListTabSpec spec;
  spec.faces.empty = {QString(),
                      QStringLiteral("Todavía no tenés profesores. Agregá uno para poder "
                                     "asignarlo a las clases."),
                      QString(), QStringLiteral("noCoachesCard")};
  spec.faces.failure.objectName = QStringLiteral("coachesErrorCard");
  // The constructor sets failure words of its own for this tab, so the shared ones are turned off
  // here.
  spec.loadErrorWords = false;
  spec.fabLabel = QStringLiteral("Agregar profesor");
  spec.fabIcon = QStringLiteral("person_add");
  spec.fabName = QStringLiteral("addCoachFab");
  spec.onFab = std::move(onAdd);
  return spec;
}

} // namespace

CoachesTab::CoachesTab(std::function<void(const ClubCoachOut &)> onRemove,
                       std::function<void()> onAdd, QWidget *parent)
    : ClassesListTab(coachesSpec(std::move(onAdd)), parent) {
  setObjectName(QStringLiteral("coachesTab"));
  // The list has no retry of its own: it is asked for again after an add or a remove.
  content()->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"), failureWords(error), QString(),
                            QString()};
  });
  // Rows are matched to coaches by user id, so a changed name or rating does not make a coach
  // another entry.
  list_ = std::make_unique<KeyedList<ClubCoachOut, ClassListRow>>(
      rows(), [](const ClubCoachOut &coach) { return coach.userId; },
      [this, onRemove = std::move(onRemove)](const ClubCoachOut &coach) {
        // The row gets an empty function as its own action; what can be done with a coach is on
        // the trailing button.
        auto *row = new ClassListRow({}, this);
        row->setObjectName(QStringLiteral("coachRow"));
        auto *remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("removeCoachButton"));
        remove->setToolTip(QStringLiteral("Quitar profesor"));
        remove->setAccessibleName(remove->toolTip());
        setKind(remove, theme::ButtonKind::icon);
        setStyleRole(remove, theme::StyleRole::error);
        remove->setIcon(materialIcon(QStringLiteral("remove_circle_outline"),
                                     theme::color(theme::colors::error)));
        remove->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
        // The handler owns a copy of the coach taken when the row was made. A later refresh
        // rewrites the row's texts but not this copy; its user id still fits, since that is the
        // row's key. With the row as context, the connection ends when the row is destroyed.
        connect(remove, &QToolButton::clicked, row, [onRemove, coach] { onRemove(coach); });
        row->setTrailing(remove);
        showCoach(row, coach);
        return row;
      },
      showCoach);
}

void CoachesTab::update(const AsyncValue<QList<ClubCoachOut>> &coaches) {
  content()->render(
      coaches, [this](const QList<ClubCoachOut> &list) { list_->setItems(list); },
      [](const QList<ClubCoachOut> &list) { return list.isEmpty(); });
}

QList<ClassListRow *> CoachesTab::shownRows() const {
  return list_->ordered();
}

/*
 * Shows the club's class types as rows in the shared list frame. The constructor fills in the
 * frame's texts and callbacks, then builds a keyed list over the frame's row layout. Each update()
 * hands the async value to the frame's content, and a loaded list goes from there to the keyed
 * list, which makes or refreshes the rows.
 */
#include "screens/classes/class_types_tab.h"

#include "core/theme/theme_tokens.h"
#include "screens/classes/class_list_row.h"
#include "screens/classes/class_list_texts.h"
#include "screens/classes/classes_list_tab.h"

#include <QVBoxLayout>

namespace {

// Serves both a new row and one kept for the same id, so a changed name or capacity reaches rows
// already on screen.
void showType(ClassListRow *row, const ClassTypeOut &type) {
  row->setTexts(type.name, classTypeSubtitle(type));
  row->setBadge(QString::number(type.capacity), QString(), theme::color(theme::colors::primary));
}

ClassesListTabSpec typesSpec(std::function<void()> onNew, std::function<void()> onRetry) {
  ClassesListTabSpec spec;
  spec.faces.empty = {QStringLiteral("groups"), QStringLiteral("Sin tipos de clase"),
                      QStringLiteral("Definí modalidades (individual, pareja, etc.) con su "
                                     "precio por persona."),
                      QStringLiteral("noClassTypesCard")};
  spec.fabLabel = QStringLiteral("Nuevo tipo");
  spec.fabName = QStringLiteral("newClassTypeFab");
  spec.onFab = std::move(onNew);
  spec.onRetry = std::move(onRetry);
  return spec;
}

} // namespace

ClassTypesTab::ClassTypesTab(std::function<void(const QString &)> onOpen,
                             std::function<void()> onNew, std::function<void()> onRetry,
                             QWidget *parent)
    : ClassesListTab(typesSpec(std::move(onNew), std::move(onRetry)), parent) {
  setObjectName(QStringLiteral("classTypesTab"));
  list_ = std::make_unique<KeyedList<ClassTypeOut, ClassListRow>>(
      rows(), [](const ClassTypeOut &type) { return type.id; },
      [this, onOpen = std::move(onOpen)](const ClassTypeOut &type) {
        // The row's click keeps only the id, which is also its key, so a refreshed row still opens
        // the right form.
        auto *row = new ClassListRow([onOpen, id = type.id] { onOpen(id); }, this);
        row->setObjectName(QStringLiteral("classTypeRow"));
        showType(row, type);
        return row;
      },
      showType);
}

void ClassTypesTab::update(const AsyncValue<QList<ClassTypeOut>> &types) {
  content()->render(
      types, [this](const QList<ClassTypeOut> &list) { list_->setItems(list); },
      [](const QList<ClassTypeOut> &list) { return list.isEmpty(); });
}

QList<ClassListRow *> ClassTypesTab::shownRows() const {
  return list_->ordered();
}

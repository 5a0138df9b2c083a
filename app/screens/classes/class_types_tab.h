#pragma once

#include "core/state/async_value.h"
#include "core/ui/keyed_list.h"
#include "models/class_records.h"
#include "screens/classes/classes_list_tab.h"

#include <functional>
#include <memory>

class ClassListRow;

// The "Tipos" tab: the kinds of class the club sells with their group size, length and price
// per person; a row opens its type's form, the floating button a new one.
class ClassTypesTab : public ClassesListTab {
  Q_OBJECT
public:
  ClassTypesTab(std::function<void(const QString &typeId)> onOpen, std::function<void()> onNew,
                std::function<void()> onRetry, QWidget *parent = nullptr);

  void update(const AsyncValue<QList<ClassTypeOut>> &types);

  ClassesListTab *frame() { return this; }
  QList<ClassListRow *> shownRows() const;

private:
  std::unique_ptr<KeyedList<ClassTypeOut, ClassListRow>> list_;
};

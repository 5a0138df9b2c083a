#pragma once

#include "core/state/async_value.h"
#include "core/ui/keyed_list.h"
#include "models/class_records.h"
#include "models/court_records.h"
#include "screens/classes/classes_list_tab.h"

#include <functional>
#include <memory>

class ClassListRow;

// The "Horarios" tab: the weekly slots from which the service makes the sessions, with their
// day, time, type, coaches and courts; each row's menu switches its slot on or off or deletes
// it, the floating button opens a new one.
class ClassTemplatesTab : public ClassesListTab {
  Q_OBJECT
public:
  using OnSlot = std::function<void(const ClassSlotTemplateOut &)>;

  ClassTemplatesTab(OnSlot onToggle, OnSlot onDelete, std::function<void()> onNew,
                    std::function<void()> onRetry, QWidget *parent = nullptr);

  void update(const AsyncValue<QList<ClassSlotTemplateOut>> &templates,
              const QList<ClassTypeOut> &types, const QList<CourtOut> &courts);

  ClassesListTab *frame() { return this; }
  QList<ClassListRow *> shownRows() const;

private:
  QList<ClassTypeOut> types_;
  QList<CourtOut> courts_;
  std::unique_ptr<KeyedList<ClassSlotTemplateOut, ClassListRow>> list_;
};

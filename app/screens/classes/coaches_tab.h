#pragma once

#include "core/state/async_value.h"
#include "core/ui/keyed_list.h"
#include "models/class_records.h"
#include "screens/classes/classes_list_tab.h"

#include <functional>
#include <memory>

class ClassListRow;

// The "Profesores" tab: the club's coaches with their rating, a remove button on each, and the
// floating button that adds one from the platform's users.
class CoachesTab : public ClassesListTab {
  Q_OBJECT
public:
  CoachesTab(std::function<void(const ClubCoachOut &)> onRemove, std::function<void()> onAdd,
             QWidget *parent = nullptr);

  void update(const AsyncValue<QList<ClubCoachOut>> &coaches);

  ClassesListTab *frame() { return this; }
  QList<ClassListRow *> shownRows() const;

private:
  std::unique_ptr<KeyedList<ClubCoachOut, ClassListRow>> list_;
};

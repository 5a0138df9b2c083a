#pragma once

#include "core/state/async_value.h"
#include "core/ui/fill_once.h"
#include "core/ui/keyed_list.h"
#include "models/class_records.h"
#include "models/club_records.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AsyncContent;
class ClassListRow;
class MaterialButton;
class TextField;

// The "Mensuales" tab: the monthly plans, with the way to a new one, and under them the club's
// class cancellation policy, which stays usable when the plans fail to load.
class PlansTab : public QWidget {
  Q_OBJECT
public:
  PlansTab(std::function<void(const QString &planId)> onOpen, std::function<void()> onNew,
           std::function<void()> onRetry, std::function<void()> onSavePolicy,
           QWidget *parent = nullptr);

  // The club's hours fill the field once, the first time the club is at hand; until then the
  // field is empty and nothing can be saved, so a guess never overwrites the club's policy.
  void update(const AsyncValue<QList<ClassMembershipPlanOut>> &plans,
              const AsyncValue<std::optional<ClubOut>> &club, bool savingPolicy);
  bool showsClubPolicy() const { return fill_.isDone(); }
  // Before the club is read again: a field the person has not changed takes the new hours, and
  // nothing can be saved until they are there; hours being typed stay.
  void refillUntouched();

  AsyncContent *plansContent() const { return content_; }
  TextField *hoursField() const { return hours_; }
  MaterialButton *savePolicyButton() const { return savePolicy_; }
  QList<ClassListRow *> shownRows() const;

private:
  AsyncContent *content_;
  std::unique_ptr<KeyedList<ClassMembershipPlanOut, ClassListRow>> rows_;
  TextField *hours_;
  MaterialButton *savePolicy_;
  FillOnce fill_;
  QString filledHours_;
};

#pragma once

#include "models/class_records.h"
#include "models/court_records.h"
#include "screens/classes/class_template_draft.h"

#include <QWidget>

#include <functional>

class QToolButton;
class ValueDropDown;

// The editor of one coach line of a weekly slot: the coach, the court, and the button that
// removes the line while the slot has others.
class CoachLineRow : public QWidget {
  Q_OBJECT
public:
  CoachLineRow(std::function<void(const CoachLineDraft &)> onChange,
               std::function<void(int key)> onRemove, QWidget *parent = nullptr);

  void update(const CoachLineDraft &line, const QList<ClubCoachOut> &coaches,
              const QList<CourtOut> &courts, bool removable);

  ValueDropDown *coachBox() const { return coach_; }
  ValueDropDown *courtBox() const { return court_; }
  QToolButton *removeButton() const { return remove_; }

private:
  CoachLineDraft line_;
  ValueDropDown *coach_;
  ValueDropDown *court_;
  QToolButton *remove_;
};

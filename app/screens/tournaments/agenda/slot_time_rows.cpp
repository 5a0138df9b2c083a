/*
 * Keeps a start time and a length in step with three rows of a dialog. A stepper press changes one
 * of the two values, and refresh() then rewrites every text and tells the owner. The end is
 * computed from the other two each time and never stored.
 */
#include "screens/tournaments/agenda/slot_time_rows.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "models/agenda_slot_time.h"
#include "models/match_order.h"
#include "screens/common/court_time.h"
#include "screens/common/shown_value_stepper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// A layout that already holds something gets a divider first, so three rows added to an empty one
// make five items: row, divider, row, divider, row.
void addSlotDialogRow(QVBoxLayout *layout, const QString &caption, QWidget *value) {
  if (layout->count() > 0) {
    auto *divider = new QFrame();
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("divider", true);
    layout->addWidget(divider);
  }
  auto *row = new QHBoxLayout();
  auto *label = new QLabel(caption);
  setTextStyle(label, theme::TextStyle::bodyMedium);
  row->addWidget(label);
  row->addStretch(1);
  row->addWidget(value);
  layout->addLayout(row);
}

// The stepper callbacks capture `this`, so the object must stay at its address and outlive any
// press; the placement dialog holds it through a pointer for the whole wait.
SlotTimeRows::SlotTimeRows(QVBoxLayout *layout, QTime start, int durationMinutes,
                           std::function<void(const SlotTimeRows &)> onChange)
    : start_(start), duration_(durationMinutes), onChange_(std::move(onChange)) {
  startStepper_ = new ShownValueStepper(QStringLiteral("start"), stepMinutes, [this](int delta) {
    start_ = steppedStart(start_, delta);
    refresh();
  });
  durationStepper_ =
      new ShownValueStepper(QStringLiteral("duration"), stepMinutes, [this](int delta) {
        duration_ = steppedDuration(duration_, delta);
        refresh();
      });
  end_ = new QLabel();
  end_->setObjectName(QStringLiteral("endValueLabel"));
  setTextStyle(end_, theme::TextStyle::titleSmall);
  addSlotDialogRow(layout, QStringLiteral("Inicio"), startStepper_);
  addSlotDialogRow(layout, QStringLiteral("Duración"), durationStepper_);
  addSlotDialogRow(layout, QStringLiteral("Fin"), end_);
  // The first texts are set here and not through refresh(), which would call onChange before the
  // owner has the finished object.
  startStepper_->setText(courtTimeText(start_));
  durationStepper_->setText(durationLabelText(duration_));
  end_->setText(courtTimeText(slotEndTime(start_, duration_)));
}

// The texts change before the callback runs, so the owner is told once the rows already show the
// new values.
void SlotTimeRows::refresh() {
  startStepper_->setText(courtTimeText(start_));
  durationStepper_->setText(durationLabelText(duration_));
  end_->setText(courtTimeText(slotEndTime(start_, duration_)));
  if (onChange_) {
    onChange_(*this);
  }
}

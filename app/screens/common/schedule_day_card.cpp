/*
 * Builds the card of one weekday and refills it with the day it is given. The constructor creates
 * the widgets for both an open and a closed day once; update() then fills them and switches which
 * are visible. Edits leave through the callbacks and no DaySchedule is kept here, so the owner has
 * to call update() with the day it accepted.
 */
#include "screens/common/schedule_day_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/court_time.h"
#include "screens/common/schedule_day_card_style.h"
#include "widgets/card_frame.h"
#include "widgets/switch_tile.h"
#include "widgets/time_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ScheduleDayCard::ScheduleDayCard(Callbacks callbacks, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("scheduleDayCard"));
  setFixedHeight(schedule_style::cardHeight);
  auto *card = new CardFrame();
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);

  auto *top = new QHBoxLayout();
  name_ = new QLabel(card);
  name_->setObjectName(QStringLiteral("dayNameLabel"));
  setStyleRole(name_, theme::StyleRole::cardTitle);
  top->addWidget(name_, 1);
  switch_ = new Switch(card);
  switch_->setObjectName(QStringLiteral("dayOpenSwitch"));
  // Clicks only: the page setting the day again is not an edit.
  connect(switch_, &Switch::clicked, this,
          [onOpenChanged = callbacks.onOpenChanged](bool open) { onOpenChanged(open); });
  top->addWidget(switch_);
  column->addLayout(top);

  auto *times = new QHBoxLayout();
  times->setSpacing(theme::spacing::sm);
  // The chip shows only the time, which is also its accessible name: no title.
  const auto chip = [&callbacks, card](const QString &objectName,
                                       std::function<void(const QTime &)> onPicked) {
    // The shared callbacks are copied, not moved, because this runs once per chip. Both chips
    // point at the same picking flag, which the card does not own.
    return new TimeRow(TimeRow::Spec{.title = QString(),
                                     .objectName = objectName,
                                     .look = TimeRow::Look::chip,
                                     .onEdited = std::move(onPicked),
                                     .canPick = callbacks.canPick,
                                     .picking = callbacks.picking,
                                     .onPickFailed = callbacks.onPickFailed},
                       card);
  };
  opening_ = chip(QStringLiteral("openingTimeChip"), callbacks.onOpeningPicked);
  closing_ = chip(QStringLiteral("closingTimeChip"), callbacks.onClosingPicked);
  dash_ = new QLabel(QStringLiteral("-"), card);
  closed_ = new QLabel(QStringLiteral("Cerrado"), card);
  closed_->setObjectName(QStringLiteral("closedLabel"));
  setMuted(closed_);
  times->addWidget(opening_);
  times->addWidget(dash_);
  times->addWidget(closing_);
  times->addWidget(closed_);
  times->addStretch(1);
  column->addLayout(times);
  // Takes up what the fixed height leaves over, so the rows stay at the top.
  column->addStretch(1);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);
}

void ScheduleDayCard::update(const DaySchedule &day) {
  const QString name = scheduleDayName(day.day);
  name_->setText(name);
  setAccessibleName(name);
  // Monday gives "Abierto el lunes", which tells this switch from those of the other days.
  switch_->setAccessibleName(QStringLiteral("Abierto el ") + name.toLower());
  switch_->setChecked(day.isOpen);
  // The times are set on a closed day too, so the hidden chips hold the right ones when it opens.
  opening_->setTime(day.openTime);
  closing_->setTime(day.closeTime);
  // The casts give the list a single element type, which cannot be deduced from two different
  // widget classes.
  for (QWidget *shownWhenOpen : {static_cast<QWidget *>(opening_), static_cast<QWidget *>(dash_),
                                 static_cast<QWidget *>(closing_)}) {
    shownWhenOpen->setVisible(day.isOpen);
  }
  closed_->setVisible(!day.isOpen);
}

// The cast is unchecked and relies on the constructor having given both rows the chip look.
TimeChip *ScheduleDayCard::openingChip() const {
  return static_cast<TimeChip *>(opening_->face());
}

TimeChip *ScheduleDayCard::closingChip() const {
  return static_cast<TimeChip *>(closing_->face());
}

/*
 * Lets the user choose scheduling criteria and their priority, the hours or single turns that may
 * be played and the days of each phase, and hands it all back as one result. The constructor
 * builds the fixed parts once; refresh() then rebuilds the priority rows and the time section and
 * sets the chips and the generate button from the members. Handlers change a member and then call
 * refresh(), directly or queued, so the choice lives in the members and not in the widgets.
 * showCriteriaPickerSheet() puts the content in a bottom sheet and waits for it to close.
 */
#include "screens/tournaments/agenda/criteria_picker_sheet.h"

#include "core/platform/clock.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/bottom_sheet.h"
#include "widgets/card_frame.h"
#include "widgets/chip.h"
#include "widgets/date_time_pickers.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/plain_label.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"
#include "widgets/value_tile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The amber of the franja warning and the green of the group phase's summary.
const QColor noticeAmber(0xF5, 0x9E, 0x0B);

// Fixed to Argentine Spanish, so dates and times read the same whatever the machine's locale is.
QLocale spanish() {
  return QLocale(QLocale::Spanish, QLocale::Argentina);
}

// Empties a layout down through its nested ones. takeAt() hands the item over, so it has to be
// deleted here; a nested layout is its own item, but it does not own the widgets in it, which is
// why they are cleared first.
void clearLayout(QLayout *layout) {
  while (QLayoutItem *item = layout->takeAt(0)) {
    if (QWidget *widget = item->widget()) {
      // Deferred, because the widget may be the sender of the signal that led here. It is hidden
      // at once so that it does not linger on screen until the event loop deletes it.
      widget->deleteLater();
      widget->hide();
    } else if (QLayout *inner = item->layout()) {
      clearLayout(inner);
    }
    delete item;
  }
}

CardFrame *tintedBox(const QColor &border, QRgb background, const QString &objectName) {
  CardMetrics look;
  look.background = theme::color(background);
  look.border = border;
  look.padding = QMargins(12, 12, 12, 12);
  auto *box = new CardFrame(look);
  box->setObjectName(objectName);
  return box;
}

// The text label is named after the box, so "noSlotNotice" holds a "noSlotNoticeText".
QWidget *noticeBox(const QString &iconName, const QString &text, const QString &objectName) {
  CardFrame *box = tintedBox(noticeAmber, theme::colors::warningTint, objectName);
  auto *row = new QHBoxLayout(box);
  row->addWidget(new IconLabel(iconName, theme::sizes::icon, noticeAmber), 0, Qt::AlignTop);
  row->addWidget(
      plainLabel(text, objectName + QStringLiteral("Text"), theme::TextStyle::bodyMedium), 1);
  return box;
}

QString slotDateText(const QDate &date) {
  return spanish().toString(date, QStringLiteral("ddd d MMM"));
}

QString phaseDayText(const QDate &date) {
  return spanish().toString(date, QStringLiteral("ddd d"));
}

// Second step of askRange(): joins the start already picked to the end picked here. Cancelling
// gives none for the whole range, so a start is not kept without its end.
QCoro::Task<std::optional<TimeWindowRange>> pickRangeEnd(QWidget *anchor, QTime start, QTime end) {
  QCoro::Task<std::optional<QTime>> picking = pickTime(anchor, end, QStringLiteral("Hora de fin"));
  const std::optional<QTime> picked = co_await std::move(picking);
  if (!picked) {
    co_return std::nullopt;
  }
  co_return TimeWindowRange{start, *picked};
}

// Start, then end (which may come before the start); none when either is cancelled.
auto askRange(TimeWindowRange from) {
  // Each picker opens on its own side of the range passed in: from 18:00 to 23:00 the first shows
  // 18:00 and the second 23:00, whichever start was picked in between.
  return askInTurn(
      [from](QWidget *anchor) {
        return pickTime(anchor, from.start, QStringLiteral("Hora de inicio"));
      },
      [from](QWidget *anchor, QTime start) { return pickRangeEnd(anchor, start, from.end); });
}

QCoro::Task<std::optional<SpecificScheduleSlot>> pickSlotTime(QWidget *anchor, QDate date,
                                                              QTime time) {
  QCoro::Task<std::optional<QTime>> picking =
      pickTime(anchor, time, QStringLiteral("Hora del turno"));
  const std::optional<QTime> picked = co_await std::move(picking);
  if (!picked) {
    co_return std::nullopt;
  }
  co_return SpecificScheduleSlot{date, *picked};
}

// A day from yesterday to a year ahead (the picker opens even when the proposed day lies
// outside), then the time of the turn.
auto askSlot(SpecificScheduleSlot from) {
  // Read once, so that the proposed day and both limits are measured from the same date even if
  // midnight passes while the picker is opening.
  const QDate today = Clock::today();
  return askInTurn(
      [from, today](QWidget *anchor) {
        // With today on 10 March, a turn saved for 1 March opens the picker on 9 March, the
        // earliest day it offers; a day within the limits is shown as it is.
        const QDate initial = std::clamp(from.date, today.addDays(-1), today.addDays(365));
        return pickDate(anchor, initial, today.addDays(-1), today.addDays(365));
      },
      [from](QWidget *anchor, QDate date) { return pickSlotTime(anchor, date, from.time); });
}

} // namespace

// Takes its starting state from the input, builds the parts that stay and ends with refresh(),
// which fills in the rest. Both callbacks must be set, as they are called without a check for an
// empty function.
CriteriaPickerSheet::CriteriaPickerSheet(
    const CriteriaPickerInput &input, std::function<void(const CriteriaPickerResult &)> onGenerate,
    std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent), days_(input.days), phases_(input.phases), selected_(input.initialCriteria),
      globalRange_(input.initialTimeConstraint.global), perDay_(input.initialTimeConstraint.perDay),
      perDayEnabled_(input.initialTimeConstraint.usePerDay),
      specificMode_(input.initialTimeConstraint.useSpecific()),
      specificSlots_(
          input.initialTimeConstraint.specificSlots.value_or(QList<SpecificScheduleSlot>())),
      phaseDays_(initialPhaseDays(input.phases, input.initialPhaseDays, input.days)) {
  setObjectName(QStringLiteral("criteriaPickerSheet"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(theme::spacing::md);

  auto *scroll = new FittingScrollArea();
  scroll->setObjectName(QStringLiteral("criteriaScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *page = new QWidget();
  QVBoxLayout *column = setup_parts::column(page, theme::spacing::md);
  scroll->setWidget(page);
  // The page scrolls by itself: the buttons are added to the outer layout further down, so they
  // stay in view however long the page grows.
  outer->addWidget(scroll, 1);

  column->addWidget(plainLabel(QStringLiteral("Criterios de propuesta"),
                               QStringLiteral("criteriaTitleLabel"), theme::TextStyle::titleLarge));
  column->addWidget(
      setup_parts::mutedLine(QStringLiteral("Elegí uno o varios. El primero pesa más."),
                             QStringLiteral("criteriaIntroLabel")));

  column->addWidget(
      setup_parts::heading(QStringLiteral("Atajos"), QStringLiteral("shortcutsHeading")));
  column->addWidget(
      setup_parts::mutedLine(QStringLiteral("Tocá uno y aplica una combinación típica."),
                             QStringLiteral("shortcutsLine")));
  auto *shortcuts = new QWidget();
  auto *shortcutFlow = new FlowLayout(shortcuts);
  for (const CriteriaShortcut &shortcut : criteriaShortcuts()) {
    auto *chip = new Chip(shortcut.name, Chip::Kind::choice);
    // A shortcut is an action and holds no state, so its chip does not stay checked after the
    // click.
    chip->setCheckable(false);
    chip->setIconName(QStringLiteral("bolt"));
    chip->setObjectName(QStringLiteral("shortcutChip"));
    chip->setAccessibleName(shortcut.name);
    // The criteria are copied into the handler, since the loop's reference is gone by the time of
    // the click.
    connect(chip, &Chip::clicked, this, [this, list = shortcut.criteria] { applyShortcut(list); });
    shortcutFlow->addWidget(chip);
  }
  column->addWidget(shortcuts);

  column->addWidget(setup_parts::heading(QStringLiteral("Criterios disponibles"),
                                         QStringLiteral("criteriaHeading")));
  auto *criteria = new QWidget();
  auto *criteriaFlow = new FlowLayout(criteria);
  for (const CriterionInfo &info : schedulingCriteria()) {
    auto *chip = new Chip(info.label, Chip::Kind::filter);
    chip->setIconName(info.iconName);
    chip->setObjectName(QStringLiteral("criterionChip_") + info.key);
    chip->setAccessibleName(info.label);
    // refresh() reads this key back to find out whether the chip's criterion is selected.
    chip->setProperty("criterionKey", info.key);
    // A click just asks for a new selected_; the checked state is then set again by refresh() from
    // that list.
    connect(chip, &Chip::clicked, this, [this, key = info.key] { toggle(key); });
    criteriaFlow->addWidget(chip);
    criterionChips_ << chip;
  }
  column->addWidget(criteria);

  priority_ = new QWidget();
  priority_->setObjectName(QStringLiteral("prioritySection"));
  QVBoxLayout *priority = setup_parts::column(priority_, theme::spacing::sm);
  priority->addWidget(setup_parts::heading(QStringLiteral("Orden de prioridad"),
                                           QStringLiteral("priorityHeading")));
  priority->addWidget(setup_parts::mutedLine(QStringLiteral("Arrastrá para reordenar"),
                                             QStringLiteral("priorityLine")));
  // The rows get a layout of their own, so that clearLayout() can empty it at each redraw and
  // leave the heading and the hint above in place. modeBox_ below does the same for the time
  // section.
  priorityRows_ = new QVBoxLayout();
  priorityRows_->setSpacing(theme::spacing::xs);
  priority->addLayout(priorityRows_);
  column->addWidget(priority_);

  column->addWidget(setup_parts::heading(QStringLiteral("¿Cuándo se puede jugar?"),
                                         QStringLiteral("timeHeading")));
  // Created empty: fillTimeSection() writes the text that goes with the current mode.
  timeHint_ = setup_parts::mutedLine(QString(), QStringLiteral("timeHintLabel"));
  column->addWidget(timeHint_);
  mode_ = new SegmentedButton({QStringLiteral("Por franja"), QStringLiteral("Turnos específicos")});
  mode_->setObjectName(QStringLiteral("slotModeButton"));
  mode_->segment(0)->setIcon(materialIcon(QStringLiteral("schedule")));
  mode_->segment(1)->setIcon(materialIcon(QStringLiteral("calendar_month")));
  // Set before the signal is connected, so that the starting mode cannot call refresh() while
  // modeBox_ and generate_ do not exist yet.
  mode_->setCurrentIndex(specificMode_ ? 1 : 0);
  connect(mode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    specificMode_ = index == 1;
    refresh();
  });
  column->addWidget(mode_);
  modeBox_ = new QVBoxLayout();
  modeBox_->setSpacing(theme::spacing::sm);
  column->addLayout(modeBox_);

  if (input.franjaNotice) {
    column->addWidget(noticeBox(QStringLiteral("warning"), *input.franjaNotice,
                                QStringLiteral("franjaNoticeBox")));
  }
  if (!input.franjaSummaries.isEmpty()) {
    CardFrame *box = tintedBox(theme::color(theme::colors::primary), theme::colors::successTint,
                               QStringLiteral("franjaSummaryBox"));
    QVBoxLayout *lines = setup_parts::column(box, theme::spacing::xs);
    box->setContentsMargins(12, 12, 12, 12);
    lines->addWidget(setup_parts::heading(
        QStringLiteral(
            "Fase de grupos: se programa sola en las franjas que eligieron los jugadores"),
        QStringLiteral("franjaSummaryTitle")));
    for (const QString &summary : input.franjaSummaries) {
      lines->addWidget(
          plainLabel(summary, QStringLiteral("franjaSummaryLine"), theme::TextStyle::bodyMedium));
    }
    column->addWidget(box);
  }

  // Decided once, as phases_ and days_ stay the same while the sheet is open. Without the section
  // phaseChips_ stays empty and refresh() has no day chips to set, but result() still works from
  // phaseDays_.
  if (showsPhaseSection()) {
    auto *section = new QWidget();
    section->setObjectName(QStringLiteral("phaseDaysSection"));
    QVBoxLayout *phases = setup_parts::column(section, theme::spacing::sm);
    phases->addWidget(setup_parts::heading(QStringLiteral("¿Qué días juega cada fase?"),
                                           QStringLiteral("phaseDaysHeading")));
    phases->addWidget(setup_parts::mutedLine(
        QStringLiteral("Por defecto cualquier día del torneo. Destildá días para fijar una fase "
                       "(ej.: grupos viernes y sábado, llaves el domingo)."),
        QStringLiteral("phaseDaysLine")));
    for (const SchedulingPhase &phase : phases_) {
      auto *title = new QHBoxLayout();
      auto *name = setup_parts::heading(phase.label, QStringLiteral("phaseLabel"));
      title->addWidget(name);
      // A count of 1 reads "1 partido"; 0 and 2 read "0 partidos" and "2 partidos".
      title->addWidget(
          setup_parts::mutedLine(QString::number(phase.matchCount) + QStringLiteral(" partido") +
                                     (phase.matchCount == 1 ? QString() : QStringLiteral("s")),
                                 QStringLiteral("phaseCountLabel")));
      title->addStretch(1);
      phases->addLayout(title);
      auto *chips = new QWidget();
      auto *flow = new FlowLayout(chips);
      QList<Chip *> dayChips;
      for (const QDate &day : days_) {
        auto *chip = new Chip(phaseDayText(day), Chip::Kind::filter);
        chip->setObjectName(QStringLiteral("phaseDayChip"));
        chip->setAccessibleName(phase.label + QLatin1Char(' ') + phaseDayText(day));
        chip->setProperty("phaseKey", phase.key);
        // Read back by refresh(), which compares it with the days chosen for the phase.
        chip->setProperty("day", day);
        // Whatever turns it (a click, a key, an assistive tool's toggle); the sheet's own redraw
        // sets it to what is chosen already and changes nothing.
        connect(chip, &Chip::toggled, this, [this, key = phase.key, day](bool on) {
          if (on != phaseDays_.value(key).contains(day)) {
            togglePhaseDay(key, day);
          }
        });
        flow->addWidget(chip);
        dayChips << chip;
      }
      phases->addWidget(chips);
      // Keeps the chips grouped by phase, so that refresh() looks up each phase's days once for
      // its whole row.
      phaseChips_ << QPair<QString, QList<Chip *>>(phase.key, dayChips);
    }
    column->addWidget(section);
  }
  column->addStretch(1);

  auto *buttons = new QHBoxLayout();
  MaterialButton *cancel =
      outlinedButton(QStringLiteral("Cancelar"), QStringLiteral("cancelButton"));
  generate_ = filledButton(QStringLiteral("Generar"), QStringLiteral("generateButton"));
  connect(cancel, &QPushButton::clicked, this, [onCancel] { onCancel(); });
  connect(generate_, &QPushButton::clicked, this, [this, onGenerate] {
    if (canGenerate()) {
      // The result is put together at the click, so it holds the members as they are then and not
      // as they were when the sheet opened.
      onGenerate(result());
    }
  });
  buttons->addWidget(cancel, 1);
  buttons->addWidget(generate_, 1);
  outer->addLayout(buttons);
  // Has to come last: it touches the chips, both refillable layouts and generate_, which must all
  // exist by now.
  refresh();
}

bool CriteriaPickerSheet::canGenerate() const {
  // The leading :: is needed: without it the name would find this member function, which takes no
  // arguments, and the call would not compile.
  return ::canGenerate(selected_, specificMode_, specificSlots_);
}

bool CriteriaPickerSheet::showsPhaseSection() const {
  return showsPhaseDays(int(phases_.size()), int(days_.size()));
}

void CriteriaPickerSheet::toggle(const QString &key) {
  selected_ = toggledCriterion(selected_, key);
  refresh();
}

// Replaces the whole selection, order included: criteria chosen before that are not in the
// shortcut are dropped, and the shortcut's own order becomes the priority.
void CriteriaPickerSheet::applyShortcut(const QStringList &criteria) {
  selected_ = criteria;
  refresh();
}

// As eventFilter() calls it, "to" is an insertion place counted while the moved row is still in
// the list: taking the first of three rows below the second gives from 0 and to 2, not 1.
void CriteriaPickerSheet::reorder(int from, int to) {
  selected_ = reorderedCriteria(selected_, from, to);
  refresh();
}

// Cancelling either step gives none and leaves the range as it was. The empty last handler means
// that a failed picker changes nothing and shows no message; the other pickers below work the same
// way.
void CriteriaPickerSheet::pickGlobalRange() {
  askThen(
      this, picking_, askRange(globalRange_),
      [this](const std::optional<TimeWindowRange> &range) {
        if (range) {
          globalRange_ = *range;
          refresh();
        }
      },
      [](const ActionFailure &) {});
}

void CriteriaPickerSheet::pickDayRange(int weekday) {
  // A day without a range of its own starts from the global one. Confirming stores an entry even
  // when the hours are equal to the default, and from then on the day no longer follows changes to
  // the global range.
  askThen(
      this, picking_, askRange(perDay_.value(weekday, globalRange_)),
      [this, weekday](const std::optional<TimeWindowRange> &range) {
        if (range) {
          perDay_.insert(weekday, *range);
          refresh();
        }
      },
      [](const ActionFailure &) {});
}

void CriteriaPickerSheet::addSpecificSlot() {
  // The new turn goes to the end of the list, which is kept in the order of adding; a turn equal
  // to an earlier one is added as well.
  askThen(
      this, picking_, askSlot(proposedSlot(specificSlots_, Clock::today())),
      [this](const std::optional<SpecificScheduleSlot> &slot) {
        if (slot) {
          specificSlots_ << *slot;
          refresh();
        }
      },
      [](const ActionFailure &) {});
}

void CriteriaPickerSheet::editSpecificSlot(int index) {
  if (index < 0 || index >= specificSlots_.size()) {
    return;
  }
  askThen(
      this, picking_, askSlot(specificSlots_.at(index)),
      [this, index](const std::optional<SpecificScheduleSlot> &slot) {
        // Checked again, since the list may have become shorter while the picker was open.
        if (slot && index < specificSlots_.size()) {
          specificSlots_[index] = *slot;
          refresh();
        }
      },
      [](const ActionFailure &) {});
}

void CriteriaPickerSheet::togglePhaseDay(const QString &phase, const QDate &day) {
  phaseDays_[phase] = toggledPhaseDay(phaseDays_.value(phase), day);
  refresh();
}

// Gathers the choices from the members. The ranges and the per-day switch go out in both modes,
// but specificSlots stays unset in range mode even if turns were added earlier; those stay in
// specificSlots_ and show again when the user switches back.
CriteriaPickerResult CriteriaPickerSheet::result() const {
  SchedulingTimeConstraint constraint;
  constraint.global = globalRange_;
  constraint.perDay = perDay_;
  constraint.usePerDay = perDayEnabled_;
  if (specificMode_) {
    constraint.specificSlots = specificSlots_;
  }
  return {selected_, constraint, restrictedPhaseDays(phases_, phaseDays_, int(days_.size()))};
}

// Brings the widgets in line with the members, and so has to run after each change to them. It
// replaces the priority rows and everything in the time section, so no pointer to one of those
// widgets may be kept across a call.
void CriteriaPickerSheet::refresh() {
  for (Chip *chip : criterionChips_) {
    // Comes first because a Qt button ignores setChecked() while it is not checkable.
    chip->setCheckable(true);
    chip->setChecked(selected_.contains(chip->property("criterionKey").toString()));
  }
  fillPriorityRows();
  fillTimeSection();
  for (const auto &[key, chips] : phaseChips_) {
    const QSet<QDate> chosen = phaseDays_.value(key);
    for (Chip *chip : chips) {
      chip->setCheckable(true);
      chip->setChecked(chosen.contains(chip->property("day").toDate()));
    }
  }
  generate_->setEnabled(canGenerate());
}

void CriteriaPickerSheet::fillPriorityRows() {
  clearLayout(priorityRows_);
  // The old rows are still waiting for their deletion. Once they are off this list, eventFilter()
  // no longer takes their events for a drag.
  rowWidgets_.clear();
  // With no criterion selected the heading and the drag hint go away together with the rows.
  priority_->setVisible(!selected_.isEmpty());
  for (qsizetype i = 0; i < selected_.size(); ++i) {
    const CriterionInfo info = criterionInfo(selected_.at(i));
    auto *row = new QFrame();
    row->setObjectName(QStringLiteral("priorityRow_") + info.key);
    row->setCursor(Qt::OpenHandCursor);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    // The badge shows the rank counted from 1, while rowWidgets_ and selected_ count from 0.
    auto *badge = new QLabel(QString::number(i + 1));
    badge->setObjectName(QStringLiteral("priorityBadge"));
    badge->setAlignment(Qt::AlignCenter);
    // A disc of its own side: a pill's padding leaves no room for the figure in a round badge.
    setStyleRole(badge, theme::StyleRole::avatar);
    line->addWidget(badge, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(
        plainLabel(info.label, QStringLiteral("priorityLabel"), theme::TextStyle::titleSmall));
    texts->addWidget(
        setup_parts::mutedLine(info.description, QStringLiteral("priorityDescription")));
    line->addLayout(texts, 1);
    line->addWidget(new IconLabel(QStringLiteral("drag_handle"), theme::sizes::icon,
                                  theme::color(theme::colors::hint)));
    row->installEventFilter(this);
    priorityRows_->addWidget(row);
    // Filled in the same order as selected_, so a row's index here is also its criterion's index
    // there; eventFilter() and reorder() depend on that.
    rowWidgets_ << row;
  }
}

// Turns a press and a release on a priority row into a move. The press notes the row in dragFrom_,
// and the release works out the drop place from the pointer's height and calls reorder(). The rows
// do not move during the drag; the new order shows once refresh() has rebuilt them.
bool CriteriaPickerSheet::eventFilter(QObject *object, QEvent *event) {
  const int index = int(rowWidgets_.indexOf(static_cast<QWidget *>(object)));
  // Not one of the current rows, for instance an old one still waiting for its deletion.
  if (index < 0) {
    return QWidget::eventFilter(object, event);
  }
  if (event->type() == QEvent::MouseButtonPress) {
    dragFrom_ = index;
    rowWidgets_.at(index)->setCursor(Qt::ClosedHandCursor);
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && dragFrom_ >= 0) {
    auto *release = static_cast<QMouseEvent *>(event);
    QWidget *row = rowWidgets_.at(index);
    // Qt sends the release to the widget that took the press, wherever the pointer is by then, so
    // the target has to be found from the position. It is mapped to priority_, the common parent,
    // to be comparable with the middles of all the rows.
    const int y = row->mapTo(priority_, release->position().toPoint()).y();
    // The drop lands before the first row whose middle lies below it.
    int to = 0;
    // With middles at 60, 100 and 140, a release at 110 has two rows above it and gives 2; one at
    // 30 gives 0, and one at 200 gives 3, the place after the last row.
    for (QWidget *other : rowWidgets_) {
      if (other->mapTo(priority_, other->rect().center()).y() < y) {
        ++to;
      }
    }
    // The drag is closed and the cursor restored before reorder(), because the refresh() in it
    // empties rowWidgets_ and schedules this row for deletion.
    const int from = dragFrom_;
    dragFrom_ = -1;
    row->setCursor(Qt::OpenHandCursor);
    // The places just before and just after the dragged row both leave it where it is: for row 1
    // these are 1 and 2, so only 0 or 3 and above move it.
    if (to != from && to != from + 1) {
      reorder(from, to);
    }
    return true;
  }
  return QWidget::eventFilter(object, event);
}

void CriteriaPickerSheet::fillTimeSection() {
  timeHint_->setText(
      specificMode_ ? QStringLiteral("Los partidos se ubican SOLO en los turnos que agregues acá.")
                    : QStringLiteral("Los partidos se ubican dentro de la franja horaria que "
                                     "definas."));
  // Both modes fill the same layout, so the widgets of the previous one have to go first.
  clearLayout(modeBox_);
  if (specificMode_) {
    fillSpecificMode(modeBox_);
  } else {
    fillRangeMode(modeBox_);
  }
}

// Shows the global range and the per-day switch, and with the switch on a line for each weekday.
// The global range then turns into the default for days without their own, which is why its
// caption changes.
void CriteriaPickerSheet::fillRangeMode(QVBoxLayout *box) {
  auto *global = new ValueTile(perDayEnabled_ ? QStringLiteral("Default (para días sin configurar)")
                                              : QStringLiteral("Para todos los días"),
                               QStringLiteral("schedule"));
  global->setObjectName(QStringLiteral("globalRangeTile"));
  global->setValue(rangeText(globalRange_));
  connect(global, &QPushButton::clicked, this, [this] { pickGlobalRange(); });
  box->addWidget(global);

  auto *perDay = new SwitchTile(
      QStringLiteral("Distinto por día de la semana"),
      QStringLiteral("Definí una franja distinta para cada día (ej. más temprano los sábados)"));
  perDay->setObjectName(QStringLiteral("perDaySwitch"));
  // Set before the signal is connected; otherwise showing the stored state could run the handler
  // and ask for another redraw each time.
  perDay->setChecked(perDayEnabled_);
  connect(perDay, &SwitchTile::toggled, this, [this](bool on) {
    perDayEnabled_ = on;
    // Queued because refresh() replaces this very switch, which is still in the middle of sending
    // its signal. With the sheet as context, the call is dropped if the sheet is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
  });
  box->addWidget(perDay);
  if (!perDayEnabled_) {
    return;
  }
  for (int weekday = 1; weekday <= 7; ++weekday) {
    auto *line = new QHBoxLayout();
    // Just the days with an entry have their own range. The others show the global one marked
    // "(default)" and store nothing, so they follow it when it changes.
    const bool own = perDay_.contains(weekday);
    auto *tile = new ValueTile(weekdayName(weekday),
                               own ? QStringLiteral("schedule") : QStringLiteral("edit"));
    tile->setObjectName(QStringLiteral("dayRangeTile_%1").arg(weekday));
    tile->setValue(own ? rangeText(perDay_.value(weekday))
                       : rangeText(globalRange_) + QStringLiteral(" (default)"));
    tile->setProperty("ownRange", own);
    connect(tile, &QPushButton::clicked, this, [this, weekday] { pickDayRange(weekday); });
    line->addWidget(tile, 1);
    if (own) {
      auto *reset = new QToolButton();
      reset->setObjectName(QStringLiteral("useDefaultButton_%1").arg(weekday));
      reset->setIcon(materialIcon(QStringLiteral("close")));
      reset->setToolTip(QStringLiteral("Usar default"));
      reset->setAccessibleName(QStringLiteral("Usar default"));
      // Removing the entry, instead of writing the global hours into it, is what makes the day
      // follow the default again. The redraw is queued because it takes this button away too.
      connect(reset, &QToolButton::clicked, this, [this, weekday] {
        perDay_.remove(weekday);
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
      });
      line->addWidget(reset);
    }
    box->addLayout(line);
  }
}

// Shows one line per turn, each with an edit tile and a remove button. Their handlers hold the
// turn's index and not the turn itself, so the lines must be rebuilt whenever the list changes.
void CriteriaPickerSheet::fillSpecificMode(QVBoxLayout *box) {
  for (qsizetype i = 0; i < specificSlots_.size(); ++i) {
    const SpecificScheduleSlot &slot = specificSlots_.at(i);
    auto *line = new QHBoxLayout();
    auto *tile = new ValueTile(slotDateText(slot.date), QStringLiteral("calendar_today"));
    tile->setObjectName(QStringLiteral("specificSlotRow"));
    tile->setValue(spanish().toString(slot.time, QLocale::ShortFormat));
    connect(tile, &QPushButton::clicked, this, [this, i] { editSpecificSlot(int(i)); });
    line->addWidget(tile, 1);
    auto *remove = new QToolButton();
    remove->setObjectName(QStringLiteral("removeSlotButton"));
    remove->setIcon(materialIcon(QStringLiteral("delete")));
    remove->setAccessibleName(QStringLiteral("Quitar turno"));
    connect(remove, &QToolButton::clicked, this, [this, i] {
      // The lines are redrawn a little later, so the index may already be past the end: with two
      // turns, a second quick click on the last one finds index 1 in a list of one and removes
      // nothing.
      if (i < specificSlots_.size()) {
        specificSlots_.removeAt(i);
      }
      QMetaObject::invokeMethod(
          this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    line->addWidget(remove);
    box->addLayout(line);
  }
  // The notice stands in for the missing lines, and the button to add a turn follows in either
  // case.
  if (specificSlots_.isEmpty()) {
    box->addWidget(noticeBox(QStringLiteral("info"),
                             QStringLiteral("Agregá al menos un turno para poder generar."),
                             QStringLiteral("noSlotNotice")));
  }
  MaterialButton *add =
      textButton(QStringLiteral("Agregar turno"), QStringLiteral("addSlotButton"));
  add->setIconName(QStringLiteral("add"));
  connect(add, &QPushButton::clicked, this, [this] { addSpecificSlot(); });
  box->addWidget(add);
}

// Opens the sheet and returns the choices, or none when it was closed without generating. The
// input is taken by value because the coroutine goes on after the caller's own arguments may be
// gone.
QCoro::Task<std::optional<CriteriaPickerResult>>
showCriteriaPickerSheet(QWidget *anchor, CriteriaPickerInput input) {
  // Shared between this coroutine and the generate callback, so that the result written in the
  // sheet is still there after the sheet has closed.
  auto chosen = std::make_shared<std::optional<CriteriaPickerResult>>();
  const std::function<void(BottomSheet &)> build = [input, chosen](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("criteriaPickerBottomSheet"));
    // Its content lives in the sheet and calls only while it is there.
    BottomSheet *owner = &sheet;
    auto *content = new CriteriaPickerSheet(
        input,
        [owner, chosen](const CriteriaPickerResult &result) {
          *chosen = result;
          // Called after the result is stored, since closing the sheet lets the coroutine below go
          // on and read it.
          owner->finish(true);
        },
        [owner] { owner->dismiss(); });
    sheet.contentLayout()->addWidget(content);
  };
  QCoro::Task<QVariant> shown = showBottomSheet(anchor, build);
  const QVariant closed = co_await std::move(shown);
  // An invalid QVariant also reads as false, so closing without any answer counts as a cancel.
  if (!closed.toBool()) {
    co_return std::nullopt;
  }
  co_return *chosen;
}

// The sheet that sets up "Autogenerar", as a person uses it: the shortcuts, the priority order
// by dragging, when "Generar" may be pressed and which phases are asked their days.
#include "screens/tournaments/agenda/criteria_picker_sheet.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/chip.h"
#include "widgets/material_button.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"
#include "widgets/value_tile.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>

#include <memory>

namespace {

// The 14th of June 2030 is a Friday, so the default three days are Friday, Saturday and Sunday, 14
// to 16 June.
const QDate friday(2030, 6, 14);

QList<QDate> daysFrom(const QDate &first, int count) {
  QList<QDate> days;
  for (int i = 0; i < count; ++i) {
    days << first.addDays(i);
  }
  return days;
}

// mid stops at the end of the list: 1 gives the group phase alone, 2 adds the final, 3 adds the
// semifinal, and a higher count still gives three.
QList<SchedulingPhase> phases(int count) {
  const QList<SchedulingPhase> all{
      {QStringLiteral("grupos:f1"), QStringLiteral("Fecha 1"), 4},
      {QStringLiteral("po:Final"), QStringLiteral("Final"), 1},
      {QStringLiteral("po:Semifinal"), QStringLiteral("Semifinal"), 2}};
  return all.mid(0, count);
}

// Three days and two phases are enough for the sheet to ask the phase days, so the tests of the
// day chips use the defaults as they stand. A test that starts from earlier choices changes its
// own copy before open().
CriteriaPickerInput agendaInitial(int days = 3, int phaseCount = 2) {
  return CriteriaPickerInput{.days = daysFrom(friday, days),
                             .franjaSummaries = {},
                             .franjaNotice = std::nullopt,
                             .initialCriteria = {QStringLiteral("compact_time")},
                             .initialPhaseDays = {},
                             .initialTimeConstraint = {},
                             .phases = phases(phaseCount)};
}

} // namespace

// Each test builds a sheet with open(), drives it through real mouse events and then looks in one
// of two places: the live state of the sheet (selected(), phaseDays(), its child widgets) or what
// its callbacks left in result_ and cancelled_. Children are found by object name, so renaming one
// in the sheet breaks the lookups here.
class TestCriteriaPickerSheet : public QObject {
  Q_OBJECT

  std::unique_ptr<CriteriaPickerSheet> sheet_;
  // Filled only by the sheet's accept callback. Empty after generate() therefore means that the
  // press was refused.
  std::optional<CriteriaPickerResult> result_;
  bool cancelled_ = false;

  // Safe to call twice in one test: both outcomes are cleared first, and the assignment destroys
  // the earlier sheet once the new one is built. Pointers to the earlier sheet or to its children
  // dangle from then on, so they must be looked up again.
  CriteriaPickerSheet *open(const CriteriaPickerInput &input) {
    result_.reset();
    cancelled_ = false;
    sheet_ = std::make_unique<CriteriaPickerSheet>(
        input, [this](const CriteriaPickerResult &result) { result_ = result; },
        [this] { cancelled_ = true; });
    sheet_->resize(600, 1400);
    // A child of a hidden window is never visible to isVisible(), which priorityRows() and several
    // tests depend on.
    sheet_->show();
    return sheet_.get();
  }

  // The press may leave events queued, such as layout requests. Running them here lets the caller
  // check the sheet on the next line. The widget must not be null, as its rect is read first.
  void click(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QApplication::processEvents();
  }

  Chip *criterionChip(const QString &key) {
    return sheet_->findChild<Chip *>(QStringLiteral("criterionChip_") + key);
  }

  // The shortcuts share one object name, so only the accessible name tells them apart. An unknown
  // name gives nullptr, which click() does not accept.
  Chip *shortcut(const QString &name) {
    for (Chip *chip : sheet_->findChildren<Chip *>(QStringLiteral("shortcutChip"))) {
      if (chip->accessibleName() == name) {
        return chip;
      }
    }
    return nullptr;
  }

  // Visible rows only: those of an earlier order wait to be deleted.
  QList<QWidget *> priorityRows() {
    QList<QWidget *> rows;
    // Each row carries its criterion in its object name, so a search by exact name cannot collect
    // them; the common prefix does.
    for (QWidget *row : sheet_->findChildren<QWidget *>()) {
      if (row->objectName().startsWith(u"priorityRow_") && row->isVisible()) {
        rows << row;
      }
    }
    // findChildren follows the object tree, which need not match the screen. Sorting by global y
    // makes the first entry the top row, that is, the highest priority.
    std::sort(rows.begin(), rows.end(), [](QWidget *a, QWidget *b) {
      return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    return rows;
  }

  // The day chips of all phases share one object name, and the phaseKey property says whose they
  // are. The tests index the result by day: 0 is Friday the 14th, 2 is Sunday the 16th. An unknown
  // key gives an empty list.
  QList<Chip *> phaseChips(const QString &key) {
    QList<Chip *> chips;
    for (Chip *chip : sheet_->findChildren<Chip *>(QStringLiteral("phaseDayChip"))) {
      if (chip->property("phaseKey").toString() == key) {
        chips << chip;
      }
    }
    return chips;
  }

  // The click is sent whether or not the button is enabled, which is how a refused press can be
  // tested.
  void generate() { click(sheet_->generateButton()); }

private slots:
  // Runs after every test and data row, also when a failed check has returned early, so no sheet
  // reaches the next one.
  void cleanup() { sheet_.reset(); }

  void opensWithTheAgendasFirstChoices() {
    open(agendaInitial());
    QCOMPARE(sheet_->selected(), QStringList{"compact_time"});
    QVERIFY(criterionChip(QStringLiteral("compact_time"))->isChecked());
    QVERIFY(!criterionChip(QStringLiteral("spread_time"))->isChecked());
    FIND_CHILD(ValueTile, global, sheet_.get(), "globalRangeTile");
    QCOMPARE(global->accessibleName(), QStringLiteral("Para todos los días"));
    QCOMPARE(global->value(), QStringLiteral("00:00 – 23:59"));
    FIND_CHILD(SwitchTile, perDay, sheet_.get(), "perDaySwitch");
    QVERIFY(!perDay->isChecked());
    // The same two phases that agendaInitial() put in the sheet. With no earlier restriction a
    // phase starts with its three days checked, not with none.
    for (const SchedulingPhase &phase : phases(2)) {
      const QList<Chip *> chips = phaseChips(phase.key);
      QCOMPARE(chips.size(), 3);
      QVERIFY(std::all_of(chips.begin(), chips.end(), [](Chip *c) { return c->isChecked(); }));
    }
    QVERIFY(sheet_->generateButton()->isEnabled());
  }

  // Selecting by hand appends, so the list is also the priority order. The shortcut must change
  // both: spread_time goes out, and compact_time falls from first to second.
  void aShortcutReplacesTheSelection() {
    open(agendaInitial());
    click(criterionChip(QStringLiteral("player_availability")));
    click(criterionChip(QStringLiteral("spread_time")));
    QCOMPARE(sheet_->selected(),
             (QStringList{"compact_time", "player_availability", "spread_time"}));
    click(shortcut(QStringLiteral("Prioriza disponibilidad")));
    QCOMPARE(sheet_->selected(), (QStringList{"player_availability", "compact_time"}));
    QVERIFY(!criterionChip(QStringLiteral("spread_time"))->isChecked());
    generate();
    QVERIFY(result_);
    QCOMPARE(result_->criteria, (QStringList{"player_availability", "compact_time"}));
  }

  void deselectingEveryCriterionHidesTheOrderAndDisablesGenerar() {
    open(agendaInitial());
    FIND_CHILD(QWidget, priority, sheet_.get(), "prioritySection");
    QVERIFY(priority->isVisible());
    click(criterionChip(QStringLiteral("compact_time")));
    QVERIFY(sheet_->selected().isEmpty());
    QVERIFY(!priority->isVisible());
    QVERIFY(!sheet_->generateButton()->isEnabled());
    // The button is disabled here, so this press must leave result_ empty.
    generate();
    QVERIFY(!result_);
    // The order is rebuilt from the clicks alone: compact_time was first when the sheet opened,
    // but it is chosen second now and stays second.
    click(criterionChip(QStringLiteral("peak_avoid")));
    click(criterionChip(QStringLiteral("compact_time")));
    QCOMPARE(sheet_->selected(), (QStringList{"peak_avoid", "compact_time"}));
    QVERIFY(priority->isVisible());
    QVERIFY(sheet_->generateButton()->isEnabled());
  }

  // Dragging the first of three below the third puts it last.
  void draggingReorders() {
    open(agendaInitial());
    click(criterionChip(QStringLiteral("spread_time")));
    click(criterionChip(QStringLiteral("peak_avoid")));
    QList<QWidget *> rows = priorityRows();
    QCOMPARE(rows.size(), 3);
    QWidget *first = rows.first();
    // Press and release are both sent to the dragged row, so the drop point has to be in its
    // coordinates. The point is taken on the last pixel line of the third row, then mapped through
    // global coordinates into the first.
    const QPoint below =
        first->mapFromGlobal(rows.last()->mapToGlobal(QPoint(10, rows.last()->height() - 1)));
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseRelease(first, Qt::LeftButton, {}, below);
    QApplication::processEvents();
    QCOMPARE(sheet_->selected(), (QStringList{"spread_time", "peak_avoid", "compact_time"}));
    // Read again because a reorder makes new rows, and the old pointers may belong to rows that
    // wait to be deleted.
    rows = priorityRows();
    QCOMPARE(rows.first()->objectName(), QStringLiteral("priorityRow_spread_time"));
    // Dropped on its own place, nothing moves.
    QTest::mousePress(rows.at(1), Qt::LeftButton, {}, QPoint(10, 5));
    // One pixel below the press, from y 5 to y 6, so the release is still inside the same row.
    QTest::mouseRelease(rows.at(1), Qt::LeftButton, {}, QPoint(10, 6));
    QApplication::processEvents();
    QCOMPARE(sheet_->selected(), (QStringList{"spread_time", "peak_avoid", "compact_time"}));
  }

  // In specific mode "Generar" waits for a turn; the turns stay when going back to ranges, but
  // are not sent.
  void specificModeNeedsATurn() {
    CriteriaPickerInput input = agendaInitial();
    open(input);
    FIND_CHILD(SegmentedButton, mode, sheet_.get(), "slotModeButton");
    // Segment 1 is the mode of specific turns and segment 0 the one of ranges. No turn has been
    // chosen yet, so switching alone disables the button.
    click(mode->segment(1));
    QVERIFY(!sheet_->generateButton()->isEnabled());
    QTRY_VERIFY(sheet_->findChild<QWidget *>(QStringLiteral("noSlotNotice")));
    click(mode->segment(0));
    QVERIFY(sheet_->generateButton()->isEnabled());

    // A turn among the initial choices is enough for the sheet to open in specific mode, with
    // nothing else to select it.
    input.initialTimeConstraint.specificSlots = QList<SpecificScheduleSlot>{{friday, QTime(19, 0)}};
    open(input);
    FIND_CHILD(SegmentedButton, reopened, sheet_.get(), "slotModeButton");
    QCOMPARE(reopened->currentIndex(), 1);
    QVERIFY(sheet_->generateButton()->isEnabled());
    click(reopened->segment(0));
    generate();
    QVERIFY(result_);
    // The field itself must be unset; a list without turns would not pass.
    QVERIFY(!result_->timeConstraint.specificSlots);
  }

  // The weekday ranges outlive the switch; with it off they travel without applying.
  void perDayRangesSurviveTheSwitch() {
    CriteriaPickerInput input = agendaInitial();
    // Weekdays are numbered as in Qt, from Monday as 1, so 6 is Saturday. Monday gets no range of
    // its own and has to show the general one, marked as default.
    input.initialTimeConstraint.perDay.insert(6, {QTime(9, 0), QTime(13, 0)});
    input.initialTimeConstraint.usePerDay = true;
    open(input);
    QTRY_VERIFY(sheet_->findChild<ValueTile *>(QStringLiteral("dayRangeTile_6")));
    FIND_CHILD(ValueTile, saturday, sheet_.get(), "dayRangeTile_6");
    QCOMPARE(saturday->value(), QStringLiteral("09:00 – 13:00"));
    FIND_CHILD(ValueTile, monday, sheet_.get(), "dayRangeTile_1");
    QCOMPARE(monday->value(), QStringLiteral("00:00 – 23:59 (default)"));
    FIND_CHILD(SwitchTile, perDay, sheet_.get(), "perDaySwitch");
    perDay->setChecked(false);
    // Either outcome is accepted, a tile that is gone or one that is only hidden. The lookup is
    // repeated on each try, so a deleted tile is never touched.
    QTRY_VERIFY([this] {
      auto *tile = sheet_->findChild<ValueTile *>(QStringLiteral("dayRangeTile_6"));
      return !tile || !tile->isVisible();
    }());
    generate();
    QVERIFY(result_);
    QVERIFY(!result_->timeConstraint.usePerDay);
    QCOMPARE(result_->timeConstraint.perDay.value(6), (TimeWindowRange{QTime(9, 0), QTime(13, 0)}));
  }

  // The rows stand on both sides of each limit: the section appears with 2 to 10 days and at least
  // two phases, and 1 day, 11 days or a single phase leave it out.
  void phaseDaysAreAskedOnlyOfAFewDaysAndSeveralPhases_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("phaseCount");
    QTest::addColumn<bool>("shown");
    QTest::newRow("one day") << 1 << 2 << false;
    QTest::newRow("two days") << 2 << 2 << true;
    QTest::newRow("ten days") << 10 << 3 << true;
    QTest::newRow("eleven days") << 11 << 2 << false;
    QTest::newRow("a single phase") << 3 << 1 << false;
  }
  void phaseDaysAreAskedOnlyOfAFewDaysAndSeveralPhases() {
    QFETCH(int, days);
    QFETCH(int, phaseCount);
    QFETCH(bool, shown);
    CriteriaPickerInput input = agendaInitial(days, phaseCount);
    // A restriction from an earlier run is not sent when the section is not asked.
    input.initialPhaseDays.insert(QStringLiteral("grupos:f1"), {friday});
    open(input);
    QCOMPARE(sheet_->showsPhaseSection(), shown);
    QCOMPARE(sheet_->findChild<QWidget *>(QStringLiteral("phaseDaysSection")) != nullptr, shown);
    generate();
    QVERIFY(result_);
    // In both rows that show the section, Friday is fewer than all the days, 1 of 2 and 1 of 10,
    // so it is a real restriction and is sent.
    QCOMPARE(result_->phaseDays.contains(QStringLiteral("grupos:f1")), shown && days > 1);
  }

  void aPhaseKeepsAtLeastOneDay() {
    CriteriaPickerInput input = agendaInitial();
    // From the last run: one day outside the agenda (dropped) and the first one.
    input.initialPhaseDays.insert(QStringLiteral("po:Final"), {friday.addDays(-7)});
    open(input);
    // The day given is 7 June, outside 14 to 16 June. Once it is dropped nothing is left, and the
    // phase falls back to all three days instead of none.
    QCOMPARE(sheet_->phaseDays().value(QStringLiteral("po:Final")).size(), 3);
    QList<Chip *> groups = phaseChips(QStringLiteral("grupos:f1"));
    click(groups.at(2));
    generate();
    QVERIFY(result_);
    // Two of three days: sent; all three: no entry.
    QCOMPARE(result_->phaseDays.value(QStringLiteral("grupos:f1")),
             (QSet<QDate>{friday, friday.addDays(1)}));
    QVERIFY(!result_->phaseDays.contains(QStringLiteral("po:Final")));
    // Sunday is already off. Saturday goes too, and then the click on Friday, the last one left,
    // must be refused both in the sheet's state and on the chip.
    click(groups.at(1));
    click(groups.at(0));
    QCOMPARE(sheet_->phaseDays().value(QStringLiteral("grupos:f1")), QSet<QDate>{friday});
    QVERIFY(groups.at(0)->isChecked());
  }

  // An assistive tool toggles a day as a click does: the restriction is what it shows.
  void aDayToggledByAnAssistiveToolIsApplied() {
    open(agendaInitial());
    QList<Chip *> groups = phaseChips(QStringLiteral("grupos:f1"));
    QVERIFY(groups.at(2)->isChecked());
    QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(groups.at(2));
    QVERIFY(chip && chip->actionInterface());
    // The action changes the chip without any mouse event, so a sheet that listened only to clicks
    // would still send all three days. The interface belongs to Qt's cache and must not be deleted
    // here.
    chip->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!groups.at(2)->isChecked());
    generate();
    QVERIFY(result_);
    QCOMPARE(result_->phaseDays.value(QStringLiteral("grupos:f1")),
             (QSet<QDate>{friday, friday.addDays(1)}));
  }

  void cancelGivesNothing() {
    open(agendaInitial());
    FIND_CHILD(MaterialButton, cancel, sheet_.get(), "cancelButton");
    click(cancel);
    // Cancelling has a callback of its own. Checking both members shows that it ran and that no
    // criteria were sent along with it.
    QVERIFY(cancelled_);
    QVERIFY(!result_);
  }
};

QTEST_MAIN(TestCriteriaPickerSheet)
#include "test_criteria_picker_sheet.moc"

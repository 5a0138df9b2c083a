// The kit's time row and court-scope field as real widgets: what the program sets is shown and
// never reported, what the person picks is both.
#include "core/theme/app_theme.h"
#include "support/test_waits.h"
#include "widgets/court_drop_down.h"
#include "widgets/court_scope_field.h"
#include "widgets/modal_overlay.h"
#include "widgets/picker_row.h"
#include "widgets/switch_tile.h"
#include "widgets/time_chip.h"
#include "widgets/time_row.h"
#include "widgets/value_drop_down.h"
#include "widgets/value_tile.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <optional>

// QTest::addColumn and QFETCH pass their values by meta-type, so both column types are declared
// here, ahead of the class whose data tables use them.
Q_DECLARE_METATYPE(TimeRow::Look)
Q_DECLARE_METATYPE(std::optional<QTime>)

namespace {

// Owns what a test shows. Widgets added to the layout become children of `widget` and are deleted
// with it, so the tests create rows with new and do not delete them. `widget` has to stay declared
// before `layout`, whose initializer takes its address.
struct Window {
  QWidget widget;
  QVBoxLayout *layout = new QVBoxLayout(&widget);

  // Waits until the window is active, not merely visible, and gives false on a timeout, so callers
  // wrap it in QVERIFY.
  bool show() {
    widget.resize(480, 360);
    widget.show();
    widget.activateWindow();
    return QTest::qWaitForWindowActive(&widget);
  }
};

// Takes the last entry of the list as the top one. Null means that no overlay is open, which the
// wait conditions below rely on.
ModalOverlay *topOverlay(const QWidget *window) {
  const QList<ModalOverlay *> open = ModalOverlay::openOverlays(window);
  return open.isEmpty() ? nullptr : open.last();
}

// Opens the row's picker with a click and answers it: the time accepted, or cancelled. `opened`
// is the time the picker opened on.
bool answerPicker(QWidget *window, TimeRow *row, const std::optional<QTime> &answer,
                  QTime &opened) {
  QTest::mouseClick(row->face(), Qt::LeftButton);
  // The time edit is part of the condition, so an overlay that does not hold the picker's edit is
  // not mistaken for an opened picker.
  if (!waitUntil([&] {
        ModalOverlay *overlay = topOverlay(window);
        return overlay && overlay->findChild<QTimeEdit *>(QStringLiteral("timePickerEdit"));
      })) {
    return false;
  }
  ModalOverlay *overlay = topOverlay(window);
  auto *edit = overlay->findChild<QTimeEdit *>(QStringLiteral("timePickerEdit"));
  const QString name = answer ? QStringLiteral("acceptButton") : QStringLiteral("cancelButton");
  auto *button = overlay->findChild<QPushButton *>(name);
  if (!button) {
    return false;
  }
  // Read before setTime below; afterwards it would hold the answer, and the caller could no longer
  // tell which time the picker had opened on.
  opened = edit->time();
  if (answer) {
    edit->setTime(*answer);
  }
  QTest::mouseClick(button, Qt::LeftButton);
  // Only the pointer is compared here. The overlay may already be deleted after the click, so
  // nothing may be called on it.
  return waitUntil([&] { return topOverlay(window) != overlay; });
}

// What the face of each look shows as the time.
QString shownTime(TimeRow *row, TimeRow::Look look) {
  // A lookup that finds nothing returns this text, which cannot equal a time, so the caller's
  // QCOMPARE fails with a readable value instead of a null pointer being used.
  const QString missing = QStringLiteral("(no time on the face)");
  switch (look) {
  case TimeRow::Look::row: {
    // The label's name is built from the face's own: for a face named closingButton it is
    // closingButtonValue. Renaming either side alone breaks the lookup.
    auto *value = row->findChild<QLabel *>(row->face()->objectName() + QStringLiteral("Value"));
    return value ? value->text() : missing;
  }
  case TimeRow::Look::tile: {
    auto *tile = qobject_cast<ValueTile *>(row->face());
    return tile ? tile->value() : missing;
  }
  // The chip is read after the switch, which therefore needs no default label, and a compiler that
  // warns about unhandled enumerators can point at a look added later.
  case TimeRow::Look::chip:
    break;
  }
  auto *chipText = row->face()->findChild<QLabel *>(QStringLiteral("timeChipText"));
  return chipText ? chipText->text() : missing;
}

CourtOut court(const QString &id, const QString &name) {
  CourtOut made;
  made.id = id;
  made.name = name;
  return made;
}

} // namespace

class TestTimeRow : public QObject {
  Q_OBJECT

private slots:
  // Runs once, before the first test, so the theme is in place when the widgets are built.
  void initTestCase() { applyAppTheme(*qApp); }

  void showsAndReportsOnlyWhatThePersonPicks_data() {
    // `shown` and `reported` are separate columns because a time can change on the face without
    // being reported, and can be reported without changing on the face.
    QTest::addColumn<TimeRow::Look>("look");
    QTest::addColumn<QTime>("setByProgram");
    QTest::addColumn<bool>("personPicks");
    // Nothing: the person cancels the picker.
    QTest::addColumn<std::optional<QTime>>("picked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<QTime>>("reported");

    const auto at = [](int hour, int minute) { return QTime(hour, minute); };
    const auto pick = [](const QTime &time) { return std::optional<QTime>(time); };
    // With personPicks false no picker is opened. The empty `picked` still matters, as the final
    // check falls back from it to the time set by the program.
    QTest::newRow("set by the program, row") << TimeRow::Look::row << at(8, 0) << false
                                             << std::optional<QTime>() << "08:00" << QList<QTime>{};
    QTest::newRow("set by the program, chip")
        << TimeRow::Look::chip << at(0, 0) << false << std::optional<QTime>() << "00:00"
        << QList<QTime>{};
    QTest::newRow("picked, row") << TimeRow::Look::row << at(8, 0) << true << pick(at(21, 30))
                                 << "21:30" << QList<QTime>{at(21, 30)};
    QTest::newRow("picked, tile") << TimeRow::Look::tile << at(8, 0) << true << pick(at(9, 15))
                                  << "09:15" << QList<QTime>{at(9, 15)};
    QTest::newRow("picked, chip") << TimeRow::Look::chip << at(8, 30) << true << pick(at(7, 0))
                                  << "07:00" << QList<QTime>{at(7, 0)};
    // 23:00 is set and 23:00 is accepted: the face stays the same, yet one edit is expected.
    // Accepting counts, not the difference.
    QTest::newRow("the same time picked again is still an edit")
        << TimeRow::Look::tile << at(23, 0) << true << pick(at(23, 0)) << "23:00"
        << QList<QTime>{at(23, 0)};
    // 00:00 is a valid QTime, different from a null one and from an empty optional, so it has to
    // be reported like any other time.
    QTest::newRow("midnight picked, as a closing")
        << TimeRow::Look::row << at(23, 0) << true << pick(at(0, 0)) << "00:00"
        << QList<QTime>{at(0, 0)};
    QTest::newRow("the day's last minute")
        << TimeRow::Look::chip << at(0, 0) << true << pick(at(23, 59)) << "23:59"
        << QList<QTime>{at(23, 59)};
    // Also starts from midnight: the cancelled picker must leave 00:00 on the face and report
    // nothing.
    QTest::newRow("cancelled keeps the time")
        << TimeRow::Look::tile << at(0, 0) << true << std::optional<QTime>() << "00:00"
        << QList<QTime>{};
  }

  void showsAndReportsOnlyWhatThePersonPicks() {
    QFETCH(TimeRow::Look, look);
    QFETCH(QTime, setByProgram);
    QFETCH(bool, personPicks);
    QFETCH(std::optional<QTime>, picked);
    QFETCH(QString, shown);
    QFETCH(QList<QTime>, reported);

    Window w;
    QList<QTime> edits;
    // With an empty canPick and no picking flag nothing holds the picker back, so a click is
    // expected to open it in each look.
    auto *row = new TimeRow(TimeRow::Spec{.title = QStringLiteral("Cierre"),
                                          .objectName = QStringLiteral("closingButton"),
                                          .look = look,
                                          .onEdited = [&](const QTime &time) { edits << time; },
                                          .canPick = {},
                                          .picking = nullptr,
                                          .onPickFailed = {}});
    w.layout->addWidget(row);
    QVERIFY(w.show());
    // Set twice, as a screen does on each render: never heard as an edit.
    row->setTime(QTime(12, 0));
    row->setTime(setByProgram);
    // The starting time is compared through timeRowText. The literal in `shown`, checked further
    // down, is what pins the format, such as the leading zero in 08:00.
    QCOMPARE(shownTime(row, look), timeRowText(setByProgram));
    QVERIFY(edits.isEmpty());

    if (personPicks) {
      QTime opened;
      QVERIFY(answerPicker(&w.widget, row, picked, opened));
      // The picker opens on what is shown.
      QCOMPARE(opened, setByProgram);
    }
    QCOMPARE(shownTime(row, look), shown);
    QCOMPARE(row->text(), shown);
    QCOMPARE(edits, reported);
    // Covers all cases in one line: an accepted time wins, while a cancelled picker or no picker
    // at all leaves the time set by the program.
    QCOMPARE(row->time(), picked.value_or(setByProgram));
    // The face carries the row's name, so screens and their tests find it by it.
    QCOMPARE(w.widget.findChild<QPushButton *>(QStringLiteral("closingButton")), row->face());
  }

  void opensNothingWhenTheScreenSaysNo_data() {
    // Each row leaves a single reason to refuse: first canPick says no while the flag is free,
    // then canPick says yes while the flag is busy.
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("otherPickerOpen");
    QTest::newRow("a save under way") << false << false;
    QTest::newRow("another picker of the screen open") << true << true;
  }

  void opensNothingWhenTheScreenSaysNo() {
    QFETCH(bool, allowed);
    QFETCH(bool, otherPickerOpen);
    Window w;
    // Both rows get the address of this one flag; that is how an open picker of one can hold back
    // the other.
    ActionBusy picking;
    auto *row = new TimeRow(TimeRow::Spec{.title = QStringLiteral("Desde"),
                                          .objectName = QStringLiteral("fromTimeTile"),
                                          .look = TimeRow::Look::tile,
                                          .onEdited = {},
                                          .canPick = [allowed] { return allowed; },
                                          .picking = &picking,
                                          .onPickFailed = {}});
    row->setTime(QTime(8, 0));
    w.layout->addWidget(row);
    QVERIFY(w.show());
    if (otherPickerOpen) {
      // A picker started with the same flag and answered only at the end.
      auto *held = new TimeRow(TimeRow::Spec{.title = QStringLiteral("Hasta"),
                                             .objectName = QStringLiteral("toTimeTile"),
                                             .look = TimeRow::Look::tile,
                                             .onEdited = {},
                                             .canPick = {},
                                             .picking = &picking,
                                             .onPickFailed = {}});
      w.layout->addWidget(held);
      // A widget added to a window already on screen is shown by a later event, so the click has
      // to wait for it.
      QTRY_VERIFY(held->face()->isVisible());
      QTest::mouseClick(held->face(), Qt::LeftButton);
      QTRY_VERIFY(topOverlay(&w.widget));
      // Makes sure the held picker has really taken the flag; without it the refusal below would
      // have no cause to test.
      QVERIFY(picking.isBusy());
    }
    // Counted after the other picker has opened, so its overlay is in both numbers and only a
    // further one fails the comparison. Emitting clicked directly reaches the row even where an
    // open overlay would take a mouse click.
    const int openBefore = int(ModalOverlay::openOverlays(&w.widget).size());
    // The click is answered at once, before any wait: nothing more opened.
    emit row->face()->clicked();
    QCOMPARE(int(ModalOverlay::openOverlays(&w.widget).size()), openBefore);
    QCOMPARE(row->text(), QStringLiteral("08:00"));
  }

  // `changes` ends at 3: the switch turned off, a court picked, the switch turned on again.
  // Loading courts and moving the list by program add nothing.
  void courtScopeOffersTheCourtsOnlyForOneCourt() {
    Window w;
    int changes = 0;
    auto *scope = new CourtScopeField(0);
    QObject::connect(scope, &CourtScopeField::scopeChanged, [&] { ++changes; });
    w.layout->addWidget(scope);
    QVERIFY(w.show());
    SwitchTile *every = w.widget.findChild<SwitchTile *>(QStringLiteral("allCourtsSwitch"));
    QVERIFY(every);
    CourtDropDown *courts = scope->courtDropDown();

    // Every court at first, and while there are no courts there is nothing to choose from.
    scope->setCourts({});
    QVERIFY(scope->everyCourt());
    QCOMPARE(scope->courtId(), std::nullopt);
    QTest::mouseClick(every, Qt::LeftButton);
    QTRY_VERIFY(!scope->everyCourt());
    QCOMPARE(changes, 1);
    QVERIFY(!courts->isVisible());
    // The same empty answer as for every court above, here meaning one court not yet chosen.
    // everyCourt() is needed to tell the two apart.
    QCOMPARE(scope->courtId(), std::nullopt);

    const QList<CourtOut> list{court(QStringLiteral("c-1"), QStringLiteral("Cancha 1")),
                               court(QStringLiteral("c-2"), QStringLiteral("Cancha 2"))};
    scope->setCourts(list);
    QTRY_VERIFY(courts->isVisible());
    // A court is the person's choice, none is taken for them.
    QCOMPARE(scope->courtId(), std::nullopt);
    QComboBox *box = courts->dropDown()->comboBox();
    // Looked up by court id, so the test does not depend on the position of the entry in the list.
    const int second = box->findData(QStringLiteral("c-2"));
    // setCurrentIndex does not emit activated, which QComboBox keeps for the user's choice, so the
    // count must still be 1 after it.
    box->setCurrentIndex(second);
    QCOMPARE(changes, 1);
    // As the person picks it from the list.
    emit box->activated(second);
    QCOMPARE(scope->courtId(), QStringLiteral("c-2"));
    QCOMPARE(changes, 2);

    // The list loading again keeps the choice; the program's list is not a change.
    scope->setCourts(list);
    QCOMPARE(scope->courtId(), QStringLiteral("c-2"));
    QCOMPARE(changes, 2);

    // Back to every court: the drop-down goes, and the chosen court is not what holds.
    QTest::mouseClick(every, Qt::LeftButton);
    QTRY_VERIFY(!courts->isVisible());
    QVERIFY(scope->everyCourt());
    QCOMPARE(scope->courtId(), std::nullopt);
    QCOMPARE(changes, 3);
  }
};

// Widgets need a QApplication, which QTEST_MAIN creates. The moc output is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTimeRow)
#include "test_time_row.moc"

/*
 * Checks small interface helpers one at a time: the double click guard, the keyed list, the load
 * sequencer, the debouncer, the pinned clock and the fill-once filter. The guard is installed once
 * for the whole run, while the other helpers are made fresh in each test. The click tests need a
 * window that is really exposed, and `doubleClickAcross` takes a step to run between the two
 * clicks, where they wait for the first one to take effect. The list tests turn short
 * comma-separated specs into rows and compare the keys with the widgets found in the layout.
 */
#include "core/platform/clock.h"
#include "core/state/async_value.h"
#include "core/ui/debouncer.h"
#include "core/ui/double_click_guard.h"
#include "core/ui/fill_once.h"
#include "core/ui/keyed_list.h"
#include "core/ui/load_sequencer.h"
#include "support/double_click.h"
#include "support/test_waits.h"
#include "widgets/stepper.h"
#include "widgets/switch_tile.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

struct Row {
  QString id;
  QString name;
};

// A row with a field someone may be typing in.
class RowWidget : public QWidget {
public:
  explicit RowWidget(const Row &row) {
    auto *line = new QHBoxLayout(this);
    name = new QLabel(row.name, this);
    note = new QLineEdit(this);
    line->addWidget(name);
    line->addWidget(note);
    setObjectName(row.id);
  }
  QLabel *name;
  QLineEdit *note;
};

// The order of the members matters: `layout` is built on `host` and `list` on `layout`, and they
// are destroyed the other way round. The factory captures `this`, so the fixture has to stay where
// it was made.
struct ListFixture {
  QWidget host;
  QVBoxLayout *layout = new QVBoxLayout(&host);
  int created = 0;
  KeyedList<Row, RowWidget> list{
      layout, [](const Row &row) { return row.id; },
      [this](const Row &row) {
        ++created;
        return new RowWidget(row);
      },
      [](RowWidget *widget, const Row &row) { widget->name->setText(row.name); }};

  QStringList order() const {
    QStringList ids;
    for (int i = 0; i < layout->count(); ++i) {
      // Read from the layout and not from the list, so it tells what is placed on screen. It
      // relies on the layout holding widgets only: a spacer's `widget()` is null.
      ids << layout->itemAt(i)->widget()->objectName();
    }
    return ids;
  }
};

QList<Row> rows(const QString &spec) {
  QList<Row> result;
  // "a,b,a" gives three rows, with the repeated id kept. An empty spec gives no rows, instead of
  // one row with an empty id.
  for (const QString &id : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    result.append(Row{id, id.toUpper()});
  }
  return result;
}

} // namespace

// A window whose one widget fills it, shown, so that the system's clicks reach it.
struct ShownWindow {
  QWidget window;
  QVBoxLayout *layout = new QVBoxLayout(&window);

  explicit ShownWindow(QWidget *filling) {
    // Adding it to the layout makes `window` its parent, so a widget made with `new` is deleted
    // together with this struct.
    layout->addWidget(filling);
    window.resize(320, 200);
    window.show();
  }
  bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

class UiHelpersTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { installDoubleClickGuard(); }

  // The first click of a double click takes its button away (a form that saved and closed):
  // the second press falls on the switch row that came under the pointer, which stays as it was.
  void aDoubleClickNeverActsOnWhatCameUnderThePointer() {
    auto *stack = new QStackedWidget();
    auto *save = new QPushButton(QStringLiteral("Guardar"));
    auto *below = new SwitchTile(QStringLiteral("Facturación activada"));
    stack->addWidget(save);
    stack->addWidget(below);
    ShownWindow shown(stack);
    QVERIFY(shown.exposed());
    int saves = 0;
    connect(save, &QPushButton::clicked, save, [&] {
      ++saves;
      // Happens inside the first click, so the button is already gone from under the pointer when
      // the second press comes.
      stack->setCurrentWidget(below);
    });
    int toggles = 0;
    connect(below, &SwitchTile::toggled, below, [&] { ++toggles; });
    // Waits for the switch to be visible before the second click. Without that the press could
    // still fall on the old page and prove nothing.
    doubleClickAcross(save, [&] { QTRY_VERIFY(below->isVisible()); });
    QCOMPARE(saves, 1);
    QCOMPARE(toggles, 0);
    QVERIFY(!below->isChecked());
    // A click of its own after it reaches the row.
    QTest::mouseClick(below, Qt::LeftButton);
    QCOMPARE(toggles, 1);
  }

  // A button takes a double click as one click, even when what the first started has ended;
  // a button that repeats while held (a stepper's) takes both presses.
  void aDoubleClickOnAButtonIsOneClick_data() {
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<int>("clicks");
    QTest::newRow("a save button") << false << 1;
    // The stepper starts at 0 and goes up one per press, so two accepted presses leave it at 2.
    QTest::newRow("a stepper's plus") << true << 2;
  }
  void aDoubleClickOnAButtonIsOneClick() {
    QFETCH(bool, repeats);
    QFETCH(int, clicks);
    auto *stepper = new Stepper(0, 10, 0, QStringLiteral("Copias"));
    auto *save = new QPushButton(QStringLiteral("Emitir prueba"));
    auto *both = new QWidget();
    auto *row = new QHBoxLayout(both);
    row->addWidget(stepper);
    row->addWidget(save);
    ShownWindow shown(both);
    QVERIFY(shown.exposed());
    int saves = 0;
    connect(save, &QPushButton::clicked, save, [&] { ++saves; });
    QWidget *target = repeats ? static_cast<QWidget *>(stepper->incrementButton()) : save;
    // Only one of the two is clicked in each row, so the sum counts the clicks that took effect on
    // the target: 1 + 0 for the save button, 0 + 2 for the stepper.
    doubleClickAcross(target, [&] { QTRY_COMPARE(saves + stepper->value(), 1); });
    QCOMPARE(saves + stepper->value(), clicks);
  }

  // What takes a double click as such (a list's row that opens) still gets it.
  void aDoubleClickStillReachesWhatOpensOnIt() {
    auto *list = new QListWidget();
    list->addItem(QStringLiteral("Cancha 1"));
    ShownWindow shown(list);
    QVERIFY(shown.exposed());
    int opened = 0;
    connect(list, &QListWidget::itemDoubleClicked, list, [&] { ++opened; });
    // A list view receives its mouse events on the viewport, and `visualItemRect` is in the
    // viewport's coordinates, so the two go together.
    doubleClickAcross(
        list->viewport(), [&] { QTRY_COMPARE(list->currentRow(), 0); },
        list->visualItemRect(list->item(0)).center());
    QCOMPARE(opened, 1);
  }

  void keyedListFollowsTheItems_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("created");
    QTest::newRow("same") << "a,b,c"
                          << "a,b,c" << 0;
    QTest::newRow("reordered") << "a,b,c"
                               << "c,a,b" << 0;
    QTest::newRow("one gone") << "a,b,c"
                              << "a,c" << 0;
    QTest::newRow("one new in the middle") << "a,c"
                                           << "a,b,c" << 1;
    QTest::newRow("all new") << "a,b"
                             << "x,y" << 2;
    // The second "a" gets no widget of its own: the existing one stays, only "b" is created, and
    // the order is a, b.
    QTest::newRow("repeated key") << "a"
                                  << "a,b,a" << 1;
    QTest::newRow("emptied") << "a,b"
                             << "" << 0;
  }
  void keyedListFollowsTheItems() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, created);
    ListFixture fixture;
    fixture.list.setItems(rows(before));
    // Forgets the widgets made for the first fill, so the count covers only what the second one
    // needed.
    fixture.created = 0;
    fixture.list.setItems(rows(after));
    QCOMPARE(fixture.created, created);
    QStringList expected;
    for (const Row &row : rows(after)) {
      // A repeated key keeps its first place, so the expected order drops the later ones.
      if (!expected.contains(row.id)) {
        expected << row.id;
      }
    }
    QCOMPARE(fixture.order(), expected);
    QCOMPARE(fixture.list.count(), expected.size());
  }

  void keyedListKeepsTheWidgetOfAKeyThatStays() {
    ListFixture fixture;
    fixture.list.setItems({Row{"a", "Ana"}, Row{"b", "Beto"}});
    // A `QPointer` turns null when its widget is destroyed, which lets the test see that the
    // removed row is really deleted.
    QPointer<RowWidget> ana = fixture.list.widgetFor("a");
    QPointer<RowWidget> beto = fixture.list.widgetFor("b");
    // This text is in no `Row`, so it survives only if the widget itself is kept and the update
    // leaves the field alone.
    ana->note->setText(QStringLiteral("a medio escribir"));

    // "a" changes its place and its name at once, while "b" drops out: a kept widget is both moved
    // and updated.
    fixture.list.setItems({Row{"c", "Caro"}, Row{"a", "Ana María"}});
    QCOMPARE(fixture.list.widgetFor("a"), ana.data());
    QCOMPARE(ana->note->text(), QStringLiteral("a medio escribir"));
    QCOMPARE(ana->name->text(), QStringLiteral("Ana María"));
    QTRY_VERIFY(beto.isNull());
  }

  void onlyTheNewestLoadApplies() {
    LoadSequencer loads;
    const auto first = loads.begin();
    const auto second = loads.begin();
    // Beginning a load makes the earlier ticket stale at once, whether or not that load has ended.
    // `cancel` does the same to the newest and puts no other in its place.
    QVERIFY(!first.isCurrent());
    QVERIFY(second.isCurrent());
    loads.cancel();
    QVERIFY(!second.isCurrent());
  }

  void aTicketOutlivesItsSequencer() {
    auto loads = std::make_unique<LoadSequencer>();
    const auto ticket = loads->begin();
    loads.reset();
    // A load may end after its page is gone, so a ticket has to answer without its sequencer, and
    // the answer is no.
    QVERIFY(!ticket.isCurrent());
  }

  void debounceRunsTheLastCallOnce() {
    QObject owner;
    // Even a delay of 0 waits for the event loop, so both calls below come before either could
    // run, and the second replaces the first.
    Debouncer debounce(0, &owner);
    QStringList ran;
    debounce.call([&] { ran << "a"; });
    debounce.call([&] { ran << "ab"; });
    QVERIFY(debounce.isPending());
    QTRY_COMPARE(ran, QStringList({"ab"}));
    QVERIFY(!debounce.isPending());
  }

  void debounceFlushAndCancel() {
    QObject owner;
    // A minute is far longer than the test takes, so the timer plays no part and a run can come
    // only from `flush`.
    Debouncer debounce(60'000, &owner);
    int runs = 0;
    debounce.call([&] { ++runs; });
    debounce.flush();
    QCOMPARE(runs, 1);
    debounce.call([&] { ++runs; });
    debounce.cancel();
    // Nothing is pending after the cancel, so this flush runs nothing and the count stays at 1.
    debounce.flush();
    QCOMPARE(runs, 1);
  }

  void pinnedClock() {
    const QDateTime noon(QDate(2024, 3, 9), QTime(12, 0));
    {
      PinnedClock clock(noon);
      QCOMPARE(Clock::now(), noon);
      // Noon plus 13 hours is one in the morning of the next day, so `today()` must move from the
      // 9th to the 10th.
      clock.advanceSecs(13 * 3600);
      QCOMPARE(Clock::today(), QDate(2024, 3, 10));
    }
    // The pin ends with its scope, and the clock follows the machine's date again.
    QVERIFY(Clock::now().date() != QDate(2024, 3, 10));
  }

  void fillOnceFillsOnlyTheFirstTime() {
    FillOnce fill;
    QStringList filled;
    const auto record = [&](const QString &v) { filled << v; };
    // Loading with no value fills nothing and does not use up the one chance, so the data that
    // comes next is still applied.
    QVERIFY(!fill.apply(AsyncValue<QString>::loading(), record));
    QVERIFY(fill.apply(AsyncValue<QString>::data(QStringLiteral("club")), record));
    QVERIFY(!fill.apply(AsyncValue<QString>::data(QStringLiteral("otro")), record));
    QCOMPARE(filled, QStringList({"club"}));
    fill.reset();
    // A load that carries an earlier value counts as having one, so after `reset` it fills at once
    // with "previo" without waiting for the new data.
    QVERIFY(fill.apply(AsyncValue<QString>::loading().withPrevious(
                           AsyncValue<QString>::data(QStringLiteral("previo"))),
                       record));
    QCOMPARE(filled, QStringList({"club", "previo"}));
  }
};

QTEST_MAIN(UiHelpersTest)
#include "ui_helpers_test.moc"

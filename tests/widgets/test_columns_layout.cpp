// The columns layout under a keyed list, as the courts page uses it: rows of equal columns in
// the list's order, widgets kept by key across new lists.
#include "core/ui/keyed_list.h"
#include "support/test_waits.h"
#include "widgets/columns_layout.h"

#include <QLabel>

namespace {

// Used between columns and between rows alike. With it a width of 312 in two columns leaves 300,
// so each is 150 wide and the second starts at 150 + 12 = 162.
constexpr int gap = 12;
constexpr int itemHeight = 40;

struct Item {
  QString key;
  // The default lets a test write an item as a key alone.
  int height = itemHeight;
};

} // namespace

class TestColumnsLayout : public QObject {
  Q_OBJECT

private slots:
  // The last two columns hold one entry for each layout column, not for each item; the test picks
  // the entry with index % columns.
  void laysItemsInRowsOfEqualColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("one column") << 300 << 1 << 2 << QList<int>{0} << QList<int>{300};
    QTest::newRow("two columns") << 312 << 2 << 3 << QList<int>{0, 162} << QList<int>{150, 150};
    // 943 pixels for three: the one left over goes to the middle, as in a grid layout.
    QTest::newRow("three columns, uneven")
        << 967 << 3 << 4 << QList<int>{0, 326, 653} << QList<int>{314, 315, 314};
  }

  void laysItemsInRowsOfEqualColumns() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(int, items);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, widths);

    QWidget holder;
    // The holder is never shown, so no event lays it out and setGeometry() alone decides where the
    // items go.
    auto *layout = new ColumnsLayout(gap, &holder);
    layout->setColumns(columns);
    KeyedList<Item, QLabel> list(
        layout, [](const Item &item) { return item.key; },
        [&holder](const Item &item) {
          auto *label = new QLabel(item.key, &holder);
          label->setFixedHeight(item.height);
          return label;
        },
        [](QLabel *label, const Item &item) { label->setFixedHeight(item.height); });
    QList<Item> shown;
    for (int index = 0; index < items; ++index) {
      // The second row's first item is higher: its row takes that height.
      shown.append({QString::number(index), index == columns ? 2 * itemHeight : itemHeight});
    }
    list.setItems(shown);
    // Rounds up: 3 items in 2 columns give (3 + 1) / 2 = 2 rows.
    const int rows = (items + columns - 1) / columns;
    const int secondRow = rows > 1 ? 2 * itemHeight : 0;
    // First row, then a gap and the higher second row: 40 + 12 + 80 = 132 for each of the data
    // rows, as they all come to two rows.
    const int height = itemHeight + (rows > 1 ? gap + secondRow : 0) +
                       (rows > 2 ? (rows - 2) * (itemHeight + gap) : 0);
    QCOMPARE(layout->sizeHint().height(), height);
    layout->setGeometry(QRect(0, 0, width, height));

    const QList<QLabel *> ordered = list.ordered();
    QCOMPARE(ordered.size(), items);
    for (int index = 0; index < items; ++index) {
      const QRect at = ordered[index]->geometry();
      QCOMPARE(at.x(), lefts[index % columns]);
      QCOMPARE(at.width(), widths[index % columns]);
      // The second row starts under the first one's 40 pixels and the gap, at 52. This covers two
      // rows and no more, so a data row with a third would need another formula.
      QCOMPARE(at.y(), index < columns ? 0 : itemHeight + gap);
    }
  }

  void keepsWidgetsByKeyWhenTheListChanges() {
    QWidget holder;
    auto *layout = new ColumnsLayout(gap, &holder);
    layout->setColumns(2);
    KeyedList<Item, QLabel> list(
        layout, [](const Item &item) { return item.key; },
        [&holder](const Item &item) { return new QLabel(item.key, &holder); },
        [](QLabel *, const Item &) {});
    list.setItems({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
    // Kept to compare the pointer later: the same address shows that the widget was reused and not
    // built again.
    QLabel *b = list.widgetFor(QStringLiteral("b"));
    list.setItems({{QStringLiteral("b")}, {QStringLiteral("c")}});
    // 212 less the gap leaves 100 for each column, so c in the second column starts at 112.
    layout->setGeometry(QRect(0, 0, 212, 200));
    QCOMPARE(list.widgetFor(QStringLiteral("b")), b);
    QCOMPARE(list.ordered().first(), b);
    // The first place is now b's.
    QCOMPARE(b->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(list.widgetFor(QStringLiteral("c"))->geometry().x(), 100 + gap);
  }
};

QTEST_MAIN(TestColumnsLayout)
#include "test_columns_layout.moc"

// The kit list's model under Qt's model tester: rows inserted, removed, moved and changed by
// key, a full reload, and indexes kept on their rows through all of it.
#include "support/test_waits.h"
#include "widgets/kit_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

namespace {

// Rows from "key" or "key=value"; a key in capitals is a header.
QList<KitListRow> rowsOf(const QStringList &written) {
  QList<KitListRow> rows;
  for (const QString &text : written) {
    // Only the first '=' splits the text: "A=2" gives key "A" and value "2", a plain "A" gives an
    // empty value.
    const QString key = text.section(QLatin1Char('='), 0, 0);
    const QString value = text.section(QLatin1Char('='), 1);
    // The key must not be empty, since at(0) needs a first character. "A" and "a" are two separate
    // keys, one a header and one an item.
    const bool header = key.at(0).isUpper();
    rows.append({key, header ? KitListRow::Kind::header : KitListRow::Kind::item,
                 header ? QVariant::fromValue(KitListHeader{key, value}) : QVariant(value)});
  }
  return rows;
}

// Reads the keys through index() and data(), as a view would, so a wrong answer from either shows
// up here and not only in rows().
QStringList keysOf(const KitListModel &model) {
  QStringList keys;
  for (int row = 0; row < model.rowCount(); ++row) {
    keys << model.index(row).data(KitListModel::keyRole).toString();
  }
  return keys;
}

} // namespace

class TestKitListModel : public QObject {
  Q_OBJECT

private slots:
  // Each step goes from the rows before to the rows after through the tester, with an index
  // held on every row that stays: it ends on the same key.
  void changesKeepRowsByKey_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // These four count signals, not rows: a run of neighbouring rows inserted or removed together
    // is one signal.
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("layouts");
    QTest::addColumn<int>("changed");
    const QStringList five{"A", "a", "b", "B", "c"};
    QTest::newRow("first rows") << QStringList() << five << 1 << 0 << 0 << 0;
    // Three runs: "z" before "A", "y" between "a" and "b", and "x", "w" together at the end.
    QTest::newRow("inserted at the start, middle and end")
        << five << QStringList({"z", "A", "a", "y", "b", "B", "c", "x", "w"}) << 3 << 0 << 0 << 0;
    QTest::newRow("removed in two runs") << QStringList({"A", "a", "b", "B", "c", "d", "C"})
                                         << QStringList({"A", "B", "C"}) << 0 << 2 << 0 << 0;
    QTest::newRow("a row moved down")
        << five << QStringList({"A", "b", "B", "a", "c"}) << 0 << 0 << 1 << 0;
    QTest::newRow("reversed") << five << QStringList({"c", "B", "b", "a", "A"}) << 0 << 0 << 1 << 0;
    // Rows 0, 2 and 4 get a new value, one signal each; "A=2" changes a header's detail, the other
    // two an item's text.
    QTest::newRow("values changed in place")
        << five << QStringList({"A=2", "a", "b=new", "B", "c=new"}) << 0 << 0 << 0 << 3;
    // "a" and "B" go as two runs because "b" stays between them. The remaining A, b, c become c,
    // A, b in one layout change, "D" and "q" come in apart from each other, and only "c" has a new
    // value.
    QTest::newRow("moved, removed, inserted and changed at once")
        << five << QStringList({"c=new", "D", "A", "b", "q"}) << 2 << 2 << 1 << 1;
    // No key is shared, so all five old rows leave as one run and the five new ones arrive as
    // another.
    QTest::newRow("a full reload")
        << five << QStringList({"E", "e", "f", "F", "g"}) << 1 << 1 << 0 << 0;
    QTest::newRow("the same rows again") << five << five << 0 << 0 << 0 << 0;
    QTest::newRow("emptied") << five << QStringList() << 0 << 1 << 0 << 0;
  }
  void changesKeepRowsByKey() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, layouts);
    QFETCH(int, changed);
    KitListModel model;
    // Attached while the model is still empty, so the first load is checked too; in Fatal mode a
    // broken model rule ends the run at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(rowsOf(before));
    QCOMPARE(keysOf(model), before);

    QList<QPersistentModelIndex> held;
    for (int row = 0; row < model.rowCount(); ++row) {
      held << QPersistentModelIndex(model.index(row));
    }
    // Taken before the second setRows, as the held indexes may move or become invalid in it; entry
    // i names the row that held.at(i) started on.
    const QStringList heldKeys = keysOf(model);
    // The spies start after the first load, so its insertion is not counted.
    QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy relayouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.setRows(rowsOf(after));

    // Compares whole rows, so a value left stale under the right key fails as well.
    QCOMPARE(model.rows(), rowsOf(after));
    QCOMPARE(insertions.size(), inserted);
    QCOMPARE(removals.size(), removed);
    QCOMPARE(relayouts.size(), layouts);
    QCOMPARE(changes.size(), changed);
    const QStringList afterKeys = keysOf(model);
    for (qsizetype i = 0; i < held.size(); ++i) {
      if (afterKeys.contains(heldKeys.at(i))) {
        QVERIFY(held.at(i).isValid());
        QCOMPARE(held.at(i).data(KitListModel::keyRole).toString(), heldKeys.at(i));
      } else {
        // A row whose key is gone must leave its index invalid, not pointing at whichever row took
        // its place.
        QVERIFY(!held.at(i).isValid());
      }
    }
  }

  // What a row gives its view: the accessible texts its describer makes when they are read (a
  // header's title and detail without one), its key and kind, its value; a header is not
  // chosen.
  void aRowGivesItsRoles() {
    KitListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(rowsOf({"Lunes=· 1", "ana=10:00"}));
    QCOMPARE(model.indexOf(QStringLiteral("Lunes")).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Lunes · 1"));
    // Without a describer an item has no text to fall back on, unlike the header above, which
    // joins title and detail.
    QVERIFY(model.indexOf(QStringLiteral("ana")).data(Qt::AccessibleTextRole).toString().isEmpty());
    int asked = 0;
    model.setDescriber([&asked](const KitListRow &row, int role) {
      ++asked;
      return role == Qt::AccessibleTextRole ? row.key + QLatin1Char(' ') + row.value.toString()
                                            : QStringLiteral("about ") + row.key;
    });
    // Setting the describer must not call it; this has to come before the reads below, which do.
    QCOMPARE(asked, 0);
    const QModelIndex header = model.indexOf(QStringLiteral("Lunes"));
    const QModelIndex item = model.indexOf(QStringLiteral("ana"));
    QCOMPARE(item.row(), 1);
    QCOMPARE(model.indexOf(QStringLiteral("nadie")), QModelIndex());
    QCOMPARE(item.data(Qt::AccessibleTextRole).toString(), QStringLiteral("ana 10:00"));
    // The describer would answer "about ana" for the display role itself, so this text shows that
    // the model asks it for the accessible text instead.
    QCOMPARE(item.data(Qt::DisplayRole).toString(), QStringLiteral("ana 10:00"));
    QCOMPARE(item.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("about ana"));
    QCOMPARE(item.data(KitListModel::kindRole).toInt(), int(KitListRow::Kind::item));
    QCOMPARE(item.data(KitListModel::valueRole).toString(), QStringLiteral("10:00"));
    QVERIFY(item.flags().testFlag(Qt::ItemIsSelectable));
    QCOMPARE(header.data(KitListModel::kindRole).toInt(), int(KitListRow::Kind::header));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(header.data(KitListModel::valueRole).value<KitListHeader>(),
             (KitListHeader{"Lunes", "· 1"}));
    QVERIFY(!header.flags().testFlag(Qt::ItemIsSelectable));
    QVERIFY(header.flags().testFlag(Qt::ItemIsEnabled));
  }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestKitListModel)
#include "test_kit_list_model.moc"

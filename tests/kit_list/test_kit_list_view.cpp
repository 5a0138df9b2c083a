// The kit list's view as a real widget: activation by pointer and keys, the menu by secondary
// click, menu key and long press, headers passed over, and a reload that keeps the chosen row
// and the scroll position.
#include "support/test_waits.h"
#include "widgets/kit_list_delegate.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

namespace {

constexpr int itemHeight = 40;
constexpr int spacing = 6;

class CardDelegate : public KitListDelegate {
public:
  using KitListDelegate::KitListDelegate;

protected:
  int itemHeight(const QModelIndex &) const override { return ::itemHeight; }
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &) const override {
    paintCard(painter, box, state,
              Card{.fill = Qt::white,
                   .border = Qt::gray,
                   .bar = {},
                   .barWidth = 0,
                   .selected = Qt::lightGray});
  }
};

// A header "H<n>" before every ten items "r<n>"; items carry `value`.
QList<KitListRow> rows(int items, const QString &value = {}) {
  QList<KitListRow> list;
  for (int i = 0; i < items; ++i) {
    if (i % 10 == 0) {
      const QString key = QStringLiteral("H%1").arg(i / 10);
      list.append({key, KitListRow::Kind::header, QVariant::fromValue(KitListHeader{key, "· 10"})});
    }
    const QString key = QStringLiteral("r%1").arg(i);
    list.append({key, KitListRow::Kind::item, value});
  }
  return list;
}

QString currentKey(const KitListView &view) {
  return view.currentIndex().data(KitListModel::keyRole).toString();
}

} // namespace

class TestKitListView : public QObject {
  Q_OBJECT

  std::unique_ptr<KitListView> view_;

  KitListView *open(int items) {
    view_ = std::make_unique<KitListView>();
    view_->setItemDelegate(new CardDelegate(view_.get()));
    view_->rows()->setDescriber([](const KitListRow &row, int role) {
      return role == Qt::AccessibleTextRole ? QStringLiteral("Fila ") + row.key : QString();
    });
    static_cast<KitListDelegate *>(view_->itemDelegate())->setRowSpacing(spacing);
    view_->rows()->setRows(rows(items));
    view_->resize(400, 300);
    view_->show();
    view_->activateWindow();
    view_->setFocus();
    return view_.get();
  }

  QPoint centerOf(const QString &key) const {
    return view_->visualRect(view_->rows()->indexOf(key)).center();
  }

private slots:
  void cleanup() { view_.reset(); }

  // Arrows step from item to item over the headers and stop at either end.
  void theArrowsPassOverHeaders() {
    auto *view = open(12);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->setCurrentIndex(view->rows()->indexOf(QStringLiteral("r8")));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(currentKey(*view), QStringLiteral("r9"));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(currentKey(*view), QStringLiteral("r10"));
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(currentKey(*view), QStringLiteral("r9"));
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(currentKey(*view), QStringLiteral("r0"));
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(currentKey(*view), QStringLiteral("r0"));
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(currentKey(*view), QStringLiteral("r11"));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(currentKey(*view), QStringLiteral("r11"));
  }

  void theKeysOpenTheCurrentItem_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void theKeysOpenTheCurrentItem() {
    QFETCH(int, key);
    auto *view = open(12);
    QSignalSpy opened(view, &KitListView::itemActivated);
    view->setCurrentIndex(view->rows()->indexOf(QStringLiteral("r3")));
    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("r3"));
  }

  // A click opens an item, never a header; a secondary click and the menu key ask for the
  // item's menu below its bottom right corner.
  void aClickOpensAndTheMenuIsAskedFor() {
    auto *view = open(12);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QSignalSpy opened(view, &KitListView::itemActivated);
    QSignalSpy menus(view, &KitListView::itemMenuRequested);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centerOf(QStringLiteral("r2")));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("r2"));
    QCOMPARE(view->keyAt(centerOf(QStringLiteral("r2"))), QStringLiteral("r2"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centerOf(QStringLiteral("H1")));
    QCOMPARE(opened.size(), 1);
    QVERIFY(view->keyAt(centerOf(QStringLiteral("H1"))).isEmpty());

    const QRect rect = view->visualRect(view->rows()->indexOf(QStringLiteral("r4")));
    QContextMenuEvent secondary(QContextMenuEvent::Mouse, rect.center(),
                                view->viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(view->viewport(), &secondary);
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.at(0).at(0).toString(), QStringLiteral("r4"));
    QCOMPARE(menus.at(0).at(1).toPoint(),
             view->viewport()->mapToGlobal(rect.bottomRight() + QPoint(1, 1)));

    view->setCurrentIndex(view->rows()->indexOf(QStringLiteral("r5")));
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
    QApplication::sendEvent(view, &key);
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus.at(1).at(0).toString(), QStringLiteral("r5"));
    QCOMPARE(opened.size(), 1);
  }

  // A press held for the long-press time asks for the menu; its release opens nothing.
  void aLongPressAsksForTheMenu() {
    auto *view = open(12);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QSignalSpy opened(view, &KitListView::itemActivated);
    QSignalSpy menus(view, &KitListView::itemMenuRequested);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centerOf(QStringLiteral("r1")));
    QVERIFY(view->longPressTimer()->isActive());
    QTRY_COMPARE(menus.size(), 1);
    QCOMPARE(menus.at(0).at(0).toString(), QStringLiteral("r1"));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centerOf(QStringLiteral("r1")));
    QCOMPARE(opened.size(), 0);
  }

  // A reload with every value changed, a row gone above and rows added keeps the chosen row
  // chosen and current, and the list where it was scrolled to.
  void aReloadKeepsTheChosenRowAndTheScroll() {
    auto *view = open(300);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QModelIndex chosen = view->rows()->indexOf(QStringLiteral("r150"));
    view->setCurrentIndex(chosen);
    view->scrollTo(chosen, QAbstractItemView::PositionAtCenter);
    const int scrolled = view->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);

    QList<KitListRow> reloaded = rows(320, QStringLiteral("nuevo"));
    reloaded.removeIf([](const KitListRow &row) { return row.key == u"r3"; });
    view->rows()->setRows(reloaded);
    QCOMPARE(currentKey(*view), QStringLiteral("r150"));
    QVERIFY(view->selectionModel()->isSelected(view->currentIndex()));
    QCOMPARE(view->rows()->rowAt(view->currentIndex().row()).value.toString(),
             QStringLiteral("nuevo"));
    QTRY_COMPARE(view->verticalScrollBar()->value(), scrolled);
  }

  // The list scrolls past its last row by the room asked for, and no further.
  void theListScrollsPastTheEnd() {
    auto *view = open(30);
    view->setContentRoom(0, 0, 100);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const QRect last = view->visualRect(view->rows()->indexOf(QStringLiteral("r29")));
    QTRY_COMPARE(view->viewport()->height() - 1 - last.bottom(), 100);
  }

  // Each row tells assistive technology its own text.
  void rowsAreNamedForAssistiveTechnology() {
    auto *view = open(3);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
      names << list->child(i)->text(QAccessible::Name);
    }
    QVERIFY2(names.contains(QStringLiteral("Fila r1")), qPrintable(names.join(", ")));
  }
};

QTEST_MAIN(TestKitListView)
#include "test_kit_list_view.moc"

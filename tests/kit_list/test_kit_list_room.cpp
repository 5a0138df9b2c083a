// The room a kit list scrolls past its last row, as a real widget: whether the rows end above
// that room, inside it or past the bottom, and whether their heights stay put or follow the
// list's width, the layout comes to rest with the scroll bar shown exactly when rows and room
// overflow the list, and the end of the scroll leaves the room below the last row.
#include "support/test_waits.h"
#include "widgets/kit_list_delegate.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

constexpr int rowSpacing = 6;
constexpr int room = 100;
constexpr int listWidth = 400;
constexpr int listHeight = 300;

// Items as tall as `wide` while the list has its whole width, and as `narrow` once anything
// (the scroll bar) takes some of it, as wrapped texts grow when squeezed.
class SizedDelegate : public KitListDelegate {
public:
  SizedDelegate(int wide, int narrow, QObject *parent)
      : KitListDelegate(parent), wide_(wide), narrow_(narrow) {}

  void setWidth(int width) { width_ = width; }

protected:
  int itemHeight(const QModelIndex &) const override {
    return width_ >= listWidth ? wide_ : narrow_;
  }
  void paintItem(QPainter &, const QRect &, const KitListItemState &,
                 const QModelIndex &) const override {}

private:
  int wide_;
  int narrow_;
  int width_ = listWidth;
};

// Measures its rows again whenever its width changes.
class WidthFollowingList : public KitListView {
public:
  WidthFollowingList(int wide, int narrow) : delegate_(new SizedDelegate(wide, narrow, this)) {
    setItemDelegate(delegate_);
    delegate_->setRowSpacing(rowSpacing);
  }

protected:
  void resizeEvent(QResizeEvent *event) override {
    KitListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
      delegate_->setWidth(viewport()->width());
      scheduleDelayedItemsLayout();
    }
  }

private:
  SizedDelegate *delegate_;
};

// Counts every time the watched widget is shown or hidden.
class VisibilityCounter : public QObject {
public:
  explicit VisibilityCounter(QWidget *watched) { watched->installEventFilter(this); }
  int changes = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      ++changes;
    }
    return false;
  }
};

QList<KitListRow> items(int count) {
  QList<KitListRow> list;
  for (int i = 0; i < count; ++i) {
    list.append({QStringLiteral("r%1").arg(i), KitListRow::Kind::item, {}});
  }
  return list;
}

} // namespace

class TestKitListRoom : public QObject {
  Q_OBJECT

private slots:
  void theLayoutComesToRest_data() {
    QTest::addColumn<int>("wide");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("scrolls");
    // Rows of 40 with 6 between: four end at 178, six at 270, ten at 454 of a 300 list.
    QTest::newRow("fixed, above the room") << 40 << 40 << 4 << false;
    QTest::newRow("fixed, inside the room") << 40 << 40 << 6 << true;
    QTest::newRow("fixed, past the bottom") << 40 << 40 << 10 << true;
    // Squeezed by the scroll bar, six rows of 44 end at 294, still inside the room; of 60 at
    // 390, past the bottom; three rows stay above the room at either width.
    QTest::newRow("following the width, above the room") << 40 << 44 << 3 << false;
    QTest::newRow("following the width, inside the room") << 40 << 44 << 6 << true;
    QTest::newRow("following the width, pushed past the bottom") << 40 << 60 << 6 << true;
  }
  void theLayoutComesToRest() {
    QFETCH(int, wide);
    QFETCH(int, narrow);
    QFETCH(int, count);
    QFETCH(bool, scrolls);
    WidthFollowingList view(wide, narrow);
    view.setContentRoom(0, 0, room);
    view.rows()->setRows(items(count));
    view.resize(listWidth, listHeight);
    QScrollBar *bar = view.verticalScrollBar();
    VisibilityCounter counter(bar);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Whatever the first layout does, once the queue has been drained a few times a layout
    // at rest posts nothing that shows or hides the bar again.
    for (int round = 0; round < 10; ++round) {
      QCoreApplication::processEvents();
    }
    counter.changes = 0;
    for (int round = 0; round < 10; ++round) {
      QCoreApplication::processEvents();
    }
    QCOMPARE(counter.changes, 0);
    QCOMPARE(bar->isVisible(), scrolls);
    QCOMPARE(bar->maximum() > 0, scrolls);

    if (scrolls) {
      bar->setValue(bar->maximum());
      const QString last = QStringLiteral("r%1").arg(count - 1);
      QTRY_COMPARE(view.viewport()->height() - 1 -
                       view.visualRect(view.rows()->indexOf(last)).bottom(),
                   room);
    }
  }
};

QTEST_MAIN(TestKitListRoom)
#include "test_kit_list_room.moc"

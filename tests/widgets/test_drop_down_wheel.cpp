// The kit's drop-downs under the mouse wheel, inside a scroll area as the forms hold them: the
// wheel changes a drop-down only once it has focus, and otherwise scrolls the page.
#include "core/theme/app_theme.h"
#include "support/test_waits.h"
#include "widgets/court_drop_down.h"
#include "widgets/value_drop_down.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// Puts a drop-down in the column and gives the one the wheel goes to.
using MakeDropDown = std::function<ValueDropDown *(QVBoxLayout *column)>;

ValueDropDown *slotLength(QVBoxLayout *column) {
  auto *box =
      new ValueDropDown(QStringLiteral("Duración del turno"), {{60, QStringLiteral("60 min")},
                                                               {90, QStringLiteral("90 min")},
                                                               {120, QStringLiteral("120 min")}});
  box->setValue(90);
  column->addWidget(box);
  return box;
}

ValueDropDown *courtChoice(QVBoxLayout *column) {
  auto *courts = new CourtDropDown();
  column->addWidget(courts);
  courts->setCourts({CourtOut{.id = QStringLiteral("k1"), .name = QStringLiteral("Cancha 1")},
                     CourtOut{.id = QStringLiteral("k2"), .name = QStringLiteral("Cancha 2")}});
  return courts->dropDown();
}

// A page taller than its scroll area: a field on top, the drop-down, and room below.
struct Page {
  QScrollArea area;
  QLineEdit *field;
  ValueDropDown *dropDown;

  explicit Page(const MakeDropDown &make) {
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    field = new QLineEdit(content);
    column->addWidget(field);
    dropDown = make(column);
    column->addSpacing(1500);
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(400, 300);
    area.show();
  }

  QComboBox *box() const { return dropDown->comboBox(); }
  int scrolled() const { return area.verticalScrollBar()->value(); }

  // One notch of the wheel down, over the middle of the drop-down.
  void turnWheel() const {
    const QPointF at = QPointF(box()->rect().center());
    QWheelEvent wheel(at, box()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As from the mouse: only such a wheel event goes on to the parents when it is ignored.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // sendEvent would take the mark off again.
    qApp->notify(box(), &wheel);
  }
};

} // namespace

Q_DECLARE_METATYPE(MakeDropDown)

class TestDropDownWheel : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void theWheelScrollsThePageUntilTheDropDownHasFocus_data() {
    QTest::addColumn<MakeDropDown>("make");
    QTest::newRow("value drop-down") << MakeDropDown(slotLength);
    QTest::newRow("court drop-down") << MakeDropDown(courtChoice);
  }
  void theWheelScrollsThePageUntilTheDropDownHasFocus() {
    QFETCH(MakeDropDown, make);
    Page page(make);
    QVERIFY(QTest::qWaitForWindowExposed(&page.area));
    page.area.activateWindow();
    page.field->setFocus();
    QTRY_VERIFY(page.field->hasFocus());
    QCOMPARE(page.box()->focusPolicy(), Qt::StrongFocus);
    const int before = page.box()->currentIndex();
    const QVariant value = page.dropDown->value();
    QCOMPARE(page.scrolled(), 0);

    page.turnWheel();
    QCOMPARE(page.box()->currentIndex(), before);
    QCOMPARE(page.dropDown->value(), value);
    QVERIFY(page.scrolled() > 0);

    // Chosen by the person, it takes the wheel and the page stays.
    page.area.verticalScrollBar()->setValue(0);
    page.box()->setFocus();
    QTRY_VERIFY(page.box()->hasFocus());
    page.turnWheel();
    QCOMPARE(page.box()->currentIndex(), before + 1);
    QCOMPARE(page.scrolled(), 0);
  }
};

QTEST_MAIN(TestDropDownWheel)
#include "test_drop_down_wheel.moc"

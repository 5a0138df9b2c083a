/*
 * Builds the app bar and the floating button inside small pages and compares their geometry,
 * colours and accessible data with the theme tokens. The theme is applied once, before the first
 * test, because pixel sizes and colours are checked against it. Pages live on the stack and own
 * the widgets parented to them, so nothing carries over between tests. Positions are read after
 * the window is exposed, and those that a later layout pass moves are polled with the QTRY macros.
 */
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/floating_action_button.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Asks Qt's accessibility layer, as a screen reader would, so the tests see the name that is
// exposed and not just a property. A widget without an interface gives an empty name, which fails
// the comparison instead of dereferencing null.
QString accessibleName(QWidget *widget) {
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

QAccessible::Role accessibleRole(QWidget *widget) {
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->role() : QAccessible::NoRole;
}

} // namespace

class TestAppBar : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void showsTitleLeadingAndActions() {
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new AppBar(QStringLiteral("Canchas"), &page);
    column->addWidget(bar);
    column->addStretch(1);
    int backs = 0;
    int refreshes = 0;
    QToolButton *back = bar->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                                        QStringLiteral("backButton"), [&backs] { ++backs; });
    QToolButton *refresh =
        bar->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                       QStringLiteral("refreshButton"), [&refreshes] { ++refreshes; });
    page.resize(600, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(bar->objectName(), QStringLiteral("appBar"));
    QCOMPARE(bar->height(), theme::sizes::appBarHeight);
    QCOMPARE(bar->width(), 600);
    QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Canchas"));
    QCOMPARE(bar->titleLabel()->font().pixelSize(), theme::appBar::titlePixelSize);
    QCOMPARE(bar->titleLabel()->palette().color(QPalette::WindowText),
             theme::color(theme::colors::navy));
    QCOMPARE(accessibleName(bar), QStringLiteral("Canchas"));
    // The back arrow first, the title after it, the action at the far end.
    QVERIFY(back->geometry().right() < bar->titleLabel()->geometry().left());
    QVERIFY(refresh->geometry().left() > bar->titleLabel()->geometry().left());
    // The right edge has to fall in the last stretch of the bar, one icon button plus 16 pixels
    // wide, which leaves room for the bar's padding without fixing its exact value.
    QVERIFY(refresh->geometry().right() > bar->width() - theme::sizes::iconButton - 16);
    for (QToolButton *button : {back, refresh}) {
      QCOMPARE(accessibleRole(button), QAccessible::Button);
      QCOMPARE(accessibleName(button), button->toolTip());
      QCOMPARE(button->size(), QSize(theme::sizes::iconButton, theme::sizes::iconButton));
    }
    QCOMPARE(bar->findChild<QToolButton *>(QStringLiteral("backButton")), back);
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(backs, 1);
    QCOMPARE(refreshes, 1);

    // Without a title the buttons stay at the ends.
    bar->setTitle(QString());
    QVERIFY(!bar->titleLabel()->isVisible());
    QCOMPARE(accessibleName(bar), QStringLiteral("Barra superior"));
    // Hiding the title changes the layout, and the new positions may arrive with a later event,
    // hence the retry.
    QTRY_VERIFY(back->geometry().left() < theme::sizes::iconButton);
    QVERIFY(refresh->geometry().right() > bar->width() - theme::sizes::iconButton - 16);
  }

  void marksContentScrolledUnderIt() {
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *bar = new AppBar(QStringLiteral("Torneos"), &page);
    auto *area = new QScrollArea(&page);
    auto *tall = new QWidget();
    tall->setMinimumHeight(2000);
    area->setWidget(tall);
    column->addWidget(bar);
    column->addWidget(area, 1);
    page.resize(400, 400);
    page.show();
    bar->followScroll(area);
    QVERIFY(!bar->isScrolledUnder());
    // The value can be set because the 2000 pixel child is taller than the shown area; with no
    // range the scroll bar would clamp 100 to 0 and the bar would stay unmarked.
    area->verticalScrollBar()->setValue(100);
    QVERIFY(bar->isScrolledUnder());
    area->verticalScrollBar()->setValue(0);
    QVERIFY(!bar->isScrolledUnder());
  }

  void floatingButtonSitsAtTheCornerAndActs() {
    QWidget page;
    page.resize(800, 600);
    auto *fab =
        new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Nueva cancha"), &page);
    fab->setObjectName(QStringLiteral("newCourtButton"));
    // A child added later does not cover it.
    auto *later = new QLabel(QStringLiteral("contenido"), &page);
    later->setGeometry(page.rect());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(accessibleRole(fab), QAccessible::Button);
    QCOMPARE(accessibleName(fab), QStringLiteral("Nueva cancha"));
    QCOMPARE(fab->toolTip(), QStringLiteral("Nueva cancha"));
    QCOMPARE(fab->buttonRect().size(), QSize(theme::sizes::fab, theme::sizes::fab));
    // buttonRect() is in the button's own coordinates, so it is moved by pos() to compare it with
    // the page.
    const QRect painted = fab->buttonRect().translated(fab->pos());
    // QRect::right() is the last pixel inside, hence the extra 1: on this 800 pixel page a right
    // of 783 would mean a margin of 16.
    QCOMPARE(page.width() - painted.right() - 1, fab->metrics().margin);
    QCOMPARE(page.height() - painted.bottom() - 1, fab->metrics().margin);
    // childAt() gives the topmost child, and the later label covers the whole page, so this holds
    // only while the button is stacked above it.
    QCOMPARE(page.childAt(painted.center()), fab);

    page.resize(500, 400);
    QTRY_COMPARE(fab->buttonRect().translated(fab->pos()).bottomRight(),
                 QPoint(500 - 1 - fab->metrics().margin, 400 - 1 - fab->metrics().margin));

    // Green where the button is painted (without the focus, which darkens it).
    fab->clearFocus();
    const QImage image = fab->grab().toImage();
    // One radius in from the left is past the rounded corner, and 2 pixels down is still above the
    // icon, so the sample hits plain background.
    QCOMPARE(image.pixelColor(fab->buttonRect().topLeft() + QPoint(fab->metrics().radius, 2)),
             theme::color(theme::colors::primary));
    QSignalSpy clicks(fab, &QPushButton::clicked);
    QTest::mouseClick(fab, Qt::LeftButton, {}, fab->buttonRect().center());
    QCOMPARE(clicks.count(), 1);
  }
};

QTEST_MAIN(TestAppBar)
#include "test_app_bar.moc"

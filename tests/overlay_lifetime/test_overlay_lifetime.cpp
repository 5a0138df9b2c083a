/*
 * Checks that an overlay ends together with the page its anchor widget sits on, and outlives
 * changes that do not concern that anchor. Each case shows a real window, opens a dialog, sheet or
 * drawer through one helper, changes the page, then watches the window's list of open overlays and
 * the task that awaits the result. Endings are polled with the QTRY macros, as they may need a
 * turn of the event loop.
 */
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/dialog_shell.h"
#include "widgets/navigation_drawer.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window whose pages take turns, as the router's do: the first page holds the button that
// opens an overlay and a label that comes and goes.
struct Window {
  // Must stay the first member: the initialisers below take its address as a parent. Its
  // destructor deletes the stack and the pages in it.
  QWidget widget;
  QStackedWidget *pages = new QStackedWidget(&widget);
  // Both pages start without a parent; addWidget in the constructor hands them to the stack.
  QWidget *first = new QWidget();
  QWidget *second = new QWidget();
  QPushButton *opener = new QPushButton(QStringLiteral("Abrir"), first);
  QLabel *note = new QLabel(QStringLiteral("Nota"), first);

  // The first page added to an empty stack becomes the current one, so the opener is on screen
  // once the window shows.
  Window() {
    auto *column = new QVBoxLayout(first);
    column->addWidget(opener);
    column->addWidget(note);
    pages->addWidget(first);
    pages->addWidget(second);
    auto *layout = new QVBoxLayout(&widget);
    layout->addWidget(pages);
    widget.resize(900, 700);
  }
};

// The anchor decides which widget the overlay lives and ends with. A kind other than "dialog" or
// "sheet" falls through to the drawer.
QCoro::Task<QVariant> open(const QString &kind, QWidget *anchor) {
  if (kind == QLatin1String("dialog")) {
    return showDialog(anchor,
                      [](DialogShell &shell) { shell.setTitle(QStringLiteral("Diálogo")); });
  }
  if (kind == QLatin1String("sheet")) {
    return showBottomSheet(anchor,
                           [](BottomSheet &sheet) { sheet.setTitle(QStringLiteral("Hoja")); });
  }
  auto *drawer = new NavigationDrawer(anchor, new QLabel(QStringLiteral("Menú")));
  return awaitOverlay(drawer);
}

} // namespace

class TestOverlayLifetime : public QObject {
  Q_OBJECT

private slots:
  // Three kinds times five changes make fifteen rows.
  void overlaysEndWithTheirPage_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("staysOpen");
    for (const char *kind : {"dialog", "sheet", "drawer"}) {
      QTest::addRow("%s, its page replaced", kind) << kind << "replace page" << false;
      QTest::addRow("%s, its page destroyed", kind) << kind << "destroy page" << false;
      QTest::addRow("%s, its anchor destroyed", kind) << kind << "destroy anchor" << false;
      QTest::addRow("%s, another widget of the page hidden", kind) << kind << "hide note" << true;
      QTest::addRow("%s, opened by the window, page replaced", kind)
          << kind << "window anchor" << true;
    }
  }
  void overlaysEndWithTheirPage() {
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(bool, staysOpen);
    Window window;
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    QWidget *anchor = change == QLatin1String("window anchor") ? &window.widget : window.opener;
    PendingTask<QVariant> overlay(open(kind, anchor));
    QTRY_COMPARE(ModalOverlay::openOverlays(&window.widget).size(), 1);
    // A guarded pointer: it turns null when the overlay is deleted, which the last check waits
    // for.
    const QPointer<ModalOverlay> shown = ModalOverlay::openOverlays(&window.widget).first();

    if (change == QLatin1String("replace page") || change == QLatin1String("window anchor")) {
      // The swap hides the first page without destroying it. An overlay anchored to the window
      // itself must not notice.
      window.pages->setCurrentWidget(window.second);
    } else if (change == QLatin1String("destroy page")) {
      // Takes the opener along, since it is a child of this page.
      delete window.first;
    } else if (change == QLatin1String("destroy anchor")) {
      delete window.opener;
    } else {
      window.note->hide();
    }

    if (staysOpen) {
      QVERIFY(shown && shown->isVisible() && !shown->isFinished());
      QVERIFY(!overlay.isDone());
      // Ends the surviving overlay by hand, so that the checks below hold for both outcomes.
      shown->dismiss();
    } else {
      QTRY_VERIFY(ModalOverlay::openOverlays(&window.widget).isEmpty());
    }
    QTRY_VERIFY(overlay.isDone());
    // Ending with the page and being dismissed both give an invalid QVariant, meaning no result.
    QVERIFY(!overlay.value().isValid());
    QTRY_VERIFY(!shown);
  }

  // A dialog opened from within a sheet belongs to the sheet, which belongs to the page.
  void nestedOverlaysEndTogether() {
    Window window;
    window.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    PendingTask<QVariant> sheet(open(QStringLiteral("sheet"), window.opener));
    QTRY_COMPARE(ModalOverlay::openOverlays(&window.widget).size(), 1);
    // The sheet's own panel is the anchor, so the dialog's link to the page runs through the
    // sheet.
    QWidget *inSheet = ModalOverlay::openOverlays(&window.widget).first()->panel();
    PendingTask<QVariant> dialog(open(QStringLiteral("dialog"), inSheet));
    QTRY_COMPARE(ModalOverlay::openOverlays(&window.widget).size(), 2);

    window.pages->setCurrentWidget(window.second);
    QTRY_VERIFY(ModalOverlay::openOverlays(&window.widget).isEmpty());
    QTRY_VERIFY(sheet.isDone() && dialog.isDone());
  }
};

QTEST_MAIN(TestOverlayLifetime)
#include "test_overlay_lifetime.moc"

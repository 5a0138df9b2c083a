/*
 * Drives the modal overlays, the snack bar, the drawer and the pickers with simulated mouse and
 * key events and checks what each one answers. Calls that return a QCoro task go through collect,
 * which stores the result in a shared Outcome; the test then polls it with QTRY_VERIFY, which
 * keeps the event loop running. A test first shows its own Window, because overlays are anchored
 * to its page button and key events need an active window. Overlays are then looked up by object
 * name in that window's widget tree.
 */
#include "core/theme/app_theme.h"
#include "support/find_child.h"
#include "support/quick_clicks.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/confirm_destructive.h"
#include "widgets/date_time_pickers.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/modal_overlay.h"
#include "widgets/navigation_drawer.h"
#include "widgets/snack_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Keeps a coroutine's result where the test can wait for it.
template <typename T> struct Outcome {
  // Shared between the test's copy and the one collect holds, so a coroutine that finishes late
  // still writes to live memory.
  std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
  // False until the awaited task has returned. With T itself an optional, the outer one says that
  // the picker has answered and the inner one whether a value was chosen.
  bool ready() const { return value->has_value(); }
  // Needs ready() to be true first, since dereferencing an empty optional is undefined behaviour.
  T get() const { return **value; }
};

// Both parameters are taken by value because they must live in the coroutine frame across the
// suspension; a reference to a temporary would dangle. QCoro tasks start at once, so the overlay
// already exists when this returns to the test.
template <typename T> QCoro::Task<> collect(QCoro::Task<T> task, Outcome<T> out) {
  *out.value = co_await task;
}

// The top-level window the overlays open in, with one button that serves as their anchor.
struct Window {
  // Must stay declared before page, whose initialiser passes this widget as parent; the widget
  // also deletes the button.
  QWidget widget;
  QPushButton *page = new QPushButton(QStringLiteral("Página"), &widget);
  Window() {
    auto *layout = new QVBoxLayout(&widget);
    layout->addWidget(page);
    widget.resize(900, 700);
  }
  // Waits for activation because QApplication::focusWidget() depends on the active window, and the
  // key tests send their events there. Returns false if the window does not become active in time.
  bool show() {
    widget.show();
    widget.activateWindow();
    return QTest::qWaitForWindowActive(&widget);
  }
  // Searches all descendants and gives null when none has both the type and the name, which is
  // also how a test sees that a dialog is gone.
  template <typename T> T *find(const QString &name) const { return widget.findChild<T *>(name); }
};

} // namespace

class TestOverlays : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }
  // Runs before every test function and every data row, so what one of them scripted does not
  // carry over into the next.
  void init() { confirm_destructive_seam::reset(); }

  void confirmAnswersTrueOnlyForTheConfirmButton_data() {
    // Selects the branch that closes the dialog. The value "outside" is not compared there; it is
    // what falls through to the last else.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("expected");
    QTest::newRow("confirm button") << "confirm" << true;
    QTest::newRow("Volver") << "back" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("click outside") << "outside" << false;
  }
  void confirmAnswersTrueOnlyForTheConfirmButton() {
    QFETCH(QString, how);
    QFETCH(bool, expected);
    Window w;
    QVERIFY(w.show());
    Outcome<bool> answer;
    auto task = collect(confirmDestructive(w.page, QStringLiteral("¿Eliminar la cancha?"),
                                           QStringLiteral("¿Seguro?\n\nNo se puede deshacer."),
                                           QStringLiteral("Eliminar")),
                        answer);
    auto *dialog = w.find<DialogShell>(QStringLiteral("confirmDestructiveDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("¿Eliminar la cancha?"));
    FIND_CHILD(QLabel, message, dialog, "dialogMessageLabel");
    QCOMPARE(message->text(), QStringLiteral("¿Seguro?\n\nNo se puede deshacer."));
    // Plain text keeps markup in a message from being interpreted and its blank line as written.
    QCOMPARE(message->textFormat(), Qt::PlainText);
    FIND_CHILD(MaterialButton, confirm, dialog, "confirmButton");
    FIND_CHILD(MaterialButton, back, dialog, "backButton");
    QCOMPARE(confirm->text(), QStringLiteral("Eliminar"));
    QCOMPARE(confirm->kind(), MaterialButton::Kind::danger);
    QCOMPARE(back->text(), QStringLiteral("Volver"));
    // Guards against a task that completes by itself, which would make the "false" rows pass
    // without any input.
    QVERIFY(!answer.ready());

    if (how == QLatin1String("confirm")) {
      QTest::mouseClick(confirm, Qt::LeftButton);
    } else if (how == QLatin1String("back")) {
      QTest::mouseClick(back, Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
      // Sent to the focused widget instead of the dialog, so the row also proves that focus sits
      // where Escape can reach the dialog.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      // The dialog widget itself is the scrim and its panel sits inside it, so a point near the
      // top left corner lies outside the panel.
      QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QTRY_VERIFY(answer.ready());
    QCOMPARE(answer.get(), expected);
    // Polled because the dialog may leave the widget tree only some time after the answer has
    // arrived.
    QTRY_VERIFY(!w.find<DialogShell>(QStringLiteral("confirmDestructiveDialog")));
  }

  // The second click of a double click on a button that opens a dialog lands on the scrim the
  // first one brought; a later click there still dismisses it.
  void aDoubleClickThatOpensADialogLeavesItOpen() {
    Window w;
    auto *opener = new QPushButton(QStringLiteral("Abrir"), &w.widget);
    // Placed by hand in the corner, outside the window's layout, so that the dialog's panel does
    // not cover it.
    opener->move(8, 8);
    // The task is created inside the click handler but has to outlive it, so the handler fills
    // this slot in the test's scope.
    std::optional<QCoro::Task<>> task;
    Outcome<bool> answer;
    connect(opener, &QPushButton::clicked, &w.widget, [&] {
      task.emplace(collect(confirmDestructive(opener, QStringLiteral("¿Eliminar?"),
                                              QStringLiteral("M"), QStringLiteral("Eliminar")),
                           answer));
    });
    QVERIFY(w.show());
    DialogShell *dialog = nullptr;
    {
      // Lives only for the two quick clicks, so the plain click after the block counts as a
      // separate one.
      QuickClicks clicks;
      clicks.click(opener);
      dialog = w.find<DialogShell>(QStringLiteral("confirmDestructiveDialog"));
      QVERIFY(dialog);
      // If the panel covered this point, the second click would hit the panel and the test would
      // pass without touching the scrim.
      QVERIFY(!dialog->panel()->geometry().contains(opener->geometry().center()));
      clicks.click(opener);
    }
    QVERIFY(!dialog->isFinished());
    QVERIFY(dialog->isVisible());
    QVERIFY(!answer.ready());

    // Same spot as the second quick click, but now the scrim has to take it as a dismissal and
    // answer false.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, opener->geometry().center());
    QTRY_VERIFY(answer.ready());
    QCOMPARE(answer.get(), false);
  }

  void confirmKeepsTabInsideTheDialog() {
    Window w;
    QVERIFY(w.show());
    Outcome<bool> answer;
    auto task = collect(confirmDestructive(w.page, QStringLiteral("T"), QStringLiteral("M"),
                                           QStringLiteral("Liberar")),
                        answer);
    auto *dialog = w.find<DialogShell>(QStringLiteral("confirmDestructiveDialog"));
    // Four presses are more than the two buttons the dialog is known to hold, so focus has to wrap
    // round. A leak would reach the page button behind it. isAncestorOf is false for the widget
    // itself, so focus must be on a child of the dialog.
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(answer.ready());
  }

  void scriptedAnswerSkipsTheDialog_data() {
    QTest::addColumn<bool>("scripted");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void scriptedAnswerSkipsTheDialog() {
    QFETCH(bool, scripted);
    Window w;
    QVERIFY(w.show());
    // Has to be set before the call, since the question looks for a scripted answer as it starts.
    confirm_destructive_seam::setNextAnswer(scripted);
    Outcome<bool> answer;
    auto task = collect(confirmDestructive(w.page, QStringLiteral("¿Cancelar la reserva?"),
                                           QStringLiteral("Se avisa al jugador."),
                                           QStringLiteral("Cancelar reserva")),
                        answer);
    // Checked without polling: a scripted answer must be there as soon as the call returns, with
    // no turn of the event loop.
    QVERIFY(answer.ready());
    QCOMPARE(answer.get(), scripted);
    QVERIFY(!w.find<DialogShell>(QStringLiteral("confirmDestructiveDialog")));
    // The request is recorded even though no dialog was built, so a scripted test can still check
    // what the user would have been asked.
    QCOMPARE(confirm_destructive_seam::lastRequest()->confirmLabel,
             QStringLiteral("Cancelar reserva"));
    // The script answers one question only.
    Outcome<bool> next;
    auto second = collect(
        confirmDestructive(w.page, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("OK")),
        next);
    QVERIFY(w.find<DialogShell>(QStringLiteral("confirmDestructiveDialog")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(next.ready());
  }

  void closingTheWindowEndsAnOpenDialog() {
    // Held on the heap so that the test can destroy the window while the dialog is still open.
    auto w = std::make_unique<Window>();
    QVERIFY(w->show());
    Outcome<bool> answer;
    auto task = collect(confirmDestructive(w->page, QStringLiteral("T"), QStringLiteral("M"),
                                           QStringLiteral("Eliminar")),
                        answer);
    // Destroys the dialog along with its window. The waiting coroutine must still resume, with
    // false, or its caller would stay suspended for good.
    w.reset();
    QTRY_VERIFY(answer.ready());
    QCOMPARE(answer.get(), false);
  }

  void bottomSheetReturnsItsValue() {
    Window w;
    QVERIFY(w.show());
    Outcome<QVariant> result;
    auto task =
        collect(showBottomSheet(w.page,
                                [](BottomSheet &sheet) {
                                  sheet.setTitle(QStringLiteral("Elegí la cancha"));
                                  for (const QString &court :
                                       {QStringLiteral("Cancha 1"), QStringLiteral("Cancha 2")}) {
                                    // The court name serves as both label and object name, which
                                    // is how the test finds the button for "Cancha 2" below.
                                    auto *b = textButton(court, court, sheet.panel());
                                    sheet.contentLayout()->addWidget(b);
                                    // The sheet is the connection's context, so the handler goes
                                    // when the sheet does. The court is captured by copy because
                                    // the loop variable refers into a temporary list that is gone
                                    // by the time of the click.
                                    QObject::connect(b, &QPushButton::clicked, &sheet,
                                                     [&sheet, court] { sheet.finish(court); });
                                  }
                                }),
                result);
    auto *sheet = w.find<BottomSheet>(QStringLiteral("bottomSheet"));
    QVERIFY(sheet);
    // Equal bottoms mean the panel has finished coming in and rests on the lower edge of the
    // sheet.
    QTRY_COMPARE(sheet->panel()->geometry().bottom(), sheet->rect().bottom());
    QCOMPARE(QAccessible::queryAccessibleInterface(sheet)->role(), QAccessible::Dialog);
    auto *choice = sheet->findChild<QPushButton *>(QStringLiteral("Cancha 2"));
    QVERIFY(choice);
    QTest::mouseClick(choice, Qt::LeftButton);
    QTRY_VERIFY(result.ready());
    QCOMPARE(result.get().toString(), QStringLiteral("Cancha 2"));
  }

  void bottomSheetsStackAndDismissOneAtATime() {
    Window w;
    QVERIFY(w.show());
    Outcome<QVariant> outer;
    Outcome<QVariant> inner;
    std::optional<QCoro::Task<>> innerTask;
    auto task = collect(
        showBottomSheet(w.page,
                        [&](BottomSheet &sheet) {
                          auto *more = textButton(QStringLiteral("Más"),
                                                  QStringLiteral("moreButton"), sheet.panel());
                          sheet.contentLayout()->addWidget(more);
                          // The button pointer is copied because the local variable ends with this
                          // builder, long before the click. What is captured by reference,
                          // innerTask and inner, belongs to the test and is still alive.
                          QObject::connect(more, &QPushButton::clicked, &sheet, [&, anchor = more] {
                            innerTask.emplace(
                                collect(showBottomSheet(anchor, [](BottomSheet &) {}), inner));
                          });
                        }),
        outer);
    QTest::mouseClick(w.find<QPushButton>(QStringLiteral("moreButton")), Qt::LeftButton);
    // Ordered from the oldest to the newest, so last() is the inner sheet and first() the outer.
    // The list is a snapshot of pointers: after the inner sheet closes, only first() may still be
    // used.
    const auto open = ModalOverlay::openOverlays(w.page);
    QCOMPARE(open.size(), 2);
    QVERIFY(open.last()->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(inner.ready());
    // An invalid QVariant means the sheet was dismissed without a choice.
    QVERIFY(!inner.get().isValid());
    // One Escape must close the top sheet only.
    QVERIFY(!outer.ready());
    QTest::mouseClick(open.first(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(outer.ready());
    QVERIFY(!outer.get().isValid());
  }

  void bottomSheetDragDownDismisses() {
    Window w;
    QVERIFY(w.show());
    Outcome<QVariant> result;
    auto task = collect(showBottomSheet(w.page,
                                        [](BottomSheet &sheet) {
                                          auto *body = new QLabel(QStringLiteral("Contenido"));
                                          // Gives the panel enough height for the drags below to
                                          // move it.
                                          body->setMinimumHeight(200);
                                          sheet.contentLayout()->addWidget(body);
                                        }),
                        result);
    auto *sheet = w.find<BottomSheet>(QStringLiteral("bottomSheet"));
    QTRY_COMPARE(sheet->panel()->geometry().bottom(), sheet->rect().bottom());
    QWidget *handle = sheet->dragHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 5));
    // Built by hand to state the button roles: a move changes no button, hence NoButton, while the
    // left one is reported as held down.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 40), handle->mapToGlobal(QPointF(10, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    // Pressed at y 5 and moved to y 40, which gives 40 - 5 = 35.
    QCOMPARE(sheet->dragOffset(), 35);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, 40));
    // A short drag springs back.
    QCOMPARE(sheet->dragOffset(), 0);
    QVERIFY(!result.ready());

    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 5));
    // A drag of 400 - 5 = 395, far longer than the one that sprang back. The global position is
    // worked out before the event is sent, while the handle is still at rest.
    QMouseEvent far(QEvent::MouseMove, QPointF(10, 400), handle->mapToGlobal(QPointF(10, 400)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &far);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, 400));
    QTRY_VERIFY(result.ready());
    QVERIFY(!result.get().isValid());
  }

  void messagesShowOneAfterTheOther() {
    Window w;
    QVERIFY(w.show());
    SnackBarHost *host = SnackBarHost::of(&w.widget);
    // Attached before the first message, otherwise its signal would be missed and the count of 2
    // below would fail.
    QSignalSpy shown(host, &SnackBarHost::messageShown);
    showSnackBar(w.page, QStringLiteral("Reserva creada"), 30ms);
    showSnackBar(w.page, QStringLiteral("Te reenviamos el email de verificación."), 30ms);
    QCOMPARE(host->currentText(), QStringLiteral("Reserva creada"));
    // The second message waits its turn; it neither replaces the first nor shows beside it.
    QCOMPARE(host->pendingTexts(),
             QStringList{QStringLiteral("Te reenviamos el email de verificación.")});
    FIND_CHILD(QLabel, label, host, "snackBarLabel");
    QVERIFY(host->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Reserva creada"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(host->geometry().bottom() < w.widget.height());

    // Nothing is clicked here, so only the 30 ms running out can bring up the next message.
    QTRY_COMPARE(host->currentText(), QStringLiteral("Te reenviamos el email de verificación."));
    QVERIFY(host->pendingTexts().isEmpty());
    QTRY_VERIFY(!host->isShowing());
    QVERIFY(!host->isVisible());
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(1).at(0).toString(),
             QStringLiteral("Te reenviamos el email de verificación."));
  }

  void messageActionRunsAndDismisses() {
    Window w;
    QVERIFY(w.show());
    int undone = 0;
    // Ten seconds is longer than the test needs, so the message goes away because of the click and
    // not because its time ran out.
    showSnackBar(w.page, QStringLiteral("Reserva cancelada"), 10s,
                 SnackBarAction{QStringLiteral("Deshacer"), [&undone] { ++undone; }});
    SnackBarHost *host = SnackBarHost::of(w.page, false);
    QVERIFY(host);
    FIND_CHILD(QPushButton, action, host, "snackBarActionButton");
    QCOMPARE(action->text(), QStringLiteral("Deshacer"));
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(undone, 1);
    QVERIFY(!host->isShowing());
  }

  void drawerClosesOnEscapeAndOutsideClick_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("outside click") << false;
  }
  void drawerClosesOnEscapeAndOutsideClick() {
    QFETCH(bool, escape);
    Window w;
    QVERIFY(w.show());
    auto *entry = new QPushButton(QStringLiteral("Estadísticas"));
    auto *drawer = new NavigationDrawer(w.page, entry);
    QSignalSpy finished(drawer, &ModalOverlay::finished);
    drawer->open();
    // The panel comes in from the left and is fully open once its left edge is at 0.
    QTRY_COMPARE(drawer->panel()->geometry().left(), 0);
    QVERIFY(drawer->panel()->width() <= 300);
    if (escape) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      // With a window 900 wide this is x = 890, well to the right of a panel at most 300 wide.
      QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(w.widget.width() - 10, 10));
    }
    // Not polled: the signal must come during the input event itself, and once only. Leaving the
    // list of open overlays may take longer.
    QCOMPARE(finished.count(), 1);
    QTRY_VERIFY(ModalOverlay::openOverlays(w.page).isEmpty());
  }

  void datePickerIsSpanishAndReturnsTheDay() {
    Window w;
    QVERIFY(w.show());
    Outcome<std::optional<QDate>> picked;
    auto task = collect(pickDate(w.page, QDate(2024, 12, 2)), picked);
    auto *calendar = w.find<QCalendarWidget>(QStringLiteral("datePickerCalendar"));
    QVERIFY(calendar);
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    // QLocale counts months from 1, and days from 1 for Monday.
    QCOMPARE(calendar->locale().monthName(12), QStringLiteral("diciembre"));
    QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
    // Differs from the initial 2 December, so an untouched default cannot pass for the picked day.
    calendar->setSelectedDate(QDate(2024, 12, 24));
    QTest::mouseClick(w.find<QPushButton>(QStringLiteral("acceptButton")), Qt::LeftButton);
    QTRY_VERIFY(picked.ready());
    QCOMPARE(picked.get(), std::optional<QDate>(QDate(2024, 12, 24)));
  }

  void timePickerCancelGivesNothing() {
    Window w;
    QVERIFY(w.show());
    Outcome<std::optional<QTime>> picked;
    auto task = collect(pickTime(w.page, QTime(18, 30)), picked);
    auto *edit = w.find<QTimeEdit>(QStringLiteral("timePickerEdit"));
    QCOMPARE(edit->text(), QStringLiteral("18:30"));
    QTest::mouseClick(w.find<QPushButton>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QTRY_VERIFY(picked.ready());
    // The outer optional is filled, as the picker has answered; the inner one is empty because it
    // was cancelled.
    QVERIFY(!picked.get().has_value());
  }

  // Digits typed into the picker as it opens give a whole time.
  void typedDigitsGiveAWholeTime_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("time");
    QTest::newRow("four digits") << QStringLiteral("0450") << QTime(4, 50);
    // No hour is 45, so the 4 has to stand alone as the hour and 50 become the minutes, the same
    // time as with the leading zero.
    QTest::newRow("three digits") << QStringLiteral("450") << QTime(4, 50);
    QTest::newRow("evening") << QStringLiteral("2130") << QTime(21, 30);
  }
  void typedDigitsGiveAWholeTime() {
    QFETCH(QString, typed);
    QFETCH(QTime, time);
    Window w;
    QVERIFY(w.show());
    Outcome<std::optional<QTime>> picked;
    auto task = collect(pickTime(w.page, QTime(18, 30)), picked);
    auto *edit = w.find<QTimeEdit>(QStringLiteral("timePickerEdit"));
    QVERIFY(edit);
    // The digits go to whichever widget has focus, so typing earlier could send them elsewhere.
    // They replace the initial 18:30 without any selecting or clearing first.
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::mouseClick(w.find<QPushButton>(QStringLiteral("acceptButton")), Qt::LeftButton);
    QTRY_VERIFY(picked.ready());
    // A missing result becomes a null QTime, whose text is empty, so the comparison fails with a
    // readable message instead of dereferencing nothing.
    QCOMPARE(picked.get().value_or(QTime()).toString(), time.toString());
  }
};

// Supplies main() and the QApplication behind qApp. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestOverlays)
#include "test_overlays.moc"

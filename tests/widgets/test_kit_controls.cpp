/*
 * Exercises the kit's controls the way a person or a screen reader does, with clicks, keys, pastes
 * and accessible actions, and checks what they draw, report and expose. The tests common to all
 * buttons are driven by a table of kind names, which kitButton() turns into widgets and OneButton
 * puts in a window. The others build one control in a Window and use it there. Focus and key tests
 * need that window to be active, so show() has to succeed before input is sent. Animated changes
 * are polled, and the rest is compared at once.
 */
#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/chip.h"
#include "widgets/circular_progress.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/segmented_button.h"
#include "widgets/stepper.h"
#include "widgets/switch_tile.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The widget is declared before the layout that is installed on it, since members are initialised
// in that order. It owns all that add() puts in, so a test needs no deletes.
struct Window {
  QWidget widget;
  QVBoxLayout *layout = new QVBoxLayout(&widget);

  // Returns the child with its own type, so a test can create, place and keep a control in one
  // expression.
  template <typename T> T *add(T *child) {
    layout->addWidget(child);
    return child;
  }
  // Waits for the window to be active and not just visible, because keyboard focus is given only
  // inside an active window. False on a timeout, which the callers turn into a failure.
  bool show() {
    widget.resize(480, 360);
    widget.show();
    widget.activateWindow();
    return QTest::qWaitForWindowActive(&widget);
  }
};

// One of every kind of the kit's buttons, by the name the tables use; its click counted.
QAbstractButton *kitButton(const QString &kind, QWidget *parent) {
  const QString label = QStringLiteral("Agregar");
  if (kind == u"chip") {
    return new Chip(label, Chip::Kind::choice, parent);
  }
  if (kind == u"filter chip") {
    return new Chip(label, Chip::Kind::filter, parent);
  }
  if (kind == u"segment") {
    auto *segments = new SegmentedButton({QStringLiteral("Día"), label}, parent);
    // The row starts with its first segment chosen, so this second one is a segment that a click
    // can still choose. The caller gets the segment, while its parent, the row, is what has to go
    // into a layout.
    return segments->segment(1);
  }
  if (kind == u"switch") {
    return new Switch(parent);
  }
  if (kind == u"icon") {
    auto *button = new QToolButton(parent);
    setKind(button, theme::ButtonKind::icon);
    button->setIcon(materialIcon(QStringLiteral("add")));
    button->setIconSize(QSize(24, 24));
    button->setAccessibleName(label);
    return button;
  }
  // at() throws for a name that is not listed, so a misspelt kind in a table fails instead of
  // testing some other button.
  const std::map<QString, theme::ButtonKind> kinds{
      {QStringLiteral("filled"), theme::ButtonKind::filled},
      {QStringLiteral("outlined"), theme::ButtonKind::outlined},
      {QStringLiteral("text"), theme::ButtonKind::text},
      {QStringLiteral("danger"), theme::ButtonKind::danger},
      {QStringLiteral("tonal"), theme::ButtonKind::tonal}};
  return new MaterialButton(kinds.at(kind), label, parent);
}

// Used by the _data functions. The row is named after the kind, so a failure report tells which
// button it was.
void addButtonKinds(const QStringList &kinds) {
  QTest::addColumn<QString>("kind");
  for (const QString &kind : kinds) {
    QTest::newRow(qPrintable(kind)) << kind;
  }
}

// The switch is not listed, as the disabled look is checked for these kinds alone; the focus test
// adds it for itself.
const QStringList buttonKinds{"filled", "outlined", "text", "danger",     "tonal",
                              "icon",   "segment",  "chip", "filter chip"};

// A window holding one kit button of a kind.
struct OneButton {
  Window w;
  QAbstractButton *button = nullptr;
  explicit OneButton(const QString &kind) {
    auto *holder = w.add(new QWidget());
    auto *row = new QVBoxLayout(holder);
    button = kitButton(kind, holder);
    // A segment's parent is its SegmentedButton, not the holder, so the whole row is added; taking
    // the segment out of it would break the row.
    row->addWidget(button->parentWidget() == holder ? button : button->parentWidget());
  }
};

// The button as its window draws it, the window's own state (focus, hover) included.
QImage drawn(QAbstractButton *button) {
  // Pending layout requests are handled first so that the grab has the final size. The fixed
  // format lets two images be compared pixel by pixel.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  return button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Sends a move with the left button held, as in a drag. The event goes straight to the target, so
// the point may lie outside it, as it does for a widget that has grabbed the mouse.
void sendMove(QWidget *target, QPoint local) {
  QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

} // namespace

class TestKitControls : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  // A button that cannot be pressed looks it, whatever its kind: checked by what is drawn.
  void everyKindOfButtonLooksDisabled_data() { addButtonKinds(buttonKinds); }
  void everyKindOfButtonLooksDisabled() {
    QFETCH(QString, kind);
    OneButton one(kind);
    QVERIFY(one.w.show());
    QAbstractButton *button = one.button;
    const QImage enabled = drawn(button);
    button->setEnabled(false);
    const QImage disabled = drawn(button);
    // With sizes equal, the difference checked next comes from the drawing and not from a button
    // that grew or shrank.
    QCOMPARE(disabled.size(), enabled.size());
    QVERIFY2(disabled != enabled, qPrintable(kind + QStringLiteral(" looks the same disabled")));
  }

  // Enter and Return press the focused button as Space does; a disabled one stays.
  void enterPressesTheFocusedButton_data() {
    addButtonKinds({"filled", "tonal", "icon", "segment", "chip"});
  }
  void enterPressesTheFocusedButton() {
    QFETCH(QString, kind);
    OneButton one(kind);
    QVERIFY(one.w.show());
    QAbstractButton *button = one.button;
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks.size(), 1);
    // The Enter key of the numeric pad is a different key code from Return, so both are tried. The
    // spy keeps its count, hence 2.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.size(), 2);
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks.size(), 2);
  }

  // The focus the keyboard brings draws a dark ring round the edge of every kind of kit control
  // that takes it, icon tool buttons, chips and switches included.
  void theKeyboardFocusDrawsARing_data() {
    QStringList kinds = buttonKinds;
    kinds << QStringLiteral("switch");
    addButtonKinds(kinds);
  }
  void theKeyboardFocusDrawsARing() {
    QFETCH(QString, kind);
    OneButton one(kind);
    // Added after the kit button, so it follows in the tab order and one step back from it lands
    // on the control under test.
    auto *other = one.w.add(filledButton(QStringLiteral("Otro"), QStringLiteral("otherButton")));
    QVERIFY(one.w.show());
    other->setFocus(Qt::OtherFocusReason);
    // As a person brings it, from the next button back (into a row of segments, onto its chosen
    // one).
    QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
    auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    QVERIFY(focused && focused != other);
    // In a row of segments the focus goes to the chosen one, which is the first and not the
    // segment held in one.button, so a sibling is accepted.
    QVERIFY(focused == one.button || focused->parentWidget() == one.button->parentWidget());
    // The middle of the top edge, one pixel in: clear of the rounded corners and where the ring
    // runs.
    const QPoint edge(focused->width() / 2, 1);
    const QColor ring = drawn(focused).pixelColor(edge);
    other->setFocus(Qt::OtherFocusReason);
    const QColor rest = drawn(focused).pixelColor(edge);
    const QColor navy = theme::color(theme::colors::navy);
    // Adds up the differences of the three channels and allows less than 90, since smoothing
    // blends the ring with what is behind it. Differences of 20, 30 and 35 make 85 and pass.
    QVERIFY2(std::abs(ring.red() - navy.red()) + std::abs(ring.green() - navy.green()) +
                     std::abs(ring.blue() - navy.blue()) <
                 90,
             qPrintable(kind + QLatin1Char(' ') + ring.name()));
    // The same pixel without focus has to differ; otherwise a control with a dark border at rest
    // would pass without any ring.
    QVERIFY(ring != rest);
  }

  // A screen reader's action on a kit control reaches whoever listens to its click, as a
  // person's click does: a view tab or a filter chip that only flips its check mark changes
  // nothing.
  void everyKitControlAnswersItsAccessibleActionAsAClick_data() {
    addButtonKinds({"filled", "tonal", "icon", "segment", "chip", "filter chip", "switch"});
  }
  void everyKitControlAnswersItsAccessibleActionAsAClick() {
    QFETCH(QString, kind);
    OneButton one(kind);
    QVERIFY(one.w.show());
    QAbstractButton *button = one.button;
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    // Taken from the interface and not listed here, so an action that a control adds later is
    // tested too.
    QStringList names = actions->actionNames();
    // Moving the focus is no click.
    names.removeAll(QAccessibleActionInterface::setFocusAction());
    QVERIFY(!names.isEmpty());
    qsizetype expected = 0;
    // Each action has to give exactly one click. The count runs on across the actions, and it is
    // polled because a click may be delivered after doAction() returns.
    for (const QString &name : names) {
      actions->doAction(name);
      ++expected;
      QTRY_COMPARE(clicks.size(), expected);
    }
  }

  void busyButtonShowsRingAndIsDisabled() {
    Window w;
    auto *button = w.add(filledButton(QStringLiteral("Ingresar"), QStringLiteral("loginButton")));
    QVERIFY(w.show());
    QSignalSpy clicks(button, &QPushButton::clicked);

    button->setBusy(true);
    QVERIFY(!button->isEnabled());
    QVERIFY(button->busyIndicator()->isVisible());
    // The ring takes the colour of the button's text, so it can be seen: onPrimary on a filled
    // button, primary on the outlined one tested below.
    QCOMPARE(button->busyIndicator()->metrics().color, theme::color(theme::colors::onPrimary));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    // A screen enabling its buttons meanwhile does not end the busy state.
    button->setEnabled(true);
    QVERIFY(!button->isEnabled());
    // The label stays readable through text() while the ring is shown, so code that reads it is
    // not affected by the busy state.
    QCOMPARE(button->text(), QStringLiteral("Ingresar"));

    button->setBusy(false);
    QVERIFY(button->isEnabled());
    QVERIFY(!button->busyIndicator()->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
  }

  // Leaving the busy state brings back the enabled state that the caller had set, and does not
  // simply enable the button.
  void busyKeepsADisabledButtonDisabled() {
    Window w;
    auto *button = w.add(outlinedButton(QStringLiteral("Guardar"), QStringLiteral("saveButton")));
    QVERIFY(w.show());
    button->setEnabled(false);
    button->setBusy(true);
    button->setBusy(false);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->busyIndicator()->metrics().color, theme::color(theme::colors::primary));
  }

  void tapScaleShrinksWhilePressedAndLetsTheButtonClick_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled button") << true;
    QTest::newRow("disabled button") << false;
  }
  // Pressing shrinks the button in both rows, but the click arrives only when it is enabled: the
  // wrapper sees the mouse even where the button ignores it.
  void tapScaleShrinksWhilePressedAndLetsTheButtonClick() {
    QFETCH(bool, enabled);
    Window w;
    auto *button = new QPushButton(QStringLiteral("Ingresar"));
    button->setMinimumSize(200, 52);
    button->setEnabled(enabled);
    auto *tap = w.add(new TapScale(button));
    QVERIFY(w.show());
    QSignalSpy clicks(button, &QPushButton::clicked);
    // Read before the press, as the full size to compare with during and after the animation.
    const int fullWidth = tap->width();

    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(tap->isPressed());
    QTRY_COMPARE(tap->currentScale(), TapScale::pressedScale);
    // The scaled width is a fraction while widgets have whole pixels, so one pixel of rounding is
    // allowed.
    QVERIFY(qAbs(button->width() - fullWidth * TapScale::pressedScale) <= 1);
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(!tap->isPressed());
    QTRY_COMPARE(tap->currentScale(), 1.0);
    QCOMPARE(button->width(), fullWidth);
    QCOMPARE(clicks.count(), enabled ? 1 : 0);
  }

  void tapScaleWithCallbackTapsAndCancelsOnDragOff() {
    Window w;
    auto *card = new QLabel(QStringLiteral("Cancha 1"));
    card->setMinimumSize(200, 80);
    int taps = 0;
    // A label has no click of its own, so here the wrapper has to recognise the tap and call the
    // function.
    auto *tap = w.add(new TapScale(card, [&taps] { ++taps; }));
    QVERIFY(w.show());

    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QCOMPARE(taps, 1);

    QTest::mousePress(card, Qt::LeftButton, {}, card->rect().center());
    QVERIFY(tap->isPressed());
    // Far outside the card, so the press is given up at once. The release that follows must not
    // count as a tap, and taps stays at 1.
    sendMove(card, QPoint(-300, -300));
    QVERIFY(!tap->isPressed());
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(-300, -300));
    QCOMPARE(taps, 1);
    QTRY_COMPARE(tap->currentScale(), 1.0);
  }

  // pressedChanges() counts both directions, so two presses in a row make one change and the
  // release makes the second. Without the guard the repeated press would count as well.
  void tapScaleIgnoresARepeatedPress() {
    Window w;
    auto *button = new QPushButton(QStringLiteral("Ingresar"));
    auto *tap = w.add(new TapScale(button));
    QVERIFY(w.show());
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(tap->pressedChanges(), 1);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(tap->pressedChanges(), 2);
  }

  void tapScaleWithCallbackIsAnAccessibleButton() {
    Window w;
    int taps = 0;
    auto *tap = w.add(new TapScale(new QLabel(QStringLiteral("Cancha")), [&taps] { ++taps; }));
    tap->setAccessibleName(QStringLiteral("Cancha 1"));
    QVERIFY(w.show());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tap);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Cancha 1"));
    // The screen reader's press and the Space key below both run the callback once, so the count
    // goes 1, then 2.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(taps, 1);
    tap->setFocus();
    QTest::keyClick(tap, Qt::Key_Space);
    QCOMPARE(taps, 2);
  }

  void labelFloatsOnFocusOrContent() {
    Window w;
    auto *field = w.add(new TextField(QStringLiteral("Nombre del club")));
    auto *other = w.add(new QLineEdit());
    QVERIFY(w.show());
    // Gives the focus to the other field first; this one could otherwise hold it from the start,
    // and its label would already be floating.
    other->setFocus();
    QTRY_VERIFY(!field->isLabelFloating());
    // The position at rest, read once the label is down, is what the later positions are compared
    // with.
    const int restingY = field->floatingLabel()->y();

    field->lineEdit()->setFocus();
    QTRY_VERIFY(field->isLabelFloating());
    // Polled apart from the flag above, since the state may change before the label has finished
    // moving.
    QTRY_VERIFY(field->floatingLabel()->y() < restingY);

    other->setFocus();
    QTRY_VERIFY(!field->isLabelFloating());
    QTRY_COMPARE(field->floatingLabel()->y(), restingY);

    // The other field still has the focus, so the label floats here because of the content alone,
    // and drops again once the text is empty.
    field->setText(QStringLiteral("Korvel"));
    QVERIFY(field->isLabelFloating());
    field->setText(QString());
    QVERIFY(!field->isLabelFloating());
    QCOMPARE(field->lineEdit()->accessibleName(), QStringLiteral("Nombre del club"));
  }

  void errorReplacesHelperText() {
    Window w;
    auto *field = w.add(new TextField(QStringLiteral("Tu email")));
    field->setHelperText(QStringLiteral("Te mandamos un link para verificarlo"));
    QVERIFY(w.show());
    QCOMPARE(field->supportingLabel()->text(),
             QStringLiteral("Te mandamos un link para verificarlo"));
    field->setErrorText(QStringLiteral("Ingresá un email válido."));
    QVERIFY(field->hasError());
    QCOMPARE(field->supportingLabel()->text(), QStringLiteral("Ingresá un email válido."));
    QCOMPARE(field->supportingLabel()->palette().color(QPalette::WindowText),
             theme::color(theme::colors::error));
    // An empty error means none: the helper text was kept underneath and returns without being set
    // again.
    field->setErrorText(QString());
    QCOMPARE(field->supportingLabel()->text(),
             QStringLiteral("Te mandamos un link para verificarlo"));
  }

  void passwordEyeTogglesMasking() {
    Window w;
    auto *field = w.add(new TextField(QStringLiteral("Contraseña")));
    field->setLeadingIcon(QStringLiteral("lock"));
    field->setPasswordToggle();
    QVERIFY(w.show());
    auto *eye = field->findChild<QToolButton *>(QStringLiteral("passwordToggleButton"));
    QVERIFY(eye);
    QVERIFY(field->isTextHidden());
    // The name says what a click would do and not the present state, so it is "Mostrar" while the
    // text is hidden.
    QCOMPARE(eye->accessibleName(), QStringLiteral("Mostrar contraseña"));
    QTest::mouseClick(eye, Qt::LeftButton);
    QVERIFY(!field->isTextHidden());
    QCOMPARE(eye->accessibleName(), QStringLiteral("Ocultar contraseña"));
    QTest::mouseClick(eye, Qt::LeftButton);
    QVERIFY(field->isTextHidden());
  }

  // The shown form uses dots for thousands and a comma for centavos. Text that cannot be read as
  // an amount stays as typed, so the person can correct it.
  void moneyFieldFormatsWhatIsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thousands") << "1500"
                               << "1.500";
    QTest::newRow("millions") << "1234567"
                              << "1.234.567";
    QTest::newRow("centavos after a comma") << "1500,5"
                                            << "1.500,5";
    // The typed dot does not fix a group: the digits 1, 5, 0, 0, 0 are grouped again from the
    // right, which gives 15.000.
    QTest::newRow("typed separators regrouped") << "1.5000"
                                                << "15.000";
    QTest::newRow("a comma alone") << ","
                                   << "0,";
    QTest::newRow("a sign stays to be mended") << "-5"
                                               << "-5";
    QTest::newRow("letters stay to be mended") << "1a5"
                                               << "1a5";
  }
  void moneyFieldFormatsWhatIsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Window w;
    QStringList reported;
    auto *field = w.add(new MoneyField(QStringLiteral("Precio"), {}, {}, QStringLiteral("ARS"),
                                       [&reported](const QString &t) { reported << t; }));
    QVERIFY(w.show());
    field->lineEdit()->setFocus();
    // The keys arrive one by one and the field regroups after each, so the caret has to be put
    // back at the end every time or the next digit would land in the wrong place.
    QTest::keyClicks(field->lineEdit(), typed);
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->lineEdit()->cursorPosition(), int(shown.size()));
    // The callback gets the text as shown, with its separators, and not the raw keys.
    QCOMPARE(reported.isEmpty() ? QString() : reported.last(), shown);
  }

  // A form filled from stored amounts must not look edited: only typing reaches the page.
  void moneyFieldReportsOnlyThePersonsEdits_data() {
    // Whole pesos, turned into cents by the test. A negative number stands for a field that is not
    // filled at all.
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("filled by the program") << qint64(5000) << QString() << QStringList();
    // The field shows 5.000; a 1 at the end makes the digits 50001, so one report of 50.001 is
    // expected.
    QTest::newRow("typed after filling")
        << qint64(5000) << QStringLiteral("1") << QStringList{QStringLiteral("50.001")};
    // The dot after 5.000 is dropped when the text is regrouped. The shown text ends as it was, so
    // nothing is reported.
    QTest::newRow("a separator that changes nothing is no edit")
        << qint64(5000) << QStringLiteral(".") << QStringList();
    QTest::newRow("typed into an empty field")
        << qint64(-1) << QStringLiteral("150")
        << QStringList{QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("150")};
  }
  void moneyFieldReportsOnlyThePersonsEdits() {
    QFETCH(qint64, stored);
    QFETCH(QString, typed);
    QFETCH(QStringList, reported);
    Window w;
    QStringList heard;
    auto *field = w.add(new MoneyField(QStringLiteral("Precio"), {}, {}, QStringLiteral("ARS"),
                                       [&heard](const QString &t) { heard << t; }));
    QVERIFY(w.show());
    if (stored >= 0) {
      // Fills the field both ways a page can, by cents and by text; a report from either would
      // show up in heard.
      field->setCents(stored * 100);
      field->setText(formatMoneyInput(stored * 100));
      QCOMPARE(field->text(), formatMoneyInput(stored * 100));
    }
    field->lineEdit()->setFocus();
    // Moves the caret to the end without selecting, so the typed keys add to the amount and do not
    // replace it.
    field->lineEdit()->end(false);
    QTest::keyClicks(field->lineEdit(), typed);
    QCOMPARE(heard, reported);
  }

  void moneyFieldCleansPastedTextAndKeepsTheCaretAtTheEnd() {
    Window w;
    auto *field = w.add(new MoneyField(QStringLiteral("Precio")));
    QVERIFY(w.show());
    FIND_CHILD(QLabel, prefix, field, "textFieldPrefix");
    QCOMPARE(prefix->text(), QStringLiteral("ARS "));
    field->lineEdit()->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("$ 12,5"));
    // The sign and the space are dropped. What is left, 12,5, means 12 pesos and 50 centavos, so
    // 1250 cents.
    field->lineEdit()->paste();
    QCOMPARE(field->text(), QStringLiteral("12,5"));
    QCOMPARE(field->lineEdit()->cursorPosition(), 4);
    QCOMPARE(field->cents(), std::optional<qint64>(1250));
    // Centavos after a dot, as a calculator writes them, are centavos too.
    field->lineEdit()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1234.56"));
    field->lineEdit()->paste();
    QCOMPARE(field->text(), QStringLiteral("1.234,56"));
    QCOMPARE(field->cents(), std::optional<qint64>(123456));

    field->setCents(150000);
    QCOMPARE(field->text(), QStringLiteral("1.500"));
    // The caret sits after the 1 of 1.500, so typing 2 gives the digits 12500. The text becomes
    // 12.500 and the caret goes to its end, position 6.
    field->lineEdit()->setCursorPosition(1);
    QTest::keyClick(field->lineEdit(), Qt::Key_2);
    QCOMPARE(field->text(), QStringLiteral("12.500"));
    QCOMPARE(field->lineEdit()->cursorPosition(), 6);
    QCOMPARE(field->cents(), std::optional<qint64>(1250000));
    QCOMPARE(parseMoneyField(*field), std::optional<qint64>(1250000));
    // A digit deleted leaves the thousands regrouped, never a dot read as centavos.
    field->setCents(150000);
    field->lineEdit()->end(false);
    // Backspace leaves 1.50 for a moment. The dot is a leftover thousands separator here, so the
    // digits are read as 150 pesos.
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("150"));
  }

  void moneyFieldRefusesAmountsPastTheCeiling_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<qint64>>("cents");
    // In cents, 999999999 pesos are 99999999900, which is 99 below the highest amount the message
    // names.
    QTest::newRow("at the ceiling") << "999999999" << std::optional<qint64>(99999999900);
    QTest::newRow("a peso past it") << "1000000000" << std::optional<qint64>();
    // Times 100 this is 92233720368547758100, too large for 64 bits; wrapped, it would come out as
    // 20 cents and pass under the ceiling. The limit has to hold before such a product is trusted.
    QTest::newRow("wrapping the cents") << "922337203685477581" << std::optional<qint64>();
  }
  void moneyFieldRefusesAmountsPastTheCeiling() {
    QFETCH(QString, typed);
    QFETCH(std::optional<qint64>, cents);
    Window w;
    auto *field = w.add(new MoneyField(QStringLiteral("Precio")));
    QVERIFY(w.show());
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), typed);
    QCOMPARE(field->cents(), cents);
    // refuses() is the exact opposite of having an amount in these rows, so a page can ask either
    // one.
    QCOMPARE(field->refuses(), !cents);
    QCOMPARE(field->errorText(),
             cents ? QString() : QStringLiteral("El monto máximo es $ 999.999.999,99"));
    // Typed back down to the ceiling, the message goes.
    field->lineEdit()->selectAll();
    // The selected text is replaced by the first key, so the field starts over and the old message
    // has to go without a reset.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("999999999"));
    QCOMPARE(field->cents(), std::optional<qint64>(99999999900));
    QCOMPARE(field->errorText(), QString());
  }

  // What a person types is read as the amount it shows, or refused with the reason under the
  // field: never read as another amount.
  void moneyFieldReadsTheAmountOrSaysWhy_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<std::optional<qint64>>("cents");
    QTest::addColumn<QString>("error");
    const std::optional<qint64> none;
    const QString unreadable = QStringLiteral("Ingresá un monto válido (ej: 1.500,50)");
    const QString ceiling = QStringLiteral("El monto máximo es $ 999.999.999,99");
    QTest::newRow("thousands") << "1.500"
                               << "1.500" << std::optional<qint64>(150000) << "";
    QTest::newRow("centavos") << "1.500,50"
                              << "1.500,50" << std::optional<qint64>(150050) << "";
    // The highest amount that is accepted, to the last centavo: 99999999999 cents.
    QTest::newRow("the ceiling") << "999.999.999,99"
                                 << "999.999.999,99" << std::optional<qint64>(99999999999) << "";
    QTest::newRow("a peso past it") << "1.000.000.000"
                                    << "1.000.000.000" << none << ceiling;
    // 2147483648 is 2 to the power of 31, one more than a signed 32 bit number holds. It has to be
    // shown whole and refused by the ceiling.
    QTest::newRow("past 32 bits") << "2147483648"
                                  << "2.147.483.648" << none << ceiling;
    QTest::newRow("negative") << "-5"
                              << "-5" << none << unreadable;
    QTest::newRow("letters") << "abc"
                             << "abc" << none << unreadable;
    // Refused, not rounded to two decimals, since either way of rounding would be an amount the
    // person did not type.
    QTest::newRow("three decimals") << "1,505"
                                    << "1,505" << none << unreadable;
    // Zero is an amount and not a missing one, so it comes back as 0 with no message.
    QTest::newRow("zero") << "0"
                          << "0" << std::optional<qint64>(0) << "";
  }
  void moneyFieldReadsTheAmountOrSaysWhy() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(std::optional<qint64>, cents);
    QFETCH(QString, error);
    Window w;
    auto *field = w.add(new MoneyField(QStringLiteral("Precio")));
    QVERIFY(w.show());
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), typed);
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->cents(), cents);
    // The free function has to agree with cents(). It runs before the message is compared, so an
    // error set by this reading counts too.
    QCOMPARE(parseMoneyField(*field), cents);
    QCOMPARE(field->errorText(), error);
    QCOMPARE(field->problem(), error);
  }

  void segmentedButtonKeepsOneSelected() {
    Window w;
    auto *segments = w.add(new SegmentedButton({QStringLiteral("Día"), QStringLiteral("Semana")}));
    QVERIFY(w.show());
    QSignalSpy changed(segments, &SegmentedButton::currentIndexChanged);
    QCOMPARE(segments->currentIndex(), 0);
    QTest::mouseClick(segments->segment(1), Qt::LeftButton);
    QCOMPARE(segments->currentIndex(), 1);
    // Clicking the chosen segment neither clears it nor reports a change, so the spy stays at one
    // signal.
    QTest::mouseClick(segments->segment(1), Qt::LeftButton);
    QCOMPARE(segments->currentIndex(), 1);
    QCOMPARE(changed.count(), 1);
  }

  void stepperStaysWithinBounds() {
    Window w;
    auto *stepper = w.add(new Stepper(1, 3, 1, QStringLiteral("Copias")));
    QVERIFY(w.show());
    QVERIFY(!stepper->decrementButton()->isEnabled());
    // Two clicks take the value from 1 to 3, the upper bound, where the button disables itself as
    // the other one did at the lower bound.
    QTest::mouseClick(stepper->incrementButton(), Qt::LeftButton);
    QTest::mouseClick(stepper->incrementButton(), Qt::LeftButton);
    QCOMPARE(stepper->value(), 3);
    QVERIFY(!stepper->incrementButton()->isEnabled());
    QCOMPARE(stepper->valueLabel()->text(), QStringLiteral("3"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(stepper);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), 3);
  }

  void switchTileTogglesFromTheWholeRow() {
    Window w;
    auto *tile = w.add(new SwitchTile(QStringLiteral("Imprimir al cobrar"),
                                      QStringLiteral("Saca un ticket por cada cobro")));
    QVERIFY(w.show());
    QSignalSpy toggled(tile, &SwitchTile::toggled);
    // 20 pixels from the left is over the text, away from the switch, so the row itself has to
    // take the click.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, tile->height() / 2));
    QVERIFY(tile->isChecked());
    // The interface asked is that of the switch inside, which has to carry the row's title as its
    // name; alone it would be announced without saying what it controls.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tile->toggle());
    QCOMPARE(iface->role(), QAccessible::CheckBox);
    QVERIFY(iface->state().checked);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Imprimir al cobrar"));
    QCOMPARE(toggled.count(), 1);
  }

  void progressRingIsAnAccessibleProgressBar() {
    Window w;
    auto *ring = w.add(new CircularProgress());
    QVERIFY(w.show());
    QVERIFY(ring->isSpinning());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(ring);
    QCOMPARE(iface->role(), QAccessible::ProgressBar);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Cargando"));
    // With a value the ring shows progress and stops spinning. The accessible value is a
    // percentage, so 0.5 reads as 50.
    ring->setValue(0.5);
    QVERIFY(!ring->isSpinning());
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), 50);
    ring->hide();
    // Without a value the ring would spin, but it is hidden now, so the animation must not start.
    ring->setValue(std::nullopt);
    QVERIFY(!ring->isSpinning());
  }
};

QTEST_MAIN(TestKitControls)
#include "test_kit_controls.moc"

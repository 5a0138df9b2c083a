/*
 * Checks that buildGuarded contains a failure while a widget is being built: an exception becomes
 * an AppErrorScreen carrying its message, and a widget built normally comes back unchanged under
 * the given parent.
 */
#include "core/ui/app_error_screen.h"
#include "support/find_child.h"
#include "support/test_waits.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <stdexcept>

class TestErrorScreen : public QObject {
  Q_OBJECT
private slots:
  void throwingBuilderShowsThePanelAndTheRestKeepsWorking() {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Otra cosa"), &window);
    layout->addWidget(button);
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // as returning void.
    QWidget *element =
        buildGuarded([]() -> QWidget * { throw std::runtime_error("boom en la grilla"); }, &window);
    layout->addWidget(element);
    window.show();

    auto *panel = qobject_cast<AppErrorScreen *>(element);
    QVERIFY(panel);
    QCOMPARE(panel->details(), QStringLiteral("boom en la grilla"));
    auto *detail = panel->findChild<QPlainTextEdit *>(QStringLiteral("errorDetailText"));
    QVERIFY(detail);
    QCOMPARE(detail->toPlainText(), QStringLiteral("boom en la grilla"));
    FIND_CHILD(QLabel, title, panel, "errorTitleLabel");
    QCOMPARE(title->text(), QStringLiteral("Se produjo un error en esta pantalla"));

    // The neighbour in the same window must still take clicks after the failure.
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
  }

  void builderThatSucceedsIsKept() {
    QWidget parent;
    // Created without a parent, so the parent checked below can only come from buildGuarded.
    auto *label = new QLabel(QStringLiteral("ok"));
    QCOMPARE(buildGuarded([label] { return label; }, &parent), label);
    QCOMPARE(label->parentWidget(), &parent);
  }
};

QTEST_MAIN(TestErrorScreen)
#include "test_error_screen.moc"

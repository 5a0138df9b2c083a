#include "core/state/state.h"
#include "core/ui/app_error_screen.h"
#include "core/ui/screen.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

inline const auto messageProvider =
    StateProvider<QString>([](Ref &) { return QStringLiteral("hola"); });

// Renders the message; throws while the message is "falla".
class MessageScreen : public Screen {
public:
  explicit MessageScreen(ProviderContainer &container) : Screen(container, nullptr) {
    auto *column = new QVBoxLayout(body());
    label_ = new QLabel(body());
    label_->setObjectName(QStringLiteral("messageLabel"));
    column->addWidget(label_);
  }
  void poke() { scheduleRender(); }
  int renders = 0;

protected:
  void render() override {
    ++renders;
    const QString message = ref().watch(messageProvider);
    if (message == QStringLiteral("falla")) {
      throw std::runtime_error("no se pudo mostrar");
    }
    label_->setText(message);
  }

private:
  QLabel *label_;
};

} // namespace

class ScreenTest : public QObject {
  Q_OBJECT
private slots:
  void firstRenderComesOnTheNextTurn() {
    ProviderContainer container;
    MessageScreen screen(container);
    QCOMPARE(screen.renders, 0);
    QTRY_COMPARE(screen.renders, 1);
    QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("messageLabel"))->text(),
             QStringLiteral("hola"));
  }

  void changesInOneTurnRenderOnce() {
    ProviderContainer container;
    MessageScreen screen(container);
    QTRY_COMPARE(screen.renders, 1);
    container.notifier(messageProvider).set(QStringLiteral("a"));
    container.notifier(messageProvider).set(QStringLiteral("b"));
    screen.poke();
    screen.poke();
    QCOMPARE(screen.renders, 1);
    QTRY_COMPARE(screen.renders, 2);
    QCoreApplication::processEvents();
    QCOMPARE(screen.renders, 2);
    QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("messageLabel"))->text(),
             QStringLiteral("b"));
  }

  void aThrowingRenderShowsTheErrorPanelAndRecovers() {
    ProviderContainer container;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *screen = new MessageScreen(container);
    auto *neighbour = new QLabel(QStringLiteral("vecino"), &window);
    column->addWidget(screen);
    column->addWidget(neighbour);
    window.show();
    QTRY_COMPARE(screen->renders, 1);

    container.notifier(messageProvider).set(QStringLiteral("falla"));
    QTRY_VERIFY(screen->showsError());
    auto *panel = screen->findChild<AppErrorScreen *>();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->details(), QStringLiteral("no se pudo mostrar"));
    QVERIFY(neighbour->isVisible());

    // Still watching: the next good state brings the content back.
    container.notifier(messageProvider).set(QStringLiteral("de nuevo"));
    QTRY_VERIFY(!screen->showsError());
    auto *label = screen->findChild<QLabel *>(QStringLiteral("messageLabel"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("de nuevo"));
  }

  void aDestroyedScreenIsNotRendered() {
    ProviderContainer container;
    auto *screen = new MessageScreen(container);
    delete screen; // its queued first render must not run
    QCoreApplication::processEvents();
    container.notifier(messageProvider).set(QStringLiteral("x"));
  }
};

QTEST_MAIN(ScreenTest)
#include "screen_test.moc"

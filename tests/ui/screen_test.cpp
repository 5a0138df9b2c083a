/*
 * Checks when a `Screen` renders and what it shows when rendering throws. Both test screens watch
 * the same message provider, and the message "falla" makes one throw from its whole `render()` and
 * the other from its middle section only. A change of state queues a render for a later turn of
 * the event loop, so the tests change the message and then poll. A whole render that fails puts an
 * `AppErrorScreen` in place of the content, a failing section gets one in its own place, and the
 * next good message takes it away. Each test has its own container, so messages don't carry over.
 */
#include "core/state/state.h"
#include "core/ui/app_error_screen.h"
#include "core/ui/screen.h"
#include "support/find_child.h"
#include "support/test_waits.h"

#include <QLabel>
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
  // Asks for a render with no change of state behind it, to show that such requests are merged
  // with those that come from the provider.
  void poke() { scheduleRender(); }
  int renders = 0;

protected:
  void render() override {
    // Counted before anything can throw, so a failed render counts as well.
    ++renders;
    // The watch comes before the throw. That keeps a failed render subscribed, and the next
    // message can bring the content back.
    const QString message = ref().watch(messageProvider);
    if (message == QStringLiteral("falla")) {
      throw std::runtime_error("no se pudo mostrar");
    }
    label_->setText(message);
  }

private:
  QLabel *label_;
};

// Three sections; the middle one cannot show the message "falla".
class SectionedScreen : public Screen {
public:
  explicit SectionedScreen(ProviderContainer &container) : Screen(container, nullptr) {
    auto *column = new QVBoxLayout(body());
    for (const char *name : {"firstSection", "middleSection", "lastSection"}) {
      auto *section = new QLabel(body());
      section->setObjectName(QLatin1String(name));
      // Gives each label a real height, so that comparing tops and bottoms tells their places
      // apart.
      section->setMinimumHeight(40);
      column->addWidget(section);
      sections_.push_back(section);
    }
  }
  QLabel *section(int index) const { return sections_.at(index); }

protected:
  void render() override {
    // Watched once, outside the sections, so a section that throws cannot cost the screen its
    // subscription. The lambdas below borrow `message` by reference and therefore must run before
    // `render()` returns.
    const QString message = ref().watch(messageProvider);
    renderSection(sections_[0], [&] { sections_[0]->setText(QStringLiteral("1: ") + message); });
    renderSection(sections_[1], [&] {
      if (message == QStringLiteral("falla")) {
        throw std::runtime_error("la sección no pudo mostrarse");
      }
      sections_[1]->setText(QStringLiteral("2: ") + message);
    });
    renderSection(sections_[2], [&] { sections_[2]->setText(QStringLiteral("3: ") + message); });
  }

private:
  std::vector<QLabel *> sections_;
};

} // namespace

class ScreenTest : public QObject {
  Q_OBJECT
private slots:
  void firstRenderComesOnTheNextTurn() {
    ProviderContainer container;
    MessageScreen screen(container);
    // Rendering can't happen in the base constructor, where a virtual call would not reach the
    // override, so the first render waits for the event loop.
    QCOMPARE(screen.renders, 0);
    QTRY_COMPARE(screen.renders, 1);
    FIND_CHILD(QLabel, message, &screen, "messageLabel");
    QCOMPARE(message->text(), QStringLiteral("hola"));
  }

  void changesInOneTurnRenderOnce() {
    ProviderContainer container;
    MessageScreen screen(container);
    QTRY_COMPARE(screen.renders, 1);
    container.notifier(messageProvider).set(QStringLiteral("a"));
    container.notifier(messageProvider).set(QStringLiteral("b"));
    screen.poke();
    screen.poke();
    // Four requests have been made, two messages and two pokes, and none has run yet. Together
    // they must take the count from 1 to 2, not to 5.
    QCOMPARE(screen.renders, 1);
    QTRY_COMPARE(screen.renders, 2);
    // One more turn, in which a second queued render would show itself.
    QCoreApplication::processEvents();
    QCOMPARE(screen.renders, 2);
    FIND_CHILD(QLabel, message, &screen, "messageLabel");
    QCOMPARE(message->text(), QStringLiteral("b"));
  }

  void aThrowingRenderShowsTheErrorPanelAndRecovers() {
    ProviderContainer container;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *screen = new MessageScreen(container);
    auto *neighbour = new QLabel(QStringLiteral("vecino"), &window);
    column->addWidget(screen);
    column->addWidget(neighbour);
    // `isVisible()` is true only when the ancestors are shown as well, so the visibility checks
    // need a window that is really on screen.
    window.show();
    QTRY_COMPARE(screen->renders, 1);

    container.notifier(messageProvider).set(QStringLiteral("falla"));
    QTRY_VERIFY(screen->showsError());
    auto *panel = screen->findChild<AppErrorScreen *>();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->details(), QStringLiteral("no se pudo mostrar"));
    // The error stays inside the screen that failed; the widget beside it is not covered.
    QVERIFY(neighbour->isVisible());

    // Still watching: the next good state brings the content back.
    container.notifier(messageProvider).set(QStringLiteral("de nuevo"));
    QTRY_VERIFY(!screen->showsError());
    auto *label = screen->findChild<QLabel *>(QStringLiteral("messageLabel"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("de nuevo"));
  }

  void aThrowingSectionShowsThePanelInItsOwnPlace() {
    ProviderContainer container;
    SectionedScreen screen(container);
    screen.resize(400, 600);
    screen.show();
    QTRY_COMPARE(screen.section(2)->text(), QStringLiteral("3: hola"));

    container.notifier(messageProvider).set(QStringLiteral("falla"));
    QTRY_VERIFY(screen.sectionErrorPanel(screen.section(1)));
    AppErrorScreen *panel = screen.sectionErrorPanel(screen.section(1));
    // An exception caught by a section must not reach the screen, or the two good sections would
    // vanish behind a panel for the whole screen.
    QVERIFY(!screen.showsError());
    QCOMPARE(panel->details(), QStringLiteral("la sección no pudo mostrarse"));
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(!screen.section(1)->isVisible());
    // The other two go on showing, and the panel sits between them.
    QVERIFY(screen.section(0)->isVisible());
    QVERIFY(screen.section(2)->isVisible());
    QCOMPARE(screen.section(0)->text(), QStringLiteral("1: falla"));
    QCOMPARE(screen.section(2)->text(), QStringLiteral("3: falla"));
    // Polled because the layout places the panel in a later pass. `QRect::bottom()` is top +
    // height - 1, so a 40-pixel label at 0 has its bottom at 39 and a panel right under it, at 40,
    // passes.
    QTRY_VERIFY(panel->geometry().top() >= screen.section(0)->geometry().bottom());
    QVERIFY(panel->geometry().bottom() <= screen.section(2)->geometry().top());

    // Failing again keeps one panel in that place.
    screen.scheduleRender();
    // Renders at once with the message still failing, so the same section throws a second time
    // without any change of state.
    screen.flushRender();
    QTRY_COMPARE(screen.findChildren<AppErrorScreen *>().size(), 1);

    container.notifier(messageProvider).set(QStringLiteral("de nuevo"));
    QTRY_VERIFY(!screen.sectionErrorPanel(screen.section(1)));
    QTRY_VERIFY(screen.section(1)->isVisible());
    QCOMPARE(screen.section(1)->text(), QStringLiteral("2: de nuevo"));
    QVERIFY(screen.section(1)->geometry().top() >= screen.section(0)->geometry().bottom());
    // Waits for the panel itself to be gone and not merely hidden: `findChildren` also finds
    // hidden children.
    QTRY_COMPARE(screen.findChildren<AppErrorScreen *>().size(), 0);
  }

  void aDestroyedScreenIsNotRendered() {
    ProviderContainer container;
    auto *screen = new MessageScreen(container);
    delete screen; // its queued first render must not run
    QCoreApplication::processEvents();
    // The subscription must have ended with the screen. There is nothing left to compare, so this
    // can only fail by a call reaching the deleted object.
    container.notifier(messageProvider).set(QStringLiteral("x"));
  }
};

QTEST_MAIN(ScreenTest)
#include "screen_test.moc"

/*
 * Checks how a widget's watches keep providers alive, share them and let them go. Watcher plays
 * the part of a screen: each render is one pass over WidgetRef, and its counter records how often
 * the container called it back. The futures come from `answers`, so a fetch stays pending until
 * the test answers it, and calls() tells how many fetches were really started. Release and
 * delivery of answers may need the event loop, so tests poll with QTRY or process events before
 * they compare. The queue is shared by all tests and cleanup() empties it after each one.
 */
#include "core/state/state.h"
#include "pending_answers.h"
#include "support/test_waits.h"

#include <QDate>
#include <QWidget>

#include <memory>

namespace {

PendingAnswers<int> answers;

// Each build starts one fetch and stays suspended until the test answers. Under autoDispose the
// member goes once nobody watches it.
inline const auto bookingsForDateProvider = FutureProviderFamily<int, QDate>(
    [](Ref &, const QDate &) -> QCoro::Task<int> { co_return co_await answers.next(); },
    Retention::autoDispose);

// The same build without a retention argument, which leaves it in place after its last watcher has
// gone.
inline const auto keptForDateProvider = FutureProviderFamily<int, QDate>(
    [](Ref &, const QDate &) -> QCoro::Task<int> { co_return co_await answers.next(); });

inline const auto filterProvider = StateProvider<QString>([](Ref &) { return QString(); });

// A widget that watches like a screen does: one pass per render.
class Watcher {
public:
  // The WidgetRef is created on the widget and is not deleted by this class. Destroying the widget
  // alone is how a test ends its watches.
  explicit Watcher(ProviderContainer &container)
      : widget_(std::make_unique<QWidget>()),
        ref_(new WidgetRef(widget_.get(), container, [this] { ++changes; })) {}

  // A watch counts for one pass only: what was watched in the last pass and is not asked for again
  // between beginPass() and endPass() is dropped. The value is returned by copy, so it outlives
  // the pass.
  template <class P> auto render(const P &provider) {
    ref_->beginPass();
    auto value = ref_->watch(provider);
    ref_->endPass();
    return value;
  }
  WidgetRef &ref() { return *ref_; }
  void destroy() { widget_.reset(); }

  int changes = 0;

private:
  std::unique_ptr<QWidget> widget_;
  WidgetRef *ref_;
};

const QDate may1(2024, 5, 1);

} // namespace

class WidgetRefTest : public QObject {
  Q_OBJECT
private slots:
  // Ends the fetches that a test left waiting and sets the call count back to zero, so the next
  // test counts only its own.
  void cleanup() { answers.reset(); }

  void aKeyBuiltAnewOnEveryRenderDoesNotRefetch() {
    ProviderContainer container;
    Watcher watcher(container);
    for (int render = 0; render < 3; ++render) {
      // The key is built afresh on purpose: it must be matched by its value, since the object
      // differs on every round.
      watcher.render(bookingsForDateProvider(QDate(2024, 5, 1)));
      QCoreApplication::processEvents(); // lets a release check run between renders
    }
    QCOMPARE(answers.calls(), 1);
    QVERIFY(container.exists(bookingsForDateProvider(may1)));
  }

  void equalKeysFromTwoWidgetsShareOneFetch() {
    ProviderContainer container;
    Watcher first(container);
    Watcher second(container);
    first.render(bookingsForDateProvider(may1));
    // The same day reached by parsing text, so sharing cannot depend on both widgets using one
    // date object.
    second.render(
        bookingsForDateProvider(QDate::fromString(QStringLiteral("2024-05-01"), Qt::ISODate)));
    QCOMPARE(answers.calls(), 1);
    // A single answer is enough for both watchers, as only one fetch is waiting.
    answers.answer(4);
    QTRY_COMPARE(first.changes, 1);
    QTRY_COMPARE(second.changes, 1);
    QCOMPARE(second.render(bookingsForDateProvider(may1)).requireValue(), 4);
  }

  void releasedWhenTheLastWatchingWidgetGoes() {
    ProviderContainer container;
    Watcher first(container);
    Watcher second(container);
    first.render(bookingsForDateProvider(may1));
    second.render(bookingsForDateProvider(may1));
    answers.answer(1);
    QTRY_VERIFY(container.read(bookingsForDateProvider(may1)).hasValue());

    first.destroy();
    // Gives a release check its chance to run; the provider must survive it because the second
    // widget still watches.
    QCoreApplication::processEvents();
    QVERIFY(container.exists(bookingsForDateProvider(may1)));

    second.destroy();
    // Release is not immediate, so its end is polled for.
    QTRY_VERIFY(!container.exists(bookingsForDateProvider(may1)));

    Watcher again(container);
    // A released provider keeps nothing: the earlier answer 1 is gone, the new watch starts at
    // loading and a second fetch is made.
    QVERIFY(again.render(bookingsForDateProvider(may1)).isLoading());
    QCOMPARE(answers.calls(), 2);
  }

  void anAnswerForAReleasedProviderIsDropped() {
    ProviderContainer container;
    Watcher watcher(container);
    watcher.render(bookingsForDateProvider(may1));
    watcher.destroy();
    QTRY_VERIFY(!container.exists(bookingsForDateProvider(may1)));
    // The suspended build still stands in the queue although its provider is gone, so there is a
    // call to answer. The answer must not bring the provider back.
    answers.answer(9); // arrives for nobody
    QCoreApplication::processEvents();
    QVERIFY(!container.exists(bookingsForDateProvider(may1)));
  }

  void aWatchNotRenewedInARenderIsDropped() {
    ProviderContainer container;
    Watcher watcher(container);
    const QDate may2(2024, 5, 2);
    watcher.render(bookingsForDateProvider(may1));
    // This pass asks only for the second day, which ends the watch on the first.
    watcher.render(bookingsForDateProvider(may2));
    QTRY_VERIFY(!container.exists(bookingsForDateProvider(may1)));
    QVERIFY(container.exists(bookingsForDateProvider(may2)));
  }

  void aKeptProviderOutlivesItsWatchers() {
    ProviderContainer container;
    Watcher watcher(container);
    watcher.render(keptForDateProvider(may1));
    watcher.destroy();
    QCoreApplication::processEvents();
    QVERIFY(container.exists(keptForDateProvider(may1)));
  }

  void aChangeCallsTheWidgetBack() {
    ProviderContainer container;
    Watcher watcher(container);
    QCOMPARE(watcher.render(filterProvider), QString());
    container.notifier(filterProvider).set(QStringLiteral("ana"));
    // Compared without waiting: the callback has already run when set() returns.
    QCOMPARE(watcher.changes, 1);
    QCOMPARE(watcher.render(filterProvider), QStringLiteral("ana"));
    watcher.destroy();
    // The watcher object is still alive here and only its widget is gone, so the change has to
    // pass without reaching the destroyed widget.
    container.notifier(filterProvider).set(QStringLiteral("beto")); // nobody to call back
  }

  void usesTheCurrentContainerByDefault() {
    ProviderContainer container;
    ProviderScope scope(container);
    QWidget owner;
    // No container is passed, so the reference takes the one made current by the scope above,
    // which must therefore exist first.
    WidgetRef ref(&owner, [] {});
    ref.notifier(filterProvider).set(QStringLiteral("x"));
    QCOMPARE(container.read(filterProvider), QStringLiteral("x"));
  }
};

QTEST_MAIN(WidgetRefTest)
#include "widget_ref_test.moc"

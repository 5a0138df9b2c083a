#include "core/state/state.h"
#include "core/ui/action.h"
#include "support/test_waits.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace {

using Gate = std::shared_ptr<OneShot<int>>;

// Which round of builds this is: changing it rebuilds the counter.
inline const auto seasonProvider = StateProvider<int>([](Ref &) { return 1; });

// A notifier whose method waits and then uses its own members, as a real one does with its
// Ref and its state.
class CounterNotifier : public AsyncNotifier<int> {
public:
  QCoro::Task<> addLater(Gate gate) {
    setLoading();
    const int amount = co_await OneShot<int>::wait(gate);
    added_ += amount;
    setData(ref().read(seasonProvider) * 100 + added_);
  }

protected:
  QCoro::Task<int> build() override { co_return ref().watch(seasonProvider) * 100; }

private:
  int added_ = 0;
};

inline const auto counterProvider = AsyncNotifierProvider<CounterNotifier>(Retention::autoDispose);

enum class Discard { invalidated, watchedChanged, released };

// A widget that runs the notifier's method as its action.
class CounterPanel : public QWidget {
public:
  explicit CounterPanel(ProviderContainer &container) : container_(container) {}

  bool add(Gate gate) {
    ProviderContainer *container = &container_;
    return runAction(
        this, busy_,
        [container, gate] {
          return container->call(counterProvider, &CounterNotifier::addLater, gate);
        },
        [this] { ++done; }, [this](const ActionFailure &) { ++failed; });
  }
  bool isBusy() const { return busy_.isBusy(); }

  int done = 0;
  int failed = 0;

private:
  ProviderContainer &container_;
  ActionBusy busy_;
};

} // namespace

class NotifierCallTest : public QObject {
  Q_OBJECT
private slots:
  void aMethodOutlivesTheBuildThatMadeItsNotifier_data() {
    QTest::addColumn<Discard>("discard");
    QTest::newRow("invalidated") << Discard::invalidated;
    QTest::newRow("a watched provider changed") << Discard::watchedChanged;
    QTest::newRow("released") << Discard::released;
  }

  // The notifier is discarded while its method waits; the method ends on a live object
  // (AddressSanitizer sees any use of a freed one) and what it sets then is dropped.
  void aMethodOutlivesTheBuildThatMadeItsNotifier() {
    QFETCH(Discard, discard);
    ProviderContainer container;
    std::optional<ProviderSubscription> watching =
        container.listen(counterProvider, [](const AsyncValue<int> &) {});
    QTRY_COMPARE(container.read(counterProvider).valueOr(0), 100);

    auto gate = std::make_shared<OneShot<int>>();
    QCoro::Task<> adding = container.call(counterProvider, &CounterNotifier::addLater, gate);
    QVERIFY(container.read(counterProvider).isLoading());

    switch (discard) {
    case Discard::invalidated:
      container.invalidate(counterProvider);
      break;
    case Discard::watchedChanged:
      container.notifier(seasonProvider).set(2);
      break;
    case Discard::released:
      watching.reset();
      QTRY_VERIFY(!container.exists(counterProvider));
      break;
    }
    gate->complete(5);
    bool finished = false;
    auto waiting = [](QCoro::Task<> task, bool &flag) -> QCoro::Task<> {
      co_await std::move(task);
      flag = true;
    }(std::move(adding), finished);
    QTRY_VERIFY(finished);

    // No late update: the state is the new build's, without the old method's +5.
    const int season = discard == Discard::watchedChanged ? 2 : 1;
    QTRY_COMPARE(container.read(counterProvider).valueOr(0), season * 100);
  }

  // The same through a widget's action: the provider is rebuilt while the action waits; the
  // action ends, its busy flag clears and the provider keeps the rebuilt state.
  void anActionOnARebuiltNotifierClearsItsBusyFlag() {
    ProviderContainer container;
    auto watching = container.listen(counterProvider, [](const AsyncValue<int> &) {});
    QTRY_COMPARE(container.read(counterProvider).valueOr(0), 100);
    CounterPanel panel(container);
    auto gate = std::make_shared<OneShot<int>>();

    QVERIFY(panel.add(gate));
    QVERIFY(panel.isBusy());
    container.notifier(seasonProvider).set(3);
    QTRY_COMPARE(container.read(counterProvider).valueOr(0), 300);
    gate->complete(5);

    QTRY_VERIFY(!panel.isBusy());
    QCOMPARE(panel.done, 1);
    QCOMPARE(panel.failed, 0);
    QCOMPARE(container.read(counterProvider).valueOr(0), 300);
  }

  // A method called on the current notifier still changes the state.
  void aMethodOfTheCurrentNotifierSetsItsState() {
    ProviderContainer container;
    auto watching = container.listen(counterProvider, [](const AsyncValue<int> &) {});
    QTRY_COMPARE(container.read(counterProvider).valueOr(0), 100);
    CounterPanel panel(container);
    auto gate = std::make_shared<OneShot<int>>();
    QVERIFY(panel.add(gate));
    gate->complete(7);
    QTRY_COMPARE(panel.done, 1);
    QCOMPARE(container.read(counterProvider).valueOr(0), 107);
  }
};

QTEST_MAIN(NotifierCallTest)
#include "notifier_call_test.moc"

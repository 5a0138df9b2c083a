/*
 * Exercises the provider container without any widget: derived values, listeners, families,
 * notifiers, overrides, failing builds and the current-container scope. The providers are
 * constants shared by all tests, while their state lives in the container that each test creates,
 * so tests do not see each other's values. The build counters and the list of heard values are
 * globals that the builds write to, and init() clears them before each test. A typical test reads
 * or listens to build a provider, changes a source through its notifier, then compares both the
 * value and the number of builds.
 */
#include "core/state/state.h"
#include "support/test_waits.h"

#include <QDate>
#include <QSignalSpy>

namespace {

// The builds count themselves here because a returned value alone cannot show whether it was
// computed again or reused.
int doubledBuilds = 0;
int listeningBuilds = 0;
QList<int> heardBySource;

inline const auto sourceProvider = StateProvider<int>([](Ref &) { return 1; });

// watch() makes this build run again when the source changes: 1 gives 2, and 5 gives 10.
inline const auto doubledProvider = Provider<int>([](Ref &ref) {
  ++doubledBuilds;
  return ref.watch(sourceProvider) * 2;
});

// Depends on `doubled` and on `source` directly: a change of source must reach it once, with
// doubled already brought up to date.
inline const auto sumProvider =
    Provider<int>([](Ref &ref) { return ref.watch(doubledProvider) + ref.watch(sourceProvider); });

// Uses listen() where `doubled` uses watch(): a change of source runs the callback but leaves this
// build alone. The constant 7 makes it plain that the source's value plays no part in the result.
inline const auto listeningProvider = Provider<int>([](Ref &ref) {
  ++listeningBuilds;
  ref.listen(sourceProvider, [](const int &value) { heardBySource.append(value); });
  return 7;
});

// The key of a family, so it needs equality and a hash that agree. An absent city is a different
// key from a present one.
struct CityQuery {
  QString text;
  std::optional<QString> city;
  friend bool operator==(const CityQuery &, const CityQuery &) = default;
};
// An absent city is hashed as a one-character control string, so both forms go through the same
// call. A city with exactly that text would share the hash, but operator== still tells the two
// keys apart.
size_t qHash(const CityQuery &query, size_t seed = 0) {
  return qHashMulti(seed, query.text, query.city.value_or(QStringLiteral("\x01")));
}

int queryBuilds = 0;
inline const auto queryLabelProvider =
    ProviderFamily<QString, CityQuery>([](Ref &, const CityQuery &query) {
      ++queryBuilds;
      return query.text + QLatin1Char('|') + query.city.value_or(QStringLiteral("-"));
    });

// setState() is reached through public methods here, so a test can drive the state from outside.
// The build gives 0, which is the value the first set() is compared with.
class Counter : public Notifier<int> {
public:
  void increment() { setState(state() + 1); }
  void set(int value) { setState(value); }

protected:
  int build() override { return 0; }
};
inline const auto counterProvider = NotifierProvider<Counter>();

// Its build asks the counter to change; the change must wait until the build is over.
int counterSeenDuringBuild = -1;
inline const auto bumpingProvider = Provider<int>([](Ref &ref) {
  ref.notifier(counterProvider).increment();
  // Reads the counter straight after asking for the increment. It still sees 0, because the change
  // is held back until this build has ended.
  counterSeenDuringBuild = ref.read(counterProvider);
  return 0;
});

// A notifier with a key: build() receives it as a parameter and later methods get it from arg().
// For key 3 the state starts at 30 and one step makes it 33. The factor of ten keeps the starting
// value distinct from the step.
class StepCounter : public FamilyNotifier<int, int> {
public:
  void step() { setState(state() + arg()); }

protected:
  int build(const int &start) override { return start * 10; }
};
inline const auto stepCounterProvider = NotifierProviderFamily<StepCounter, int>();

inline const auto greetingProvider =
    Provider<QString>([](Ref &) { return QStringLiteral("hola"); });

// The return type is spelled out because a body that only throws would otherwise be deduced as
// void.
inline const auto throwingProvider =
    Provider<int>([](Ref &) -> int { throw std::runtime_error("sin datos"); });

inline const auto selfWatchingProvider = Provider<int>([](Ref &ref) -> int {
  // A variable declared with `auto` cannot be named inside its own initializer. The build
  // therefore goes through a function declared here and defined after the provider, which hands
  // back the same object.
  extern const Provider<int> &selfWatching();
  return ref.watch(selfWatching()) + 1;
});
const Provider<int> &selfWatching() {
  return selfWatchingProvider;
}

} // namespace

class StateContainerTest : public QObject {
  Q_OBJECT
private slots:
  // Qt Test calls this before every test function and before each data row, so build counts start
  // from zero for each row too.
  void init() {
    doubledBuilds = 0;
    listeningBuilds = 0;
    heardBySource.clear();
    queryBuilds = 0;
    counterSeenDuringBuild = -1;
  }

  void derivedProviderFollowsItsSource() {
    ProviderContainer container;
    // With source 1, doubled is 2 and the sum is 2 + 1 = 3. After set(5) it is 10 + 5 = 15.
    QCOMPARE(container.read(sumProvider), 3);
    container.notifier(sourceProvider).set(5);
    QCOMPARE(container.read(sumProvider), 15);
    QCOMPARE(container.read(doubledProvider), 10);
  }

  void watchedProviderRebuildsOncePerChange() {
    ProviderContainer container;
    QList<int> sums;
    // Listening builds the chain once but does not report the first value, so `sums` starts empty.
    // The subscription is kept in a variable so that it lasts through the change.
    auto subscription =
        container.listen(sumProvider, [&](const int &value) { sums.append(value); });
    QCOMPARE(doubledBuilds, 1);
    container.notifier(sourceProvider).set(2);
    QCOMPARE(doubledBuilds, 2);
    // One entry, 4 + 2 = 6. A sum made with the old doubled value would have added 2 + 2 = 4 to
    // the list first.
    QCOMPARE(sums, QList<int>({6}));
  }

  void unchangedStateNotifiesNobody_data() {
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("heard");
    // The counter is already 0 after its build, so setting 0 twice is no change at all.
    QTest::newRow("same value") << QList<int>{0, 0} << QList<int>{};
    QTest::newRow("new then same") << QList<int>{3, 3, 3} << QList<int>{3};
    // Each value is compared with the one just before it and not with those heard earlier, so the
    // return to 0 and then to 1 is told each time.
    QTest::newRow("back and forth") << QList<int>{1, 0, 1} << QList<int>{1, 0, 1};
  }
  void unchangedStateNotifiesNobody() {
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, heard);
    ProviderContainer container;
    QList<int> got;
    auto subscription = container.listen(counterProvider, [&](const int &v) { got.append(v); });
    for (int value : values) {
      container.notifier(counterProvider).set(value);
    }
    QCOMPARE(got, heard);
  }

  void listenDoesNotRebuild() {
    ProviderContainer container;
    QCOMPARE(container.read(listeningProvider), 7);
    // Holds a subscription on the listening provider itself while its source changes.
    auto keep = container.listen(listeningProvider, [](const int &) {});
    container.notifier(sourceProvider).set(4);
    container.notifier(sourceProvider).set(9);
    // Only the changes are heard; the source's initial 1 is not among them.
    QCOMPARE(heardBySource, QList<int>({4, 9}));
    QCOMPARE(listeningBuilds, 1);
  }

  void equalFamilyKeysShareOneProvider_data() {
    QTest::addColumn<CityQuery>("first");
    QTest::addColumn<CityQuery>("second");
    QTest::addColumn<int>("builds");
    const CityQuery rosario{QStringLiteral("ana"), QStringLiteral("Rosario")};
    QTest::newRow("equal") << rosario << CityQuery{QStringLiteral("ana"), QStringLiteral("Rosario")}
                           << 1;
    QTest::newRow("other city") << rosario
                                << CityQuery{QStringLiteral("ana"), QStringLiteral("Salta")} << 2;
    // Guards the key's optional field: the same text with and without a city must give two builds.
    QTest::newRow("city absent vs present")
        << CityQuery{QStringLiteral("ana"), std::nullopt} << rosario << 2;
    QTest::newRow("both absent") << CityQuery{QStringLiteral("ana"), std::nullopt}
                                 << CityQuery{QStringLiteral("ana"), std::nullopt} << 1;
  }
  void equalFamilyKeysShareOneProvider() {
    QFETCH(CityQuery, first);
    QFETCH(CityQuery, second);
    QFETCH(int, builds);
    ProviderContainer container;
    container.read(queryLabelProvider(first));
    container.read(queryLabelProvider(second));
    // Counted before the last read. One build for two reads means that the second key found the
    // first key's provider.
    QCOMPARE(queryBuilds, builds);
    QCOMPARE(container.read(queryLabelProvider(second)),
             second.text + QLatin1Char('|') + second.city.value_or(QStringLiteral("-")));
  }

  void familyNotifierGetsItsKey() {
    ProviderContainer container;
    // Asking for the notifier is enough to build the member: no read comes first, and step()
    // already finds 30 to add to.
    container.notifier(stepCounterProvider(3)).step();
    QCOMPARE(container.read(stepCounterProvider(3)), 33);
    QCOMPARE(container.read(stepCounterProvider(2)), 20);
  }

  void invalidatingAFamilyRebuildsEveryMember() {
    ProviderContainer container;
    container.notifier(stepCounterProvider(1)).step();
    container.notifier(stepCounterProvider(2)).step();
    // Passing the family itself, not a member, drops all its states. The members held 11 and 22
    // and go back to 10 and 20.
    container.invalidate(stepCounterProvider);
    QCOMPARE(container.read(stepCounterProvider(1)), 10);
    QCOMPARE(container.read(stepCounterProvider(2)), 20);
  }

  void invalidatingOneMemberLeavesTheOthers() {
    ProviderContainer container;
    container.notifier(stepCounterProvider(1)).step();
    container.notifier(stepCounterProvider(2)).step();
    // Only key 1 is rebuilt, to 10. Key 2 keeps its step and stays at 22.
    container.invalidate(stepCounterProvider(1));
    QCOMPARE(container.read(stepCounterProvider(1)), 10);
    QCOMPARE(container.read(stepCounterProvider(2)), 22);
  }

  void stateChangeDuringBuildWaitsForTheBuild() {
    ProviderContainer container;
    QList<int> heard;
    // Listening first builds the counter, so the listener is in place before the bumping build
    // asks for its change.
    auto subscription = container.listen(counterProvider, [&](const int &v) { heard.append(v); });
    container.read(bumpingProvider);
    QCOMPARE(counterSeenDuringBuild, 0);
    // The held-back increment has been applied by the time the outer read returns, and the
    // listener has heard it once.
    QCOMPARE(container.read(counterProvider), 1);
    QCOMPARE(heard, QList<int>({1}));
  }

  void overrideReplacesAProviderInOneContainer() {
    // The override belongs to the container it was given to; the provider constant is untouched,
    // so a plain container still builds "hola".
    ProviderContainer overridden({greetingProvider.overrideWithValue(QStringLiteral("chau"))});
    ProviderContainer plain;
    QCOMPARE(overridden.read(greetingProvider), QStringLiteral("chau"));
    QCOMPARE(plain.read(greetingProvider), QStringLiteral("hola"));
  }

  void familyOverrideReplacesEveryMember() {
    // A family override receives the key as well, so one replacement function answers for every
    // member.
    ProviderContainer container({queryLabelProvider.overrideWith(
        [](Ref &, const CityQuery &query) { return query.text.toUpper(); })});
    QCOMPARE(container.read(queryLabelProvider(CityQuery{QStringLiteral("ana"), std::nullopt})),
             QStringLiteral("ANA"));
  }

  void aThrowingBuildRethrowsOnRead() {
    ProviderContainer container;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, container.read(throwingProvider));
  }

  void aProviderWatchingItselfFails() {
    ProviderContainer container;
    // The cycle is reported as a logic_error, where endless recursion would otherwise end the
    // process.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, container.read(selfWatchingProvider));
  }

  void currentContainerFollowsTheScope() {
    QVERIFY(!ProviderContainer::hasCurrent());
    ProviderContainer outer;
    {
      // Scopes nest like a stack: each makes its container current and its end brings back the one
      // before. A scope is declared after its container, so it ends first and never leaves a
      // destroyed container current.
      ProviderScope outerScope(outer);
      ProviderContainer inner;
      {
        ProviderScope innerScope(inner);
        QCOMPARE(&ProviderContainer::current(), &inner);
      }
      QCOMPARE(&ProviderContainer::current(), &outer);
    }
    QVERIFY(!ProviderContainer::hasCurrent());
  }
};

QTEST_MAIN(StateContainerTest)
#include "state_container_test.moc"

/*
 * Tests how asynchronous providers move between loading, data and error. Their builds are
 * coroutines that suspend on a queue of pending answers, and the test releases those answers by
 * hand, which fixes the order in which competing builds finish. Each test reads the outcome
 * through its own ProviderContainer, while the two queues are shared by the file and emptied after
 * every test.
 */
#include "core/state/state.h"
#include "pending_answers.h"
#include "support/test_waits.h"

#include <QCoro/QCoroTask>

namespace {

// Each call of next() adds a waiting entry. answer() releases the oldest one and answerAt() one by
// position, so a test must know which build or method asked first.
PendingAnswers<int> answers;

// A plain value that tests change to make the provider watching it build again.
inline const auto clubIdProvider =
    StateProvider<QString>([](Ref &) { return QStringLiteral("a"); });

// Stands for a club-scoped fetch: watches the selected club, answers later.
inline const auto clubNameProvider = FutureProvider<QString>([](Ref &ref) -> QCoro::Task<QString> {
  // Watched before the first suspension, and kept in a local, so the answer is joined to the club
  // this build started with: club "a" and answer 1 give "a1" even if the selection has changed
  // since.
  const QString clubId = ref.watch(clubIdProvider);
  const int answer = co_await answers.next();
  co_return clubId + QString::number(answer);
});

// Takes one entry of `answers` per build, so the number waiting tells how many builds are in
// flight.
inline const auto countProvider =
    FutureProvider<int>([](Ref &) -> QCoro::Task<int> { co_return co_await answers.next(); });

// Never suspends, so its value is there on the first read.
inline const auto immediateProvider =
    FutureProvider<int>([](Ref &) -> QCoro::Task<int> { co_return 42; });

// A default AuthState, with both fields empty, stands for signed out; the equality lets tests
// compare against it directly.
struct AuthState {
  QString token;
  QString user;
  friend bool operator==(const AuthState &, const AuthState &) = default;
};

// Used by both the restore in build() and the sign-in method, so when both are pending the answers
// go out in the order they asked.
PendingAnswers<QString> logins;

// The shape of a session controller: restores in build, signs in and out by methods.
class AuthController : public AsyncNotifier<AuthState> {
public:
  // The arguments are taken by value because the coroutine still needs them after it has
  // suspended, when the caller's temporaries are gone.
  QCoro::Task<> loginWithClubCredentials(QString club, QString password) {
    // Held until the coroutine ends: the provider may replace this notifier during the wait, and
    // the lines after it still use its members.
    auto self = retainSelf();
    setLoading();
    try {
      const QString token = co_await logins.next();
      // The wait may have outlasted this notifier's place in the provider; if so, the token is
      // dropped and the state of its successor is left alone.
      if (!isAttached()) {
        co_return;
      }
      setData(AuthState{token, club + QLatin1Char(':') + password});
    } catch (...) {
      // The failure ends up in the state and not in the task, so whoever awaits the sign-in sees
      // it finish normally.
      setError(std::current_exception());
    }
  }
  void logout() { setData(AuthState{}); }

protected:
  // Only the token is restored and the user stays empty, so an empty token yields the signed-out
  // state.
  QCoro::Task<AuthState> build() override {
    const QString token = co_await logins.next();
    co_return AuthState{token, {}};
  }
};
inline const auto authControllerProvider = AsyncNotifierProvider<AuthController>();

} // namespace

class AsyncProviderTest : public QObject {
  Q_OBJECT
private slots:
  // The queues outlive each test's container; an entry left waiting would take the first answer of
  // the next test.
  void cleanup() {
    answers.reset();
    logins.reset();
  }

  void startsLoadingThenHoldsData() {
    ProviderContainer container;
    auto keep = container.listen(countProvider, [](const AsyncValue<int> &) {});
    QVERIFY(container.read(countProvider).isLoading());
    QVERIFY(!container.read(countProvider).hasValue());
    answers.answer(5);
    // Turns the event loop until the resumed build has delivered its value.
    QTRY_VERIFY(!container.read(countProvider).isLoading());
    QCOMPARE(container.read(countProvider).requireValue(), 5);
  }

  void anAnswerWithoutWaitingIsDataAtOnce() {
    ProviderContainer container;
    // No listener, no answer and no turn of the event loop is needed here.
    QCOMPARE(container.read(immediateProvider).requireValue(), 42);
  }

  void changeOfWatchedProviderNeverShowsTheOldAnswer() {
    ProviderContainer container;
    QList<AsyncValue<QString>> seen;
    auto keep =
        container.listen(clubNameProvider, [&](const AsyncValue<QString> &v) { seen.append(v); });
    answers.answer(1);
    QTRY_COMPARE(container.read(clubNameProvider).valueOr({}), QStringLiteral("a1"));

    // A change in a watched provider discards the old value, unlike invalidate(), which keeps it
    // as previous data.
    container.notifier(clubIdProvider).set(QStringLiteral("b"));
    // The data of club "a" is not shown for club "b", not even as previous data.
    QVERIFY(container.read(clubNameProvider).isLoading());
    QVERIFY(!container.read(clubNameProvider).hasValue());

    // Change again while "b" is in flight: the answer for "b" comes late and is dropped.
    container.notifier(clubIdProvider).set(QStringLiteral("c"));
    // The abandoned build for "b" still waits beside the one for "c". The next two answers
    // therefore go to "b" and then "c", giving a "b2" that must be dropped and a "c3" that must
    // stay.
    QCOMPARE(answers.waiting(), 2);
    answers.answer(2);
    answers.answer(3);
    QTRY_VERIFY(!container.read(clubNameProvider).isLoading());
    QCOMPARE(container.read(clubNameProvider).requireValue(), QStringLiteral("c3"));
    // The listener's history is searched as well, since a "b2" shown briefly would no longer be
    // visible in the final read.
    for (const auto &value : seen) {
      QVERIFY(value.valueOr({}) != QStringLiteral("b2"));
    }
  }

  void invalidateKeepsPreviousDataWhileRefreshing() {
    ProviderContainer container;
    auto keep = container.listen(countProvider, [](const AsyncValue<int> &) {});
    answers.answer(1);
    QTRY_VERIFY(container.read(countProvider).hasValue());
    // The same question is being asked again, so the old value 1 stays readable until 2 replaces
    // it.
    container.invalidate(countProvider);
    const auto refreshing = container.read(countProvider);
    QVERIFY(refreshing.isRefreshing());
    QCOMPARE(refreshing.requireValue(), 1);
    answers.answer(2);
    QTRY_VERIFY(!container.read(countProvider).isLoading());
    QCOMPARE(container.read(countProvider).requireValue(), 2);
  }

  void failedReloadKeepsPreviousData() {
    ProviderContainer container;
    auto keep = container.listen(countProvider, [](const AsyncValue<int> &) {});
    answers.answer(8);
    QTRY_VERIFY(container.read(countProvider).hasValue());
    container.invalidate(countProvider);
    answers.fail();
    QTRY_VERIFY(container.read(countProvider).hasError());
    // An error and a value can be held together: after the failed reload, requireValue() still
    // gives 8 instead of throwing.
    const auto failed = container.read(countProvider);
    QCOMPARE(failed.requireValue(), 8);
    QCOMPARE(failed.errorText(), QStringLiteral("el servicio falló"));
    QVERIFY(!failed.isLoading());
  }

  void firstFailureHasNoData() {
    ProviderContainer container;
    auto pending = container.future(countProvider);
    answers.fail();
    // The failure reaches whoever awaits the future as an exception, and the provider's state
    // keeps it too, this time with no earlier value beside it.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, runTask(std::move(pending)));
    QVERIFY(container.read(countProvider).hasError());
    QVERIFY(!container.read(countProvider).hasValue());
  }

  void awaitingAfterInvalidationYieldsTheRefetchedValue() {
    ProviderContainer container;
    auto first = container.future(countProvider);
    answers.answer(1);
    QCOMPARE(runTask(std::move(first)), 1);

    container.invalidate(countProvider);
    auto second = container.future(countProvider);
    // One entry shows that invalidating and then asking for the future starts a single new build,
    // not two.
    QCOMPARE(answers.waiting(), 1);
    answers.answer(2);
    QCOMPARE(runTask(std::move(second)), 2);
  }

  void anAnswerForAnInvalidatedBuildIsDropped() {
    ProviderContainer container;
    // Listening already starts the first build, which is why the invalidation that follows makes
    // two.
    auto keep = container.listen(countProvider, [](const AsyncValue<int> &) {});
    container.invalidate(countProvider); // before it answered: two builds in flight
    QCOMPARE(answers.waiting(), 2);
    answers.answerAt(1, 20); // the newer build answers first
    QTRY_COMPARE(container.read(countProvider).valueOr(0), 20);
    answers.answer(10); // the old build's answer arrives late
    // A dropped answer changes nothing that could be waited for, so the event loop is turned by
    // hand to let it arrive before the check.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(container.read(countProvider).requireValue(), 20);
  }

  void asyncNotifierRestoresThenSignsIn() {
    ProviderContainer container;
    QList<AsyncValue<AuthState>> seen;
    auto keep = container.listen(authControllerProvider,
                                 [&](const AsyncValue<AuthState> &v) { seen.append(v); });
    QVERIFY(container.read(authControllerProvider).isLoading());
    logins.answer(QString());
    QTRY_VERIFY(container.read(authControllerProvider).hasValue());
    QCOMPARE(container.read(authControllerProvider).requireValue(), AuthState{});

    auto login = container.notifier(authControllerProvider)
                     .loginWithClubCredentials(QStringLiteral("club"), QStringLiteral("pw"));
    // The method runs up to its first wait inside the call, so loading shows before any answer is
    // given.
    QVERIFY(container.read(authControllerProvider).isLoading());
    logins.answer(QStringLiteral("tok"));
    runTask(std::move(login));
    const AuthState signedIn = container.read(authControllerProvider).requireValue();
    QCOMPARE(signedIn.token, QStringLiteral("tok"));
    QCOMPARE(signedIn.user, QStringLiteral("club:pw"));

    container.notifier(authControllerProvider).logout();
    QCOMPARE(container.read(authControllerProvider).requireValue(), AuthState{});
  }

  void failedSignInIsAnError() {
    ProviderContainer container;
    auto restore = container.future(authControllerProvider);
    logins.answer(QString());
    // The restore has to finish first; otherwise the failure below would go to its entry, the
    // older one, and not to the sign-in.
    runTask(std::move(restore));
    auto login = container.notifier(authControllerProvider)
                     .loginWithClubCredentials(QStringLiteral("club"), QStringLiteral("mal"));
    logins.fail();
    // Does not throw, because the method has already turned the exception into state.
    runTask(std::move(login));
    const auto state = container.read(authControllerProvider);
    QVERIFY(state.hasError());
    QCOMPARE(state.errorText(), QStringLiteral("el servicio falló"));
  }

  void aMethodOfADiscardedNotifierChangesNothing() {
    ProviderContainer container;
    auto keep = container.listen(authControllerProvider, [](const AsyncValue<AuthState> &) {});
    auto restore = container.future(authControllerProvider);
    logins.answer(QStringLiteral("viejo"));
    runTask(std::move(restore));
    auto login = container.notifier(authControllerProvider)
                     .loginWithClubCredentials(QStringLiteral("club"), QStringLiteral("pw"));
    container.invalidate(authControllerProvider); // a new build, a new notifier
    // The old notifier's sign-in is first in the queue and the new build second, so the next
    // answer goes to the discarded sign-in. Running that to its end before answering the build
    // shows that its token never counts.
    QCOMPARE(logins.waiting(), 2);
    logins.answer(QStringLiteral("del login viejo"));
    runTask(std::move(login));
    logins.answer(QStringLiteral("restaurado"));
    QTRY_VERIFY(!container.read(authControllerProvider).isLoading());
    QCOMPARE(container.read(authControllerProvider).requireValue().token,
             QStringLiteral("restaurado"));
  }

  void aMethodSupersedesAPendingBuild() {
    ProviderContainer container;
    auto keep = container.listen(authControllerProvider, [](const AsyncValue<AuthState> &) {});
    // A state set by a method wins over a build that started earlier: the restored token arriving
    // afterwards must not sign the user in again.
    container.notifier(authControllerProvider).logout(); // while the restore is in flight
    logins.answer(QStringLiteral("restaurado tarde"));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(container.read(authControllerProvider).requireValue(), AuthState{});
  }

  void overrideWithValueAnswersAtOnce() {
    ProviderContainer container({countProvider.overrideWithValue(3)});
    QCOMPARE(container.read(countProvider).requireValue(), 3);
    // No call to the queue means the provider's own build never ran.
    QCOMPARE(answers.calls(), 0);
  }

  void notifierOverrideMayBeAFake() {
    // Replaces only the restore, which answers without waiting on `logins`; the sign-in and
    // sign-out methods are inherited.
    class SignedInAuth : public AuthController {
    protected:
      QCoro::Task<AuthState> build() override {
        co_return AuthState{QStringLiteral("t"), QStringLiteral("u")};
      }
    };
    ProviderContainer container(
        {authControllerProvider.overrideWith([] { return std::make_shared<SignedInAuth>(); })});
    QCOMPARE(container.read(authControllerProvider).requireValue().user, QStringLiteral("u"));
  }
};

QTEST_MAIN(AsyncProviderTest)
#include "async_provider_test.moc"

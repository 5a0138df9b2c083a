/*
 * Drives the selected-club notifier through a provider container whose secure store is backed by
 * an in-memory fake. init() gives each test a new storage and container, so neither a selection
 * nor a stored key carries over. The tests steer the fake, which can refuse calls, answer later or
 * hold them until released, and then compare the state in memory with the value kept under the
 * club's key. The order they pin down is store first, state second, with the last call deciding
 * when several overlap.
 */
#include "core/state/state.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <memory>

namespace {
const QString clubKey = QStringLiteral("club_selected_club_id");

// Gives a task without a result a bool to finish with, so that a PendingTask<bool> can hold it.
// Taking the task by value keeps it in this coroutine's frame while it is suspended.
QCoro::Task<bool> done(QCoro::Task<> task) {
  co_await std::move(task);
  co_return true;
}
} // namespace

class TestSelectedClub : public QObject {
  Q_OBJECT

  std::shared_ptr<InMemorySecureStorage> storage_;
  std::unique_ptr<ProviderContainer> container_;

  std::optional<QString> selected() { return container_->read(selectedClubIdProvider); }
  SelectedClubNotifier &notifier() { return container_->notifier(selectedClubIdProvider); }

private slots:
  void init() {
    storage_ = std::make_shared<InMemorySecureStorage>();
    // Only the secure store is replaced. The notifier reaches storage_ through it, so a test can
    // change the storage's behaviour after the container exists.
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage_))});
  }
  void cleanup() {
    // The container goes first, so its providers are destroyed while the storage is still held
    // here.
    container_.reset();
    storage_.reset();
  }

  void startsWithNoneEvenWhenAClubWasStored() {
    storage_->values.insert(clubKey, QStringLiteral("c-9"));
    // A store that fails every call shows that nothing is read.
    storage_->failing = true;
    QCOMPARE(selected(), std::nullopt);
  }

  void selectStoresTheIdBeforeTheStateChanges_data() {
    QTest::addColumn<bool>("storeAnswersLater");
    QTest::newRow("store answers at once") << false;
    QTest::newRow("store answers later") << true;
  }
  void selectStoresTheIdBeforeTheStateChanges() {
    QFETCH(bool, storeAnswersLater);
    if (storeAnswersLater) {
      storage_->answering = InMemorySecureStorage::Answering::later;
    }
    // Each entry pairs the new state with what the storage held when the listener ran. "c-1/c-1"
    // means the write was already there; a state set before its write would give "c-1/absent".
    QStringList seen;
    auto subscription =
        container_->listen(selectedClubIdProvider, [this, &seen](const std::optional<QString> &id) {
          seen << id.value_or(QStringLiteral("none")) + QLatin1Char('/') +
                      storage_->values.value(clubKey, QStringLiteral("absent"));
        });
    runTask(notifier().select(QStringLiteral("c-1")));
    QCOMPARE(selected(), std::optional<QString>(QStringLiteral("c-1")));
    QCOMPARE(storage_->values.value(clubKey), QStringLiteral("c-1"));
    // Comparing the whole list also shows that one select notifies once.
    QTRY_COMPARE(seen, QStringList{QStringLiteral("c-1/c-1")});

    runTask(notifier().select(QStringLiteral("c-2")));
    QCOMPARE(selected(), std::optional<QString>(QStringLiteral("c-2")));
    QCOMPARE(storage_->values.value(clubKey), QStringLiteral("c-2"));
  }

  // Calls in flight together: the one made last wins, whichever the store answers first.
  void theLastCallWins_data() {
    QTest::addColumn<bool>("answeredInOrder");
    QTest::newRow("answered in order") << true;
    QTest::newRow("answered last first") << false;
  }
  void theLastCallWins() {
    QFETCH(bool, answeredInOrder);
    storage_->answering = InMemorySecureStorage::Answering::held;
    PendingTask<bool> first(done(notifier().select(QStringLiteral("c-1"))));
    PendingTask<bool> second(done(notifier().select(QStringLiteral("c-2"))));
    // Both writes have reached the store and neither is answered, so the state must still be
    // empty.
    QCOMPARE(storage_->heldCalls(), QStringList(2, QStringLiteral("write ") + clubKey));
    QCOMPARE(selected(), std::nullopt);
    // Index 1 answers the second write while the first still waits. The late answer for c-1 must
    // then not replace c-2.
    storage_->release(answeredInOrder ? 0 : 1);
    QTRY_VERIFY((answeredInOrder ? first : second).isDone());
    storage_->release();
    QTRY_VERIFY(first.isDone() && second.isDone());
    QCOMPARE(selected(), std::optional<QString>(QStringLiteral("c-2")));

    // A clear made after a select wins over it the same way.
    PendingTask<bool> third(done(notifier().select(QStringLiteral("c-3"))));
    PendingTask<bool> clearing(done(notifier().clear()));
    // The select is held at index 0 and the clear at index 1, so the clear is answered first.
    storage_->release(1);
    QTRY_VERIFY(clearing.isDone());
    storage_->release();
    QTRY_VERIFY(third.isDone());
    QCOMPARE(selected(), std::nullopt);
  }

  void clearLeavesNoneAndTheKeyAbsent() {
    runTask(notifier().select(QStringLiteral("c-1")));
    runTask(notifier().clear());
    QCOMPARE(selected(), std::nullopt);
    QVERIFY(!storage_->values.contains(clubKey));
    // Clearing when nothing is selected is no failure.
    runTask(notifier().clear());
    QCOMPARE(selected(), std::nullopt);
  }

  void failingStorePropagatesAndKeepsTheState_data() {
    QTest::addColumn<bool>("clearing");
    QTest::newRow("select") << false;
    QTest::newRow("clear") << true;
  }
  void failingStorePropagatesAndKeepsTheState() {
    QFETCH(bool, clearing);
    runTask(notifier().select(QStringLiteral("c-1")));
    storage_->failing = true;
    auto attempt = clearing ? notifier().clear() : notifier().select(QStringLiteral("c-2"));
    failureOf<SecureStorageError>(std::move(attempt));
    // State and storage still agree on c-1, because the state changes only after the store has
    // succeeded.
    QCOMPARE(selected(), std::optional<QString>(QStringLiteral("c-1")));
    QCOMPARE(storage_->values.value(clubKey), QStringLiteral("c-1"));
  }
};

QTEST_MAIN(TestSelectedClub)
#include "test_selected_club.moc"

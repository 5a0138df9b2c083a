#include "core/state/state.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"

#include <QTest>

#include <memory>

namespace {
const QString clubKey = QStringLiteral("club_selected_club_id");
}

class TestSelectedClub : public QObject {
  Q_OBJECT

  std::shared_ptr<InMemorySecureStorage> storage_;
  std::unique_ptr<ProviderContainer> container_;

  std::optional<QString> selected() { return container_->read(selectedClubIdProvider); }
  SelectedClubNotifier &notifier() { return container_->notifier(selectedClubIdProvider); }

private slots:
  void init() {
    storage_ = std::make_shared<InMemorySecureStorage>();
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage_))});
  }
  void cleanup() {
    container_.reset();
    storage_.reset();
  }

  void startsWithNoneEvenWhenAClubWasStored() {
    storage_->values.insert(clubKey, QStringLiteral("c-9"));
    // A store that fails every call shows that nothing is read.
    storage_->failing = true;
    QCOMPARE(selected(), std::nullopt);
  }

  void selectStoresTheIdBeforeTheStateChanges() {
    QStringList seen;
    auto subscription =
        container_->listen(selectedClubIdProvider, [this, &seen](const std::optional<QString> &id) {
          seen << id.value_or(QStringLiteral("none")) + QLatin1Char('/') +
                      storage_->values.value(clubKey, QStringLiteral("absent"));
        });
    runTask(notifier().select(QStringLiteral("c-1")));
    QCOMPARE(selected(), std::optional<QString>(QStringLiteral("c-1")));
    QCOMPARE(storage_->values.value(clubKey), QStringLiteral("c-1"));
    QTRY_COMPARE(seen, QStringList{QStringLiteral("c-1/c-1")});

    runTask(notifier().select(QStringLiteral("c-2")));
    QCOMPARE(selected(), std::optional<QString>(QStringLiteral("c-2")));
    QCOMPARE(storage_->values.value(clubKey), QStringLiteral("c-2"));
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
    QCOMPARE(selected(), std::optional<QString>(QStringLiteral("c-1")));
    QCOMPARE(storage_->values.value(clubKey), QStringLiteral("c-1"));
  }
};

QTEST_MAIN(TestSelectedClub)
#include "test_selected_club.moc"

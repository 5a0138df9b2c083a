/*
 * Reads the class providers through a container wired to a fake HTTP service, first with no club
 * chosen and then with one selected. The tests listen to a provider, read its value from the same
 * container and count the requests that reached the service, which shows whether a value was
 * fetched, shared or produced without the network.
 */
#include "providers/classes_providers.h"
#include "support/fake_service.h"
#include "support/service_container.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <memory>

class TestClassesProviders : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ProviderContainer> container_;

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    container_ = containerOverService(fake_->baseUrl());
  }
  // The container goes first because it was built on the service's address. The members are
  // declared in the order that gives the same sequence on destruction.
  void cleanup() {
    container_.reset();
    fake_.reset();
  }

  void withoutClubListsAreEmptyAndTheDetailIsNone() {
    auto types = container_->listen(classTypesProvider, [](const auto &) {});
    auto students = container_->listen(classStudentsProvider({}), [](const auto &) {});
    auto detail = container_->listen(classStudentDetailProvider("u1"), [](const auto &) {});
    QVERIFY(container_->read(classTypesProvider).valueOrNull()->isEmpty());
    QVERIFY(container_->read(classStudentsProvider({})).valueOrNull()->isEmpty());
    // Two layers are checked here: the provider has a value, and that value is an optional holding
    // nothing.
    QVERIFY(!container_->read(classStudentDetailProvider("u1")).valueOrNull()->has_value());
    QVERIFY(fake_->requests().isEmpty());
  }

  // A screen rebuilt with a new query of the same text keeps the one it has.
  void equalQueriesShareOneFetch() {
    fake_->on("GET", "/clubs/c1/class-students")
        .reply(200, QJsonArray{QJsonObject{{"user_id", "u1"}}});
    // The reply is registered before the club is selected, so the first fetch already finds its
    // answer.
    selectClub(*container_, QStringLiteral("c1"));
    auto first = container_->listen(classStudentsProvider({QString("ana")}), [](const auto &) {});
    QTRY_VERIFY(container_->read(classStudentsProvider({QString("ana")})).hasValue());
    auto rebuilt = container_->listen(classStudentsProvider({QString("ana")}), [](const auto &) {});
    auto none = container_->listen(classStudentsProvider({}), [](const auto &) {});
    auto noneAgain = container_->listen(classStudentsProvider({}), [](const auto &) {});
    // Four listeners use two distinct queries, "ana" and none, so two requests are expected.
    // Sharing has to rest on the query's value, since each call builds a new object.
    QTRY_COMPARE(fake_->requestsTo("GET", "/clubs/c1/class-students").size(), 2);
    QTRY_VERIFY(container_->read(classStudentsProvider({})).hasValue());
    // Counted again once the answer is in, to catch a further request that came after the first
    // count.
    QCOMPARE(fake_->requestsTo("GET", "/clubs/c1/class-students").size(), 2);
    QCOMPARE(container_->read(classStudentsProvider({QString("ana")})).valueOrNull()->size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestClassesProviders)
#include "test_classes_providers.moc"

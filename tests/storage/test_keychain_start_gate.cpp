// The first read of the keyring loads its client (libsecret with GIO and libgcrypt); the host
// holds it back until the window's first frame is on the screen. Run on a private session bus
// with an unlocked keyring, in a process of its own so that nothing has loaded the client yet.
#include "plugins/keychain_secure_storage.h"
#include "plugins/start_gate.h"
#include "support/test_waits.h"

#include <QCoroTask>
#include <QUuid>

#include <dlfcn.h>

namespace {

bool keyringClientLoaded() {
  void *library = dlopen("libsecret-1.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (library) {
    dlclose(library);
  }
  return library != nullptr;
}

QCoro::Task<> readInto(SecureStorage &storage, QString key, bool &done,
                       std::optional<QString> &value) {
  value = co_await storage.read(std::move(key));
  done = true;
}

} // namespace

class TestKeychainStartGate : public QObject {
  Q_OBJECT

private slots:
  void aReadBeforeTheFirstFrameLoadsNothingUntilTheGateOpens() {
    QVERIFY(!keyringClientLoaded());
    auto gate = std::make_shared<StartGate>(std::chrono::hours(1));
    KeychainSecureStorage storage(QStringLiteral("quorvane-test-") +
                                      QUuid::createUuid().toString(QUuid::WithoutBraces),
                                  gate);
    bool done = false;
    std::optional<QString> value = QStringLiteral("not read");
    readInto(storage, QStringLiteral("never-written"), done, value);
    // Everything the read could have queued runs; none of it may reach the keyring.
    for (int round = 0; round < 5; ++round) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      QCoreApplication::sendPostedEvents();
    }
    QVERIFY(!done);
    QVERIFY(!keyringClientLoaded());

    gate->open();
    QTRY_VERIFY_WITH_TIMEOUT(done, scaledWait(10000));
    QCOMPARE(value, std::nullopt);
    QVERIFY(keyringClientLoaded());
  }

  void aGateThatNoFrameOpensOpensByItself() {
    StartGate gate(std::chrono::milliseconds(1));
    QTRY_VERIFY_WITH_TIMEOUT(gate.isOpen(), scaledWait(5000));
  }
};

QTEST_MAIN(TestKeychainStartGate)
#include "test_keychain_start_gate.moc"

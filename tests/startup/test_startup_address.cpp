#include "core/config/service_address.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/startup/bootstrap.h"
#include "core/ui/single_shot_timer.h"
#include "root_component.h"
#include "screens/common/auth_error_panel.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/log_capture.h"
#include "support/test_waits.h"
#include "widgets/text_field.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString addressRead = QStringLiteral("read club_api_base_url");
const QString silentStoreText = QStringLiteral(
    "El almacén seguro de la computadora no responde; tu sesión no se pudo recuperar.");
const QString limitLine = QStringLiteral("[Startup] el almacén seguro no dio la dirección del "
                                         "servicio en 100 ms: uso la dirección por defecto ");

} // namespace

// The panel started as the host starts it, over a secure store that answers only when the
// test lets it: a keychain that hangs, or one that answers late.
class TestStartupAddress : public QObject {
  Q_OBJECT

  std::shared_ptr<InMemorySecureStorage> storage_;
  std::unique_ptr<FakeService> builtIn_;
  std::unique_ptr<QWidget> window_;
  Quorvane *root_ = nullptr;

  void start(std::chrono::milliseconds limit) {
    StartupSettings settings;
    settings.defaultApiBaseUrl = builtIn_->url(QStringLiteral("/api"));
    settings.serviceAddressLimit = limit;
    settings.runRoot = [this] { root_ = mountQuorvane(window_.get()); };
    runBootstrap(std::move(settings));
  }
  // What the sign-in page says in its error box (empty while it is hidden or not there).
  QString signInNotice() const {
    const auto *panel = window_->findChild<AuthErrorPanel *>();
    return panel && !panel->isHidden() ? panel->text() : QString();
  }
  // The requests a service got beyond the health probe that goes out at every start.
  static QStringList sessionRequests(const FakeService &service) {
    QStringList paths;
    for (const RecordedRequest &request : service.requests()) {
      if (request.path != QStringLiteral("/health")) {
        paths << request.method + QLatin1Char(' ') + request.path;
      }
    }
    return paths;
  }
  // The stored service address points at `service`.
  void storeOverride(const FakeService &service) {
    storage_->values.insert(QStringLiteral("club_api_base_url"),
                            service.url(QStringLiteral("/api")));
  }
  // Answers the held read of `key` (the store holds each call until then).
  void answerRead(const QString &key) {
    const QString call = QStringLiteral("read ") + key;
    QTRY_VERIFY(storage_->heldCalls().contains(call));
    storage_->release(int(storage_->heldCalls().indexOf(call)));
  }

private slots:
  void init() {
    storage_ = std::make_shared<InMemorySecureStorage>();
    storage_->answering = InMemorySecureStorage::Answering::held;
    storage_->values.insert(QStringLiteral("club_refresh_token"), QStringLiteral("ref.1"));
    platform::registry().set<SecureStorage>(storage_);
    builtIn_ = std::make_unique<FakeService>();
    builtIn_->on(QStringLiteral("GET"), QStringLiteral("/health")).reply(200, QJsonObject{});
    builtIn_->on(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
        .reply(401, QJsonObject{});
    window_ = std::make_unique<QWidget>();
    window_->resize(1000, 700);
  }
  void cleanup() {
    // Whatever still waits on the store goes on before the panel goes away.
    storage_->answering = InMemorySecureStorage::Answering::atOnce;
    storage_->releaseAll();
    QTRY_VERIFY(storage_->heldCalls().isEmpty());
    window_.reset();
    root_ = nullptr;
    platform::registry().reset<SecureStorage>();
    ServiceAddress::reset();
    builtIn_.reset();
  }

  void theWindowComesAtOnceAndTheSavedSessionStaysAfterTheLimit() {
    LogCapture log;
    start(100ms);
    // The root is built and shows the waiting page while the store has answered nothing.
    QVERIFY(root_);
    QCOMPARE(root_->router().location(), QStringLiteral("/boot"));
    QVERIFY(storage_->heldCalls().contains(addressRead));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    // The session's own reads answer; the address never does.
    answerRead(QStringLiteral("club_auth_token"));
    answerRead(QStringLiteral("club_refresh_token"));
    // A stored override may exist: the saved token goes nowhere, and stays saved.
    QTRY_COMPARE(root_->router().location(), QStringLiteral("/login"));
    QTRY_COMPARE(signInNotice(), silentStoreText);
    QCOMPARE(log.startingWith(limitLine),
             QStringList{limitLine + builtIn_->url(QStringLiteral("/api"))});
    QVERIFY(storage_->heldCalls().contains(addressRead));
    QCOMPARE(sessionRequests(*builtIn_), QStringList());
    QCOMPARE(storage_->values.value(QStringLiteral("club_refresh_token")), QStringLiteral("ref.1"));

    // Nor does a password typed meanwhile: the address it would go to may not be the club's.
    auto *club = window_->findChild<TextField *>(QStringLiteral("clubNameTextField"));
    auto *password = window_->findChild<TextField *>(QStringLiteral("passwordTextField"));
    auto *signIn = window_->findChild<QPushButton *>(QStringLiteral("loginButton"));
    QVERIFY(club && password && signIn);
    QTest::keyClicks(club->lineEdit(), QStringLiteral("Club Demo"));
    QTest::keyClicks(password->lineEdit(), QStringLiteral("demo1234"));
    QTest::mouseClick(signIn, Qt::LeftButton);
    QTRY_VERIFY(signInNotice().startsWith(
        QStringLiteral("No se pudo leer la dirección del servicio guardada en este equipo")));
    QCOMPARE(sessionRequests(*builtIn_), QStringList());
  }

  void aStoreThatNeverAnswersLeadsToTheSignInPageWithinTheBound() {
    FakeTimers timers;
    start(60s);
    QVERIFY(root_);
    QTRY_VERIFY(storage_->heldCalls().contains(QStringLiteral("read club_auth_token")));
    timers.advance(4999);
    QCOMPARE(root_->router().location(), QStringLiteral("/boot"));
    timers.advance(1);
    QTRY_COMPARE(root_->router().location(), QStringLiteral("/login"));
    QTRY_COMPARE(signInNotice(), silentStoreText);
    QCOMPARE(sessionRequests(*builtIn_), QStringList());
    QCOMPARE(storage_->values.value(QStringLiteral("club_refresh_token")), QStringLiteral("ref.1"));
  }

  void anAddressThatComesAfterTheLimitSendsTheSavedSessionNowhere() {
    FakeService overridden;
    storage_->values.insert(QStringLiteral("club_auth_token"), QStringLiteral("acc.1"));
    storeOverride(overridden);
    LogCapture log;
    start(100ms);
    QVERIFY(root_);
    answerRead(QStringLiteral("club_auth_token"));
    QTRY_COMPARE(root_->router().location(), QStringLiteral("/login"));
    QTRY_COMPARE(signInNotice(), silentStoreText);
    // The override answers at last: it counts from the next start, and the session is intact.
    answerRead(QStringLiteral("club_api_base_url"));
    QTRY_VERIFY(!log.startingWith(QStringLiteral("[Startup] la dirección guardada del servicio "
                                                 "llegó tarde"))
                     .isEmpty());
    QCOMPARE(sessionRequests(*builtIn_), QStringList());
    QCOMPARE(sessionRequests(overridden), QStringList());
    QCOMPARE(storage_->values.value(QStringLiteral("club_auth_token")), QStringLiteral("acc.1"));
    QCOMPARE(storage_->values.value(QStringLiteral("club_refresh_token")), QStringLiteral("ref.1"));
  }

  void theFirstRequestWaitsForAnAddressThatComesLate() {
    FakeService overridden;
    overridden.on(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
        .reply(401, QJsonObject{});
    storeOverride(overridden);
    LogCapture log;
    start(60s);
    QVERIFY(root_);
    answerRead(QStringLiteral("club_auth_token"));
    answerRead(QStringLiteral("club_refresh_token"));
    // The restore now needs the service: it waits for the address rather than guess it.
    QTRY_COMPARE(storage_->heldCalls(), QStringList{addressRead});
    QVERIFY(builtIn_->requestsTo(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
                .isEmpty());
    answerRead(QStringLiteral("club_api_base_url"));
    QTRY_COMPARE(
        overridden.requestsTo(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh")).size(),
        1);
    QVERIFY(builtIn_->requestsTo(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
                .isEmpty());
    QVERIFY(log.startingWith(QStringLiteral("[Startup] el almacén seguro")).isEmpty());
  }
};

QTEST_MAIN(TestStartupAddress)
#include "test_startup_address.moc"

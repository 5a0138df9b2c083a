/*
 * Runs the start-up code against fake HTTP services on the local machine and an in-memory secure
 * store, then checks what can be seen from outside. A test fills StartupSettings with a default
 * address, a store and sometimes a root callback, calls runBootstrap, and compares the resolved
 * service address, the requests the fakes recorded and the captured log. The health probe finishes
 * on its own after the call returns, so its log line is the signal the tests wait for, and the
 * capture has to exist before the start. The resolved address and the locale belong to the whole
 * process and outlive a single test.
 */
#include "core/config/service_address.h"
#include "core/startup/bootstrap.h"
#include "core/startup/health_probe.h"
#include "core/storage/secure_store.h"
#include "support/fake_service.h"
#include "support/in_memory_secure_storage.h"
#include "support/log_capture.h"
#include "support/test_waits.h"

#include <QAbstractFileIconProvider>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <memory>

namespace {
// Matched as the start of a line. It shares "[Startup] backend pre-warm" with probeFailed, and the
// tests search for that common part when either outcome will do.
const QString probeOk = QStringLiteral("[Startup] backend pre-warm ok");

// The start-up's probe of the service ends before the test does: a request still in Qt's
// network thread while the application goes away reads its translations as they are freed.
bool probeEnded(const LogCapture &log) {
  // Success and failure both end the wait, so a test can use this with a fake that has no /health
  // route.
  return waitUntil(
      [&log] { return !log.startingWith(QStringLiteral("[Startup] backend pre-warm")).isEmpty(); });
}
const QString probeFailed = QStringLiteral("[Startup] backend pre-warm falló (ignorado): ");
} // namespace

// Tests that call runBootstrap wait for the probe's log line before they return, so no request is
// left running when their fakes are destroyed. A new test that starts the bootstrap needs the same
// wait.
class TestBootstrap : public QObject {
  Q_OBJECT

private slots:
  // The resolved address is static state that runBootstrap changes, so it is cleared on both sides
  // of a test and no test sees the address of the one before.
  void init() { ServiceAddress::reset(); }
  void cleanup() { ServiceAddress::reset(); }

  // One trailing "/api", with or without a slash after it, gives way to "/health"; any other path
  // is kept and extended. So ".../api/api" becomes ".../api/health", while ".../api/v1" becomes
  // ".../api/v1/health".
  void probeAddress_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    QTest::newRow("/api") << "https://api.club.example/api"
                          << "https://api.club.example/health";
    QTest::newRow("/api/") << "https://api.club.example/api/"
                           << "https://api.club.example/health";
    QTest::newRow("no /api") << "https://club.example"
                             << "https://club.example/health";
    QTest::newRow("/api inside the path") << "https://club.example/api/v1"
                                          << "https://club.example/api/v1/health";
    QTest::newRow("only the last /api") << "https://x.example/api/api"
                                        << "https://x.example/api/health";
  }
  void probeAddress() {
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(healthProbeAddress(base), expected);
  }

  void probeLogsItsOutcome_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expectedStart");
    QTest::newRow("healthy") << 200 << probeOk;
    QTest::newRow("answers 503") << 503
                                 << probeFailed + QStringLiteral("RequestFailure(badResponse)");
    // Status 0 is no HTTP status: it marks the row in which no service listens at all.
    QTest::newRow("unreachable") << 0
                                 << probeFailed + QStringLiteral("RequestFailure(connectionError)");
  }
  void probeLogsItsOutcome() {
    QFETCH(int, status);
    QFETCH(QString, expectedStart);
    FakeService fake;
    QString base = fake.url(QStringLiteral("/api"));
    // The base moves to a local port with no listener, so the connection itself fails and `fake`
    // receives nothing.
    if (status == 0) {
      base = QStringLiteral("http://127.0.0.1:%1/api").arg(FakeService::closedPort());
    } else {
      fake.on(QStringLiteral("GET"), QStringLiteral("/health"))
          .reply(status, "{}", "application/json");
    }
    // Created before the probe starts, so that its line cannot be missed.
    LogCapture log;
    prewarmBackend(base);
    QTRY_COMPARE(log.startingWith(QStringLiteral("[Startup] backend pre-warm")).size(), 1);
    const QString line = log.startingWith(QStringLiteral("[Startup] backend pre-warm")).first();
    // Only the beginning is compared, which leaves room for further detail after the failure kind;
    // the full line is printed if the check fails.
    QVERIFY2(line.startsWith(expectedStart), qPrintable(line));
    if (status != 0) {
      QCOMPARE(fake.requests().size(), 1);
      const RecordedRequest sent = fake.lastRequest();
      QCOMPARE(sent.method, QStringLiteral("GET"));
      QCOMPARE(sent.path, QStringLiteral("/health"));
      // The probe goes out without credentials.
      QVERIFY(!sent.hasHeader(QStringLiteral("Authorization")));
    }
  }

  void probeReturnsWithoutWaitingForTheService() {
    FakeService fake;
    // With the answer held back, a probe that waited for its reply could not return to the next
    // check.
    fake.on(QStringLiteral("GET"), QStringLiteral("/health")).stall();
    LogCapture log;
    prewarmBackend(fake.url(QStringLiteral("/api")));
    // Nothing has been logged yet: the call came back before any answer could.
    QVERIFY(log.startingWith(QStringLiteral("[Startup] backend pre-warm")).isEmpty());
    // Shows that the request really goes out; without this, the empty log above would also fit a
    // probe that never started.
    QVERIFY(fake.waitForRequests(1));
  }

  // Two services tell the addresses apart: the store names one and the default names the other, so
  // a request at the wrong one shows up in its record.
  void bootstrapReadsTheOverrideBeforeTheRootAndProbesIt() {
    FakeService builtIn;
    FakeService overridden;
    overridden.on(QStringLiteral("GET"), QStringLiteral("/health"))
        .reply(200, "{}", "application/json");
    auto storage = std::make_shared<InMemorySecureStorage>();
    storage->values.insert(QString::fromLatin1(SecureStore::apiBaseUrlKey),
                           overridden.url(QStringLiteral("/api")));
    LogCapture log;
    QString addressSeenByRoot;
    StartupSettings settings;
    settings.defaultApiBaseUrl = builtIn.url(QStringLiteral("/api"));
    settings.storage = storage;
    // Takes the address at the moment the root is built; reading it after runBootstrap would not
    // prove that the override came first.
    settings.runRoot = [&] { addressSeenByRoot = ServiceAddress::resolved(); };
    runBootstrap(settings);

    QCOMPARE(addressSeenByRoot, overridden.url(QStringLiteral("/api")));
    QVERIFY(overridden.waitForRequests(1));
    const RecordedRequest probe = overridden.lastRequest();
    QCOMPARE(probe.path, QStringLiteral("/health"));
    QCOMPARE(probe.header(QStringLiteral("Accept-Language")), QStringLiteral("es-AR,es;q=0.9"));
    QTRY_VERIFY(log.contains(probeOk));
    // Checked after the successful probe has been logged, when a probe sent to the default would
    // have had its chance to arrive.
    QVERIFY(builtIn.requests().isEmpty());
  }

  void failedOverrideReadStillStartsOnTheDefault() {
    FakeService builtIn;
    auto storage = std::make_shared<InMemorySecureStorage>();
    // A store that fails to read is not fatal: the root is still built and the default address is
    // the one resolved.
    storage->failing = true;
    bool rootBuilt = false;
    StartupSettings settings;
    settings.defaultApiBaseUrl = builtIn.url(QStringLiteral("/api"));
    settings.storage = storage;
    settings.runRoot = [&] { rootBuilt = true; };
    LogCapture log;
    runBootstrap(settings);
    QVERIFY(rootBuilt);
    QCOMPARE(ServiceAddress::resolved(), builtIn.url(QStringLiteral("/api")));
    QVERIFY(probeEnded(log));
  }

  void datesAndStandardButtonsAreInSpanish() {
    FakeService builtIn;
    StartupSettings settings;
    settings.defaultApiBaseUrl = builtIn.url(QStringLiteral("/api"));
    settings.storage = std::make_shared<InMemorySecureStorage>();
    LogCapture log;
    runBootstrap(settings);
    QVERIFY(probeEnded(log));

    // A QLocale built without arguments takes the process default, so this reads what the
    // bootstrap left in place.
    const QLocale locale;
    QCOMPARE(locale.language(), QLocale::Spanish);
    QCOMPARE(locale.territory(), QLocale::Argentina);
    // The quotes keep "de" literal; unquoted, its "d" would be replaced by the day number.
    QCOMPARE(locale.toString(QDate(2024, 3, 5), QStringLiteral("dddd d 'de' MMMM")),
             QStringLiteral("martes 5 de marzo"));
    QCOMPARE(QLocale(QStringLiteral("es")).monthName(1), QStringLiteral("enero"));

    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    // The text may carry an "&" that marks the keyboard shortcut, which is removed before
    // comparing.
    const QString cancel =
        buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
    QCOMPARE(cancel, QStringLiteral("Cancelar"));

    // Qt's own file dialog, where the system offers none of its own, reads in Spanish too.
    QFileDialog files;
    // Set before the search below, because a native dialog would not offer its labels and buttons
    // as child widgets.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList words;
    for (QLabel *label : files.findChildren<QLabel *>()) {
      words << label->text();
    }
    for (QAbstractButton *button : files.findChildren<QAbstractButton *>()) {
      // Tooltips are collected too, since a button that shows only an icon has its words there.
      words << button->text() << button->toolTip();
    }
    QVERIFY2(words.contains(QStringLiteral("Ver en:")), qPrintable(words.join(u'|')));
    QVERIFY2(words.contains(QStringLiteral("Cancelar")), qPrintable(words.join(u'|')));
    QVERIFY2(!words.contains(QStringLiteral("Look in:")), qPrintable(words.join(u'|')));
    // The kind of each entry of its list, too.
    QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())),
             QStringLiteral("Carpeta"));
  }
};

QTEST_MAIN(TestBootstrap)
#include "test_bootstrap.moc"

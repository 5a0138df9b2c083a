// The printer settings on the real panel against the stand-in's demo club, with a ticket
// printer on loopback and, where the machine has one, a CUPS scheduler of the test's own.
#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "core/printing/ticket_templates.h"
#include "core/state/provider_container.h"
#include "plugins/cups_printer_spooler.h"
#include "private_cupsd.h"
#include "providers/printer_providers.h"
#include "screens/settings/printer_config_screen.h"
#include "screens/settings/printer_queue_panel.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/usb_printer_picker.h"
#include "screens/today/today_screen.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "test_printer.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <memory>

namespace {

const QString configPath = QStringLiteral("/api/clubs/club-demo/printer-config");
// Removed before and after each test, so that tickets left pending by one test do not count in the
// next.
const QString queueKey = QStringLiteral("printer_queue_v1_club-demo");
// Shared by the pinned clock and the expected ticket, so both carry the same time and can be
// compared byte for byte.
const QDateTime pinnedNow(QDate(2025, 3, 14), QTime(21, 5), Qt::LocalTime);

// Looks at the waiting messages as well as the visible one, since a message may be queued behind
// another. The window must have a host: the pointer is not tested.
bool snackShows(QWidget *window, const QString &text) {
  const SnackBarHost *host = SnackBarHost::of(window);
  return host->currentText() == text || host->pendingTexts().contains(text);
}

// Clears the field before typing. The Backspace is a step of its own because an empty text sends
// no keys: without it, typing "" would leave the old content in place.
void typeInto(TextField *field, const QString &text) {
  field->lineEdit()->selectAll();
  QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(field->lineEdit(), text);
}

// Types a network printer's address and port into the form.
bool typeAddress(QWidget *screen, const QString &host, const QString &port) {
  // Both fields are looked up before either is typed into, so a false result means that the form
  // was left untouched.
  auto *hostField = screen->findChild<TextField *>(QStringLiteral("printerHostTextField"));
  auto *portField = screen->findChild<TextField *>(QStringLiteral("printerPortTextField"));
  if (!hostField || !portField) {
    return false;
  }
  typeInto(hostField, host);
  typeInto(portField, port);
  return true;
}

// Whether the settings that the printer service prints with are ready to print.
bool storedSettingsPrint() {
  // There are two levels of absence: a null pointer when there is no value, and an empty optional
  // when the value read holds no settings. A state that is still loading is refused even if it
  // carries a value, so a wait on this function ends on settings that have been read again.
  const AsyncValue<std::optional<PrinterConfig>> settings =
      ProviderContainer::current().read(printerConfigProvider);
  const std::optional<PrinterConfig> *value = settings.valueOrNull();
  return !settings.isLoading() && value && *value && (*value)->readyToPrint();
}

// Read from the current container at each call instead of being kept, because each test starts its
// own panel.
std::shared_ptr<PrinterService> printerService() {
  return ProviderContainer::current().read(printerServiceProvider);
}

} // namespace

class TestPrinterSettingsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // Lives as long as the test object, so the preferences folder outlasts every test and is deleted
  // at the end of the run.
  QTemporaryDir preferences_;

  // Stores printer settings on the service, as another computer of the club would.
  void storeSettings(const PrinterConfig &config) {
    // A failed check here returns from this helper only: the test is marked as failed, but its
    // caller carries on.
    const StandinReply answer = standin_.send("PUT", configPath, config.toJson());
    QVERIFY2(answer.status == 200, answer.body.constData());
  }

  // Returns null if the panel did not start, the route was refused, the page did not appear or its
  // settings were not loaded within ten seconds. Callers check for null before touching the form.
  // A test that expects the load to fail can't use this and has to open the page itself.
  static PrinterConfigScreen *openLoaded(OpenedScreen &panel) {
    if (!panel || !panel.go(routes::printerSettings())) {
      return nullptr;
    }
    auto *screen = waitForPage<PrinterConfigScreen>(*panel);
    if (!screen || !waitUntil([&] { return screen->isLoaded(); }, 10000)) {
      return nullptr;
    }
    return screen;
  }

  // The QSettings object takes its location from the application names set in initTestCase, so it
  // must not run earlier. The sync writes the removal out at once instead of leaving it for later.
  static void forgetQueue() {
    QSettings preferences;
    preferences.remove(queueKey);
    preferences.sync();
  }

private slots:
  void initTestCase() {
    // The printer service keeps its queue in the preferences: a folder of this run, never the
    // user's.
    QVERIFY(preferences_.isValid());
    // A path set here applies only to QSettings objects created afterwards, so it has to come
    // before the first forgetQueue.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences_.path());
    // Named as the host names the panel: without a name the store reports every write failed.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
  }
  void init() {
    forgetQueue();
    // Drops any answer or request left in the seam, so that lastRequest can only report a question
    // asked in this test.
    confirm_destructive_seam::reset();
    QVERIFY(standin_.start());
  }
  void cleanup() {
    standin_.stop();
    confirm_destructive_seam::reset();
    forgetQueue();
  }

  void turningPrintingOnWithoutAPrinterIsRefused() {
    auto panel = startSignedIn(*standin_);
    PrinterConfigScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(SwitchTile, enabled, screen, "printingEnabledSwitch");
    FIND_CHILD(TextField, host, screen, "printerHostTextField");
    // Three blanks must count as no address at all.
    typeInto(host, QStringLiteral("   "));
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(enabled->toggle(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(),
                           QStringLiteral("Cargá la IP de la impresora para activarla (la imprime "
                                          "el autotest de la impresora).")));
    // The click flips the switch, and the refusal has to bring it back to off.
    QTRY_VERIFY(!enabled->isChecked());
    // Counted after the message and the switch have settled. Right after the click, a zero could
    // just mean that the request had not gone out yet.
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);
  }

  // The second row covers the default: an empty port field is stored as 9100, not as null or zero.
  void savingStoresTheTenKeys_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("stored");
    QTest::newRow("a port typed") << QStringLiteral("9200") << 9200;
    QTest::newRow("the port left empty") << QString() << 9100;
  }
  // Changes paper and settle ticket away from their initial 58 and false, and leaves the other
  // options alone, so the stored object shows both edited and untouched values.
  void savingStoresTheTenKeys() {
    QFETCH(QString, port);
    QFETCH(int, stored);
    auto panel = startSignedIn(*standin_);
    PrinterConfigScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(SegmentedButton, paper, screen, "paperSegmentedButton");
    FIND_CHILD(SwitchTile, settle, screen, "printOnSettleSwitch");
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    // The host is typed with a blank at each end, and the expected object holds it trimmed.
    QVERIFY(typeAddress(screen, QStringLiteral(" 192.168.1.50 "), port));
    QTest::mouseClick(paper->segment(1), Qt::LeftButton);
    QTest::mouseClick(settle->toggle(), Qt::LeftButton);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Impresora guardada")));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), configPath);
    // Also guards puts.first() below: with an empty list the test returns here.
    QCOMPARE(puts.size(), 1);
    // The whole object is compared, so a missing or extra key fails as surely as a wrong value.
    // The printer name must be present as null for a network printer, and saving must not turn
    // printing on.
    const QJsonObject expected{
        {"enabled", false},        {"transport", "network"},           {"host", "192.168.1.50"},
        {"port", stored},          {"printer_name", QJsonValue::Null}, {"paper_width_mm", 80},
        {"print_on_charge", true}, {"print_on_settle", true},          {"copies", 1},
        {"kick_drawer", false}};
    QCOMPARE(puts.first(), expected);
  }

  // Each switch of what to print stores its own key and no other.
  void eachSwitchStoresItsOwnKey_data() {
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QString>("key");
    QTest::newRow("Comanda al cargar un consumo")
        << QStringLiteral("printOnChargeSwitch") << QStringLiteral("print_on_charge");
    QTest::newRow("Ticket al cobrar")
        << QStringLiteral("printOnSettleSwitch") << QStringLiteral("print_on_settle");
    QTest::newRow("Abrir cajón al cobrar")
        << QStringLiteral("kickDrawerSwitch") << QStringLiteral("kick_drawer");
  }
  // Flips one switch, saves, and compares the full object with the defaults in which only that key
  // is inverted. For the drawer, kick_drawer goes from false to true while the other nine keys
  // keep their values; a switch tied to the wrong key would differ in two places.
  void eachSwitchStoresItsOwnKey() {
    QFETCH(QString, switchName);
    QFETCH(QString, key);
    auto panel = startSignedIn(*standin_);
    PrinterConfigScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD_NAMED(SwitchTile, tile, screen, switchName);
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    QVERIFY(typeAddress(screen, QStringLiteral("192.168.1.50"), QStringLiteral("9100")));
    const bool was = tile->isChecked();
    QTest::mouseClick(tile->toggle(), Qt::LeftButton);
    // Waits for the flip to show before saving, so that the form is not stored with the old value.
    QTRY_COMPARE(tile->isChecked(), !was);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Impresora guardada")));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), configPath);
    QCOMPARE(puts.size(), 1);
    QJsonObject expected{{"enabled", false},
                         {"transport", "network"},
                         {"host", "192.168.1.50"},
                         {"port", 9100},
                         {"printer_name", QJsonValue::Null},
                         {"paper_width_mm", 58},
                         {"print_on_charge", true},
                         {"print_on_settle", false},
                         {"copies", 1},
                         {"kick_drawer", false}};
    // Checks that the switch started out showing the default listed for its key. This must precede
    // the insert, which overwrites that default.
    QCOMPARE(expected.value(key).toBool(), was);
    expected.insert(key, !was);
    QCOMPARE(puts.first(), expected);
  }

  // Uses 70000, above the limit of 65535. The field shows its error while typing, before any save,
  // and the save is then refused with a message and without a request.
  void aPortOutOfRangeIsNotStored() {
    auto panel = startSignedIn(*standin_);
    PrinterConfigScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    QVERIFY(typeAddress(screen, QStringLiteral("192.168.1.50"), QStringLiteral("70000")));
    FIND_CHILD(TextField, portField, screen, "printerPortTextField");
    QVERIFY(portField->hasError());
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, saveButton, screen, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(),
                           QStringLiteral("El puerto tiene que ser un número del 1 al 65535.")));
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);
  }

  // Follows one click to both of its results, the form stored on the service and the ticket at the
  // printer.
  void theTestTicketReachesThePrinter() {
    PinnedClock clock(pinnedNow);
    TestPrinter printer;
    // Listening comes first because the form needs the port number that the printer then has.
    QVERIFY(printer.listenOn());
    auto panel = startSignedIn(*standin_);
    PrinterConfigScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    QVERIFY(
        typeAddress(screen, QStringLiteral("127.0.0.1"), QString::number(printer.serverPort())));
    QVERIFY(standin_->clearRequests());
    // Printing is off: the test ticket goes out all the same, and the form is stored first.
    FIND_CHILD(MaterialButton, testPrintButton, screen, "testPrintButton");
    QTest::mouseClick(testPrintButton, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Ticket de prueba enviado ✓")));
    // The message and the arrival are waited for separately, since the printer may still be
    // reading when the sender reports success.
    QTRY_COMPARE(printer.jobs().size(), 1);
    // Compared as hex so that a mismatch in control bytes is readable in the failure output. The
    // expected ticket uses 58 mm and no drawer kick because the form's other options were left as
    // loaded.
    QCOMPARE(printer.jobs().first().toHex(' '),
             buildTestTicket({.paperWidthMm = 58, .kickDrawer = false}, QStringLiteral("Club Demo"),
                             pinnedNow)
                 .toHex(' '));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), configPath);
    QCOMPARE(puts.size(), 1);
    QCOMPARE(puts.first().value("port").toInt(), int(printer.serverPort()));
    // Storing the form is only a step of the test print here, so it must not announce itself as a
    // save of its own.
    QVERIFY(!snackShows(panel.window(), QStringLiteral("Impresora guardada")));
  }

  void theNextTicketFollowsTheSavedSettings() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    auto panel = startSignedIn(*standin_);
    PrinterConfigScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(SwitchTile, enabled, screen, "printingEnabledSwitch");
    QVERIFY(
        typeAddress(screen, QStringLiteral("127.0.0.1"), QString::number(printer.serverPort())));
    // With a usable address the switch stores the form by itself; the save button is not clicked.
    QTest::mouseClick(enabled->toggle(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Impresora guardada")));
    QTRY_VERIFY(enabled->isChecked());
    // The settings the printer service reads are read again, without a restart.
    QTRY_VERIFY(storedSettingsPrint());
    runTask(printerService()->printComanda(QStringLiteral("Mesa 4"), QStringLiteral("Milanesa"), 1,
                                           std::nullopt));
    QTRY_COMPARE(printer.jobs().size(), 1);
    // Having arrived at the printer, the ticket must also leave the queue, or it would still be
    // pending.
    QTRY_COMPARE(printerService()->pendingCount(), 0);
  }

  // Printing turned on from another computer of the club reaches this one when its day view
  // reloads: the next kitchen ticket prints without a restart.
  void printingTurnedOnElsewhereIsReadWhenTheDayReloads() {
    TestPrinter printer;
    QVERIFY(printer.listenOn());
    PrinterConfig config;
    // Stored before signing in, so the panel starts from settings with a valid address but
    // printing off.
    config.enabled = false;
    config.host = QStringLiteral("127.0.0.1");
    config.port = printer.serverPort();
    storeSettings(config);
    auto panel = startSignedIn(*standin_);
    auto *day = waitForPage<TodayScreen>(*panel);
    QVERIFY(day);
    runTask(printerService()->printComanda(QStringLiteral("Mesa 1"), QStringLiteral("Milanesa"), 1,
                                           std::nullopt));
    // With printing off the ticket is dropped, not held back for later.
    QCOMPARE(printerService()->pendingCount(), 0);

    config.enabled = true;
    // Changes the service only; the running panel has to find out through the reload below.
    storeSettings(config);
    panel.window()->resize(1280, 720);
    FIND_CHILD(MaterialButton, refresh, day, "todayHeaderRefreshButton");
    QTRY_VERIFY(refresh->isVisible() && refresh->isEnabled());
    // The spy is attached before the click, so that a refresh that finishes quickly is not missed.
    QSignalSpy finished(day, &TodayScreen::refreshFinished);
    QTest::mouseClick(refresh, Qt::LeftButton);
    // The next ticket has to wait for the end of the reload, because that is what brings in the
    // new settings.
    QTRY_COMPARE(finished.size(), 1);
    runTask(printerService()->printComanda(QStringLiteral("Mesa 2"), QStringLiteral("Milanesa"), 1,
                                           std::nullopt));
    // Exactly one job in total: the ticket for "Mesa 2" arrived, and the one for "Mesa 1" was not
    // sent late.
    QTRY_COMPARE(printer.jobs().size(), 1);
    QTRY_COMPARE(printerService()->pendingCount(), 0);
  }

  // Takes the panel from hidden with no tickets, through one and two pending, and back to hidden
  // after discarding. One and two are both checked because the label has a singular and a plural
  // form.
  void theQueuePanelFollowsThePendingTickets() {
    PrinterConfig unreachable;
    unreachable.enabled = true;
    unreachable.host = QStringLiteral("127.0.0.1");
    // A loopback port that refuses connections makes the print attempt fail without any real
    // printer involved.
    unreachable.port = refusingLoopbackPort();
    storeSettings(unreachable);
    auto panel = startSignedIn(*standin_);
    PrinterConfigScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(PrinterQueuePanel, queue, screen, "printerQueuePanel");
    QVERIFY(!queue->isVisible());
    // The task ends even though the printer can't be reached; the ticket stays pending and the
    // panel appears with the reason.
    runTask(printerService()->printComanda(QStringLiteral("Mesa 4"), QStringLiteral("Milanesa"), 1,
                                           std::nullopt));
    QTRY_VERIFY(queue->isVisible());
    QTRY_COMPARE(queue->countLabel()->text(), QStringLiteral("1 ticket pendiente de imprimir"));
    QTRY_VERIFY(queue->errorLabel()->isVisible());
    QVERIFY2(queue->errorLabel()->text().startsWith(QStringLiteral("No se llega a la impresora")),
             qPrintable(queue->errorLabel()->text()));
    QCOMPARE(queue->flushButton()->text(), QStringLiteral("Reintentar"));
    runTask(printerService()->printComanda(QStringLiteral("Mesa 5"), QStringLiteral("Café"), 1,
                                           std::nullopt));
    QTRY_COMPARE(queue->countLabel()->text(), QStringLiteral("2 tickets pendientes de imprimir"));

    // Discarding asks first; "Volver" keeps the tickets.
    confirm_destructive_seam::setNextAnswer(false);
    // The answer is set before the click, since the question is answered through the seam and no
    // dialog is operated by hand.
    QTest::mouseClick(queue->discardButton(), Qt::LeftButton);
    // Waits until the question was really asked. Without this, the two tickets still pending would
    // prove nothing about the refusal.
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    QCOMPARE(confirm_destructive_seam::lastRequest()->title,
             QStringLiteral("Descartar pendientes"));
    QCOMPARE(printerService()->pendingCount(), 2);
    QVERIFY(queue->isVisible());
    // Set again for the second question, this time accepting it.
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(queue->discardButton(), Qt::LeftButton);
    QTRY_VERIFY(!queue->isVisible());
    QCOMPARE(printerService()->pendingCount(), 0);
  }

  // Guards the stored settings against being overwritten by a form that never received them, then
  // checks that a retry recovers the page.
  void withTheSettingsUnreadNothingIsStored() {
    // Only GET is made to fail. A PUT would still be accepted, so a count of zero is due to the
    // page and not to the failing service.
    QVERIFY(
        standin_->fail(configPath, 500, QJsonObject{{"detail", "caído"}}, QStringLiteral("GET")));
    auto panel = startSignedIn(*standin_);
    QVERIFY(panel.go(routes::printerSettings()));
    auto *screen = waitForPage<PrinterConfigScreen>(*panel);
    QVERIFY(screen);
    auto *content = screen->findChild<AsyncContent *>(QStringLiteral("printerContent"));
    QVERIFY(content);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    QVERIFY(!screen->isLoaded());
    // The form, its switch and its buttons are not on the page: nothing can store defaults.
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    FIND_CHILD(MaterialButton, test, screen, "testPrintButton");
    FIND_CHILD(SwitchTile, enabled, screen, "printingEnabledSwitch");
    QVERIFY(!save->isVisible());
    QVERIFY(!test->isVisible());
    QVERIFY(!enabled->isVisible());
    // The widgets exist although they are hidden, so each one is clicked directly to see that none
    // of them stores anything.
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(test, Qt::LeftButton);
    QTest::mouseClick(enabled->toggle(), Qt::LeftButton);
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);

    // The failure rule has to go before the retry, or the second read would fail like the first.
    QVERIFY(standin_->clearRules());
    QTest::mouseClick(content->retryButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->isLoaded());
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QVERIFY(save->isVisible() && save->isEnabled());
    // Loading the form must not store it back.
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);
  }

  // Runs the real spooler against a scheduler started for this test, with one queue of its own and
  // a stored printer name that the scheduler does not know.
  void theSpoolersQueuesAreListed() {
    PrivateCupsd cupsd;
    QString why;
    // A machine where the scheduler can't be started skips the test instead of failing it.
    if (!cupsd.start(why)) {
      QSKIP(qPrintable(why));
    }
    // Ends on either outcome, so a scheduler that dies at once is not waited for during the full
    // twenty seconds. The next check tells the two apart.
    QTRY_VERIFY2_WITH_TIMEOUT(cupsd.acceptsConnections() || !cupsd.isRunning(),
                              qPrintable(cupsd.output()), 20000);
    QVERIFY2(cupsd.isRunning(), qPrintable(cupsd.output() + cupsd.errorLog()));
    // Every connection of this process, on any thread, goes to the private scheduler.
    const QByteArray serverBefore = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", cupsd.server().toUtf8());
    // Created before the first check that can leave the function, so the environment and the
    // registry are restored on every exit. Locals are destroyed in reverse order: the panel goes
    // first, then this guard runs, and the scheduler goes last.
    const auto restore = qScopeGuard([&] {
      platform::registry().reset<PrinterSpooler>();
      if (serverBefore.isEmpty()) {
        qunsetenv("CUPS_SERVER");
      } else {
        qputenv("CUPS_SERVER", serverBefore);
      }
    });
    QVERIFY2(cupsd.addRawQueue("ticketera", QStringLiteral("socket://127.0.0.1:9")),
             qPrintable(QString::fromUtf8(cupsLastErrorString()) + cupsd.errorLog()));
    // Registered before the panel starts, so that the page finds this spooler when it lists the
    // printers.
    platform::registry().set<PrinterSpooler>(std::make_shared<CupsPrinterSpooler>());
    PrinterConfig stored;
    // The transport "usb" brings up the printer picker in place of relying on a network address.
    stored.transport = QStringLiteral("usb");
    stored.printerName = QStringLiteral("Caja de otra PC");
    storeSettings(stored);

    auto panel = startSignedIn(*standin_);
    PrinterConfigScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    FIND_CHILD(UsbPrinterPicker, picker, screen, "usbPrinterPicker");
    QTRY_VERIFY(picker->isVisible());
    QComboBox *box = picker->dropDown()->comboBox();
    // Two entries are expected, one from the scheduler and one from the stored settings. The wait
    // covers the time the listing takes.
    QTRY_COMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("ticketera"));
    // The stored printer of another computer stays, last and chosen.
    QCOMPARE(box->itemText(1), QStringLiteral("Caja de otra PC"));
    QCOMPARE(box->currentText(), QStringLiteral("Caja de otra PC"));
    QVERIFY(!picker->noPrintersLabel()->isVisible());
    // Emits the signal that a user's choice would emit, with the index of "ticketera". Only the
    // form is checked afterwards, as nothing has been saved.
    box->activated(0);
    QCOMPARE(screen->form().settings.printerName,
             std::optional<QString>(QStringLiteral("ticketera")));
  }
};

QTEST_MAIN(TestPrinterSettingsScreen)
#include "test_printer_settings_screen.moc"

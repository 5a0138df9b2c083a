// The WhatsApp assistant's settings on the real panel against the stand-in's demo club: the
// read that must come before any write, the checks and the body of a save, the connection
// test, Meta's sign-up through the link launcher, and the service's refusals.
#include "core/platform/platform_registry.h"
#include "core/state/provider_container.h"
#include "demo_data.h"
#include "providers/auth_controller.h"
#include "screens/settings/assistant_connect_card.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/whatsapp_config_screen.h"
#include "support/demo_standin.h"
#include "support/fake_link_launcher.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "support/typing.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

Q_DECLARE_METATYPE(FakeLinkLauncher::Answer)

namespace {

// Read with GET and stored whole with PUT. The connection test is a POST to this path plus
// "/test".
const QString configPath = QStringLiteral("/api/clubs/club-demo/whatsapp-config");
// Answers a POST with the "connect_url" the page is to open in the browser.
const QString signUpPath = QStringLiteral("/api/clubs/club-demo/whatsapp/embedded-signup/start");

// Looks at the queue as well as the snack on show. Used negated, it therefore also rules out a
// text still waiting its turn.
bool snackShows(QWidget *window, const QString &text) {
  const SnackBarHost *host = SnackBarHost::of(window);
  return host->currentText() == text || host->pendingTexts().contains(text);
}

} // namespace

class TestWhatsappConfigScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // Shared with the registry: the page reaches the launcher there, while the test keeps this
  // pointer to choose its answer and read the addresses it was given.
  std::shared_ptr<FakeLinkLauncher> launcher_;

  // The page once the stored settings are shown.
  static WhatsappConfigScreen *loaded(OpenedScreen &panel) {
    // Waits for isLoaded(), which stays false after a failed read. A null pointer here can
    // therefore mean that the settings never arrived, and tests of that case find the page without
    // this helper.
    auto *screen = panel ? panel.screenAs<WhatsappConfigScreen>() : nullptr;
    if (!screen || !waitUntil([&] { return screen->isLoaded(); })) {
      return nullptr;
    }
    screen->flushRender();
    return screen;
  }

  // Replaces what the field holds, finding it by object name. The text goes in as key presses, as
  // a person would enter it, and an empty text just leaves the field cleared.
  static void type(QWidget *screen, const char *field, const QString &text) {
    FIND_CHILD_NAMED(TextField, typedInto, screen, QString::fromLatin1(field));
    QLineEdit *edit = typedInto->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  // In order of arrival. Tests clear the requests first, so that isEmpty() or size() speaks only
  // of the step being checked.
  QList<QJsonObject> puts() { return bodiesOf(*standin_, QStringLiteral("PUT"), configPath); }

private slots:
  void init() {
    QVERIFY(standin_.start());
    launcher_ = std::make_shared<FakeLinkLauncher>();
    // Registered before any test opens the page, so that no real browser is started.
    platform::registry().set<LinkLauncher>(launcher_);
  }
  void cleanup() {
    // Takes the fake out of the registry, which outlives a single test, so that the next one
    // starts with its own.
    platform::registry().reset<LinkLauncher>();
    standin_.stop();
  }

  // Until the stored settings were read, nothing may be written over them.
  void aFailedFirstReadBlocksEveryWrite() {
    // Refused once only: the retry at the end of the test gets the real settings.
    QVERIFY(standin_->fail(configPath, 503, QJsonObject{{"detail", "Servicio caído"}},
                           QStringLiteral("GET"), 1));
    OpenedScreen panel = openScreen(*standin_, routes::whatsappSettings());
    QVERIFY(panel);
    auto *screen = panel.screenAs<WhatsappConfigScreen>();
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "whatsappConfigContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    QCOMPARE(content->errorText(), QStringLiteral("Servicio caído"));
    // An error on show is not enough. This flag is what tells that there is nothing yet a save
    // could be based on.
    QVERIFY(!screen->isLoaded());
    // Whatever reaches the hidden form stores nothing.
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(SwitchTile, assistantEnabledSwitch, screen, "assistantEnabledSwitch");
    // The form's widgets exist though the error covers them. The clicks are sent to them directly,
    // which tests the page's own guard and not just that they are hidden.
    QTest::mouseClick(assistantEnabledSwitch->toggle(), Qt::LeftButton);
    FIND_CHILD(SwitchTile, waitlistNoticesSwitch, screen, "waitlistNoticesSwitch");
    QTest::mouseClick(waitlistNoticesSwitch->toggle(), Qt::LeftButton);
    FIND_CHILD(MaterialButton, saveButton, screen, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    FIND_CHILD(MaterialButton, testConnectionButton, screen, "testConnectionButton");
    QTest::mouseClick(testConnectionButton, Qt::LeftButton);
    // Saving unread settings would replace the club's stored ones with the blanks of an unfilled
    // form.
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), configPath), 0);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), configPath), 0);

    FIND_CHILD(MaterialButton, retry, content, "retryButton");
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QVERIFY(screen->isLoaded());
    // Reading the settings into the form moves switches and fills fields, and none of that may
    // count as a change to store.
    QVERIFY(puts().isEmpty());
  }

  // While the stored settings are on their way the page shows its loading face and nothing
  // that could be saved; they come, and the fields hold them.
  void nothingIsSavableWhileTheSettingsLoad() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    // Held before the page opens, so that its very first read is the one that gets stuck.
    proxy.holdRequests("GET", configPath);
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::whatsappSettings());
    QVERIFY(panel);
    // loaded() would wait for settings that can't arrive while the read is held, so only the page
    // itself is awaited.
    auto *screen = waitForPage<WhatsappConfigScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "whatsappConfigContent");
    FIND_CHILD(MaterialButton, save, screen, "saveButton");
    FIND_CHILD(SwitchTile, enabled, screen, "assistantEnabledSwitch");
    FIND_CHILD(MaterialButton, test, screen, "testConnectionButton");
    // Once the proxy holds the read, the page is surely between asking and getting. The loading
    // state is checked from here on.
    QTRY_COMPARE(proxy.heldCount(), 1);
    QCOMPARE(content->phase(), AsyncContent::Phase::loading);
    // The widgets can be found but are not visible, so each one is asked for its visibility.
    QVERIFY(!save->isVisible() && !enabled->isVisible() && !test->isVisible());
    QVERIFY(!screen->isLoaded());
    proxy.release();
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(save->isVisible() && screen->isLoaded());
  }

  // Settings changed on another device reach the page on F5 (pressed on the page).
  void f5BringsSettingsChangedElsewhere() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappSettings());
    WhatsappConfigScreen *screen = loaded(panel);
    QVERIFY(screen);
    FIND_CHILD(TextField, agent, screen, "agentNameTextField");
    FIND_CHILD(SwitchTile, notices, screen, "waitlistNoticesSwitch");
    // Off to begin with, so the switch being on later can only come from the second read.
    QVERIFY(!notices->isChecked());
    const QJsonObject change{{"enabled", false},
                             {"phone_number_id", "123456789012345"},
                             {"agent_display_name", "Lola del club"},
                             {"waitlist_notices_enabled", true}};
    // Stored straight in the service, as another device would do it. The page knows nothing of it
    // until F5.
    QCOMPARE(standin_.send("PUT", configPath, change).status, 200);
    // The baseline is taken after the first load and the direct PUT, so only the read started by
    // F5 raises it.
    const int reads = countOf(*standin_, QStringLiteral("GET"), configPath);
    // The key is pressed in one of the form's own fields. That field must also give up its old
    // text for the newly read one.
    QVERIFY(pressF5In(agent->lineEdit()));
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), configPath) > reads);
    QTRY_COMPARE(agent->text(), QStringLiteral("Lola del club"));
    QTRY_VERIFY(notices->isChecked());
    FIND_CHILD(TextField, number, screen, "phoneNumberIdTextField");
    QCOMPARE(number->text(), QStringLiteral("123456789012345"));
  }

  // A test message whose answer was lost after the service sent it is not offered again
  // before the settings were read again, and the person is told to look before repeating: a
  // second press would send a second message.
  void aTestWhoseAnswerWasLostSaysItMayHaveBeenSent_data() { lostAnswerRows(); }
  void aTestWhoseAnswerWasLostSaysItMayHaveBeenSent() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::whatsappSettings());
    QVERIFY(panel);
    WhatsappConfigScreen *screen = loaded(panel);
    QVERIFY(screen);
    // Without a number's id the page refuses the test before sending anything, and there would be
    // no answer to lose.
    type(screen, "phoneNumberIdTextField", QStringLiteral("123456789012345"));
    FIND_CHILD(MaterialButton, test, screen, "testConnectionButton");
    // Only the POST of the test loses its answer. The save the page makes before it goes through
    // as usual.
    proxy.loseAnswer("POST", configPath + QStringLiteral("/test"), answer);
    // Cleared after the first load, so any read of the settings counted below was made because of
    // the test.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(test, Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_VERIFY(snackShows(panel.window(),
                           QStringLiteral("Puede que el mensaje de prueba se haya enviado: revisá "
                                          "el WhatsApp del número antes de volver a probar.")));
    // Read again before the test was offered again.
    QVERIFY(countOf(*standin_, QStringLiteral("GET"), configPath) >= 1);
    QTRY_VERIFY(!screen->isTesting());
    // However the answer was lost, the service got a single POST: the page does not repeat by
    // itself a call that may have sent a message.
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), configPath + QStringLiteral("/test")), 1);
  }

  // A row gives the switches as stored, the id typed, the switch pressed and the words expected.
  // It is the state after the press that decides the message, as the last row shows.
  void aSwitchWithoutTheNumbersIdIsRefused_data() {
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<bool>("noticesBefore");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("flipped");
    QTest::addColumn<QString>("message");
    const QString activate =
        QStringLiteral("Cargá el phone_number_id del número de WhatsApp para activar el asistente");
    const QString notices =
        QStringLiteral("Cargá el phone_number_id del número de WhatsApp para enviar avisos");
    QTest::newRow("the assistant on, no id") << false << false << ""
                                             << "assistantEnabledSwitch" << activate;
    // The id is trimmed before the check, so blanks count as none.
    QTest::newRow("the assistant on, blanks for an id") << false << false << "   "
                                                        << "assistantEnabledSwitch" << activate;
    QTest::newRow("the notices on, no id") << false << false << ""
                                           << "waitlistNoticesSwitch" << notices;
    // Turning the assistant off leaves enabled false and the notices true. The notices need the id
    // by themselves, so the save is still refused, now with their message.
    QTest::newRow("the assistant off, the notices still on") << true << true << ""
                                                             << "assistantEnabledSwitch" << notices;
  }
  void aSwitchWithoutTheNumbersIdIsRefused() {
    QFETCH(bool, enabledBefore);
    QFETCH(bool, noticesBefore);
    QFETCH(QString, id);
    QFETCH(QString, flipped);
    QFETCH(QString, message);
    // The switches are stored directly, with a null id. The service accepts that with a 200, so
    // the refusal seen later is the page's own check.
    if (enabledBefore || noticesBefore) {
      QCOMPARE(standin_
                   .send("PUT", configPath,
                         QJsonObject{{"enabled", enabledBefore},
                                     {"phone_number_id", QJsonValue::Null},
                                     {"display_phone_number", QJsonValue::Null},
                                     {"agent_display_name", QJsonValue::Null},
                                     {"greeting", QJsonValue::Null},
                                     {"waitlist_notices_enabled", noticesBefore}})
                   .status,
               200);
    }
    OpenedScreen panel = openScreen(*standin_, routes::whatsappSettings());
    WhatsappConfigScreen *screen = loaded(panel);
    QVERIFY(screen);
    type(screen, "phoneNumberIdTextField", id);
    auto *tile = screen->findChild<SwitchTile *>(flipped);
    QVERIFY(tile);
    // Kept because the rows start from different states: the switch must end as it was, on in the
    // last row and off in the others.
    const bool before = tile->isChecked();
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(tile->toggle(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), message));
    // The refusal comes before any request, so nothing is sent that would then have to be undone.
    QVERIFY(puts().isEmpty());
    QCOMPARE(tile->isChecked(), before);
  }

  // Every text goes trimmed, an empty one as null; the switch follows the service's answer.
  void aSaveSendsEveryFieldTrimmed() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappSettings());
    WhatsappConfigScreen *screen = loaded(panel);
    QVERIFY(screen);
    type(screen, "phoneNumberIdTextField", QStringLiteral(" 123456789012345 "));
    // Two blanks trim to an empty text, which goes as null and not as "".
    type(screen, "displayPhoneNumberTextField", QStringLiteral("  "));
    type(screen, "agentNameTextField", QStringLiteral(" Pali "));
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, saveButton, screen, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Asistente de WhatsApp guardado")));
    // The whole list is compared, so exactly one PUT was made and its body has these six keys and
    // no others. The greeting was never touched and goes all the same, as null.
    QCOMPARE(puts(), (QList<QJsonObject>{QJsonObject{{"enabled", false},
                                                     {"phone_number_id", "123456789012345"},
                                                     {"display_phone_number", QJsonValue::Null},
                                                     {"agent_display_name", "Pali"},
                                                     {"greeting", QJsonValue::Null},
                                                     {"waitlist_notices_enabled", false}}}));
    // The fields stay as typed.
    FIND_CHILD(TextField, agentNameTextField, screen, "agentNameTextField");
    // Trimming applies to what is sent. The field keeps its blanks, so the text does not change
    // under the person who is typing.
    QCOMPARE(agentNameTextField->text(), QStringLiteral(" Pali "));

    FIND_CHILD(SwitchTile, assistant, screen, "assistantEnabledSwitch");
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(assistant->toggle(), Qt::LeftButton);
    // A switch saves by itself, without the button, and sends the whole form with its new value.
    QTRY_COMPARE(puts().size(), 1);
    QCOMPARE(puts().first().value("enabled"), QJsonValue(true));
    QTRY_VERIFY(assistant->isChecked());
    // The switch is disabled while its save runs. A click made before it is enabled again would be
    // lost, and the refusal below would never be met.
    QTRY_VERIFY(assistant->isEnabled());

    // A refused save leaves the switch where the service had it.
    QVERIFY(standin_->fail(configPath, 403, QJsonObject{{"detail", "Plan vencido"}},
                           QStringLiteral("PUT"), 1));
    QTest::mouseClick(assistant->toggle(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Plan vencido")));
    QTRY_VERIFY(assistant->isEnabled());
    // The press asked for off and the service said 403, so the switch still shows on, the last
    // value the service accepted.
    QVERIFY(assistant->isChecked());
  }

  // The test works on the stored settings, so the page stores the form first. These steps check
  // the missing id, a number that was found and one that was not.
  void theTestSavesFirstThenSaysWhatTheServiceFound() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappSettings());
    WhatsappConfigScreen *screen = loaded(panel);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, test, screen, "testConnectionButton");
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(test, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Cargá el phone_number_id primero")));
    // Neither the save nor the test is sent without an id.
    QCOMPARE(standin_->requests().size(), 0);

    type(screen, "phoneNumberIdTextField", QStringLiteral("123456789012345"));
    // A made-up success, used for the next test only. The number and the name in it are what the
    // snack below puts together.
    QVERIFY(standin_->fail(configPath + QStringLiteral("/test"), 200,
                           QJsonObject{{"ok", true},
                                       {"display_phone_number", "+54 9 221 555-0100"},
                                       {"verified_name", "Club Demo"}},
                           QStringLiteral("POST"), 1));
    QTest::mouseClick(test, Qt::LeftButton);
    QTRY_VERIFY(
        snackShows(panel.window(), QStringLiteral("✓ Conectado a +54 9 221 555-0100 (Club Demo)")));
    // Stored quietly before the test, and without a word of its own.
    QCOMPARE(puts().size(), 1);
    QVERIFY(!snackShows(panel.window(), QStringLiteral("Asistente de WhatsApp guardado")));
    FIND_CHILD(TextField, displayPhoneNumberTextField, screen, "displayPhoneNumberTextField");
    // The number the service found is put into the form, where the person can see it and save it.
    QCOMPARE(displayPhoneNumberTextField->text(), QStringLiteral("+54 9 221 555-0100"));
    // Shown, not stored.
    QCOMPARE(standin_.send("GET", configPath).object().value("display_phone_number"),
             QJsonValue(QJsonValue::Null));

    // The service's own words when it could not verify the number.
    QTRY_VERIFY(!screen->isTesting() && !screen->isSaving());
    // With ok false and a null detail there is no reason to quote, so the page gives its general
    // message.
    QVERIFY(standin_->fail(configPath + QStringLiteral("/test"), 200,
                           QJsonObject{{"ok", false}, {"detail", QJsonValue::Null}},
                           QStringLiteral("POST"), 1));
    QTest::mouseClick(test, Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("No se pudo verificar el número")));
  }

  // An empty message marks the row where the browser opens and no snack is expected.
  void signingUpWithMetaOpensItsAddress_data() {
    QTest::addColumn<FakeLinkLauncher::Answer>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("opened") << FakeLinkLauncher::Answer::opened << QString();
    QTest::newRow("the browser would not")
        << FakeLinkLauncher::Answer::refused << QStringLiteral("No se pudo abrir el navegador");
  }
  // Follows the sign-up from the button to the return. Both rows run to the end: even if the
  // browser would not open, the page shows the connection once the service has it.
  void signingUpWithMetaOpensItsAddress() {
    QFETCH(FakeLinkLauncher::Answer, answer);
    QFETCH(QString, message);
    // Set before the page opens, and so well before the click that asks the launcher.
    launcher_->answer = answer;
    OpenedScreen panel = openScreen(*standin_, routes::whatsappSettings());
    WhatsappConfigScreen *screen = loaded(panel);
    QVERIFY(screen);
    FIND_CHILD(AssistantConnectCard, card, screen, "connectCard");
    QVERIFY(card->connectButton()->isVisible());
    QVERIFY(card->reloadButton()->isVisible());
    // Not connected yet: the card offers to connect and to reload, but not to reconnect.
    QVERIFY(!card->reconnectButton()->isVisible());
    QTest::mouseClick(card->connectButton(), Qt::LeftButton);
    QTRY_COMPARE(launcher_->urls.size(), 1);
    const QUrl address = launcher_->urls.first();
    // The address opened is the one the service gave, unchanged, and the launcher got it once.
    QCOMPARE(address.toString(),
             standin_->rootUrl() + QStringLiteral("/whatsapp/connect?club=club-demo"));
    if (!message.isEmpty()) {
      QTRY_VERIFY(snackShows(panel.window(), message));
    }
    QTRY_VERIFY(!screen->isConnecting());

    // The person signs up in the browser, then comes back.
    QCOMPARE(standin_->client().send("GET", address.path() + u'?' + address.query()).status, 200);
    // The page is not told that the sign-up ended. This button makes it read the settings again,
    // and the card changes with what they say.
    QTest::mouseClick(card->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(card->reconnectButton()->isVisible());
    QVERIFY(!card->connectButton()->isVisible());
    FIND_CHILD(QWidget, manualNumberCard, screen, "manualNumberCard");
    // With the number connected through Meta there is nothing to type by hand, so that card goes.
    QVERIFY(!manualNumberCard->isVisible());
    QVERIFY(card->textLabel()->text().startsWith(
        QStringLiteral("Tu número (+54 9 221 555-0100) está conectado con Meta.")));

    // The number connected that way goes back as it was read.
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, saveButton, screen, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTRY_COMPARE(puts().size(), 1);
    // The field for the id is hidden by now, yet a save sends the whole form. Leaving the id out
    // or sending null would undo the connection just made.
    QCOMPARE(puts().first().value("phone_number_id"), QJsonValue("109876543210987"));
  }

  // None of these is a web address: there is no address at all, an empty one, or one whose scheme
  // would have the system open a file or run a script.
  void anAddressThatIsNoWebLinkIsNotOpened_data() {
    QTest::addColumn<QJsonValue>("connectUrl");
    QTest::newRow("none") << QJsonValue(QJsonValue::Null);
    QTest::newRow("empty") << QJsonValue("");
    QTest::newRow("a file") << QJsonValue("file:///etc/passwd");
    QTest::newRow("a program") << QJsonValue("javascript:alert(1)");
  }
  void anAddressThatIsNoWebLinkIsNotOpened() {
    QFETCH(QJsonValue, connectUrl);
    // The sign-up call itself succeeds with a 200, so only the page's check of the address can
    // stop it.
    QVERIFY(standin_->fail(signUpPath, 200, QJsonObject{{"connect_url", connectUrl}},
                           QStringLiteral("POST"), 1));
    OpenedScreen panel = openScreen(*standin_, routes::whatsappSettings());
    WhatsappConfigScreen *screen = loaded(panel);
    QVERIFY(screen);
    FIND_CHILD(AssistantConnectCard, connectCard, screen, "connectCard");
    QTest::mouseClick(connectCard->connectButton(), Qt::LeftButton);
    QTRY_VERIFY(
        snackShows(panel.window(), QStringLiteral("No se pudo generar el enlace de conexión")));
    // The snack alone would not prove it: the launcher must not have been asked at all.
    QVERIFY(launcher_->urls.isEmpty());
  }

  // The service alone decides what the account may do: a coach's save is refused with its
  // words, and the page stays as it was.
  void aCoachGetsTheServicesRefusal() {
    // The page is opened and loaded with the first account, and only then is the coach's token put
    // in its place, so the refusal falls on the save and not on the read.
    OpenedScreen panel = openScreen(*standin_, routes::whatsappSettings());
    WhatsappConfigScreen *screen = loaded(panel);
    QVERIFY(screen);
    const std::optional<QJsonObject> token = standin_->signIn(demo::coachEmail);
    QVERIFY(token.has_value());
    // The call is asynchronous. runTask() waits for it, so the save below already goes out with
    // the coach's token.
    runTask(
        ProviderContainer::current().call(authControllerProvider, &AuthController::onTokenRefreshed,
                                          token->value(QStringLiteral("access_token")).toString()));
    // With an id typed, the page's own check lets the switch through. The refusal shown is then
    // surely the service's.
    type(screen, "phoneNumberIdTextField", QStringLiteral("123456789012345"));
    FIND_CHILD(SwitchTile, notices, screen, "waitlistNoticesSwitch");
    QTest::mouseClick(notices->toggle(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(),
                           QStringLiteral("No tenés permiso para hacer esto en este club")));
    QTRY_VERIFY(notices->isEnabled());
    QVERIFY(!notices->isChecked());
    // Read from the service and not through the page. The id typed along with the switch was not
    // stored either.
    QCOMPARE(standin_.send("GET", configPath).object().value("phone_number_id"),
             QJsonValue(QJsonValue::Null));
  }
};

// Creates the QApplication the widgets need and runs the private slots as tests, with init() and
// cleanup() around each one.
QTEST_MAIN(TestWhatsappConfigScreen)
#include "test_whatsapp_config_screen.moc"

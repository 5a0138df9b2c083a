// The onboarding wizard of an existing club against the fake service: the frame (progress,
// footer, club load and its failure), the club data step and the brand images step.
#include "core/platform/image_picker.h"
#include "core/platform/platform_registry.h"
#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "screens/onboarding/brand_asset_section.h"
#include "screens/onboarding/brand_images_step.h"
#include "screens/onboarding/club_onboarding_wizard_screen.h"
#include "screens/onboarding/opening_hours_week.h"
#include "screens/onboarding/wizard_steps_header.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/scripted_image_picker.h"
#include "support/service_container.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QLabel>

#include <memory>

namespace {

// Paths in the fake service's script and its record are built from this prefix, so its id has to
// match the one in clubJson() and the one the Wizard constructor selects.
const QString clubPath = QStringLiteral("/clubs/c-1");

// The defaults describe a club whose data step can be sent as it stands: "Continuar" is enabled
// without any typing. Tests pass a blank city or an odd timezone to move off that ground, so a
// default that stopped being valid would break toBrandImages() and the tests that walk through it.
QJsonObject clubJson(const QString &city = QStringLiteral("Rosario"),
                     const QString &timezone = QStringLiteral("America/Argentina/Cordoba")) {
  return QJsonObject{{QStringLiteral("id"), QStringLiteral("c-1")},
                     {QStringLiteral("name"), QStringLiteral("Padel Norte")},
                     {QStringLiteral("city"), city},
                     {QStringLiteral("timezone"), timezone},
                     {QStringLiteral("onboarding_completed"), false},
                     {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}};
}

// The club is taken by value, so the insert changes a copy and the result can be passed straight
// to reply() as the service's updated club.
QJsonObject withLogo(QJsonObject club, const QString &url) {
  club.insert(QStringLiteral("logo_url"), url);
  return club;
}

// A club that already has this court lets the walk to the last step pass the courts step without
// creating one. Its times divide evenly: 08:00 to 23:00 is 900 minutes, or ten slots of 90.
QJsonObject courtJson() {
  return QJsonObject{{QStringLiteral("id"), QStringLiteral("k-1")},
                     {QStringLiteral("club_id"), QStringLiteral("c-1")},
                     {QStringLiteral("name"), QStringLiteral("Cancha Central")},
                     {QStringLiteral("first_slot_time"), QStringLiteral("08:00")},
                     {QStringLiteral("last_slot_end_time"), QStringLiteral("23:00")},
                     {QStringLiteral("slot_duration_minutes"), 90},
                     {QStringLiteral("created_at"), QStringLiteral("2026-01-05T12:00:00Z")}};
}

// Encodes a plain image of the given size in memory, so the tests need no picture files. Only the
// size matters to them.
QByteArray pngOf(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  // The buffer writes into bytes directly and must be open for writing before save(), otherwise
  // the array stays empty.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Hands back what the test put in, as a person choosing a file (or cancelling) would.
// The wizard on club c-1, over a fake service that has answered nothing yet.
struct Wizard {
  // The order of these fields matters: they are built from top to bottom, so the service has its
  // address before the container is made for it, and the container exists before the scope that
  // refers to it.
  FakeService fake;
  std::unique_ptr<ProviderContainer> container = containerOverService(fake.baseUrl());
  std::unique_ptr<ProviderScope> scope = std::make_unique<ProviderScope>(*container);
  // Shared with the platform registry: the test keeps its own handle to set the next picked bytes
  // and to read how often the picker was called.
  std::shared_ptr<ScriptedImagePicker> picker = std::make_shared<ScriptedImagePicker>();
  std::unique_ptr<ClubOnboardingWizardScreen> screen;

  // With no club, the test scripts the club's answers itself.
  // With no stored hours scripted, the test scripts them too.
  explicit Wizard(const std::optional<QJsonObject> &club = clubJson(), bool scriptHours = true,
                  const QJsonArray &courts = {}) {
    // Registered here, ahead of open(), so the screen finds the scripted picker from the moment it
    // is built.
    platform::registry().set<ImagePicker>(picker);
    if (club) {
      fake.on(QStringLiteral("GET"), clubPath).reply(200, *club);
    }
    // With the default empty list the club has no court.
    fake.on(QStringLiteral("GET"), clubPath + QStringLiteral("/courts")).reply(200, courts);
    // An empty schedule is a valid answer, not a failure: the week is then filled with its default
    // hours, and the hours step can be left as it is.
    if (scriptHours) {
      fake.on(QStringLiteral("GET"), clubPath + QStringLiteral("/schedule"))
          .reply(200, QJsonArray());
    }
    // The screen takes no club argument; it works on the club selected in the container, so the
    // selection has to be made before open().
    selectClub(*container, QStringLiteral("c-1"));
  }
  // The screen goes first, while the picker, scope and container it works with still exist. The
  // registry outlives this object, so the picker is taken out of it to keep it from reaching the
  // next test. The container and the service are left to the normal reverse order of the fields.
  ~Wizard() {
    screen.reset();
    platform::registry().reset<ImagePicker>();
    scope.reset();
  }
  // Kept apart from the constructor so that a test can script more answers before the screen sends
  // its first request. The screen is really shown because click() and the retry search check
  // isVisible(), which is false inside a hidden window.
  void open() {
    screen = std::make_unique<ClubOnboardingWizardScreen>();
    screen->resize(1000, 900);
    screen->show();
  }
  // Looks up by object name and gives null when nothing matches. pill() and errorShown() check for
  // that; the other shortcuts hand the pointer on, so renaming a widget in the screen means
  // changing the name here too.
  template <class T> T *child(const QString &name) const { return screen->findChild<T *>(name); }
  AsyncContent *content() const { return child<AsyncContent>(QStringLiteral("wizardContent")); }
  MaterialButton *primary() const { return child<MaterialButton>(QStringLiteral("primaryButton")); }
  MaterialButton *back() const { return child<MaterialButton>(QStringLiteral("backButton")); }
  // The step's pill; empty when the page has none.
  QString pill() const {
    auto *label = child<QLabel>(QStringLiteral("stepPillLabel"));
    return label ? label->text() : QString();
  }
  // The error panel's words while it shows; empty otherwise.
  QString errorShown() const {
    auto *panel = child<QWidget>(QStringLiteral("wizardErrorPanel"));
    auto *label = child<QLabel>(QStringLiteral("errorPanelLabel"));
    // isVisibleTo() asks whether the panel would show within the screen, so a label that still
    // holds an old message in a hidden panel counts as no error.
    return panel && label && panel->isVisibleTo(screen.get()) ? label->text() : QString();
  }
  // The cast is unchecked and relies on the brand images being step 1, counted from zero. If the
  // steps are reordered, this index has to move with them.
  BrandAssetSection *section(BrandImagesStep::Asset asset) const {
    return static_cast<BrandImagesStep *>(screen->step(1))->section(asset);
  }
  // The content shows its data phase only when the club has loaded. This is needed after open()
  // and again after each successful save of the club data, since the reload puts the content back
  // into loading.
  void waitForSteps() const { QTRY_COMPARE(content()->phase(), AsyncContent::Phase::data); }
  // Clicks the named button once it can be clicked, as a person would: a click on a button
  // that a step has not enabled yet is lost.
  void click(const QString &name) const {
    FIND_CHILD_NAMED(QPushButton, button, screen, name);
    // isVisible() also needs the window to be shown, so this can succeed only after open().
    QTRY_VERIFY(button->isEnabled() && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Continues from step 0 with the club's own data, to reach the brand images.
  void toBrandImages() {
    // The constructor leaves the save unscripted, so that tests of a failing or held save can
    // script it themselves. This helper adds the successful answer just before it is needed.
    fake.on(QStringLiteral("PUT"), clubPath).reply(200, clubJson());
    waitForSteps();
    QTRY_VERIFY(primary()->isEnabled());
    QTest::mouseClick(primary(), Qt::LeftButton);
    // The step number alone is not enough: the save is followed by a reload of the club, so the
    // helper waits for the content as well before a test touches the brand images.
    QTRY_COMPARE(screen->currentStep(), 1);
    waitForSteps();
  }
  // Leaving the brand images sends nothing, so no further answer has to be scripted here. The
  // primary button may be disabled on arrival, for example when the stored hours failed to load,
  // and is therefore not waited for.
  void toOpeningHours() {
    toBrandImages();
    QTRY_VERIFY(primary()->isEnabled());
    QTest::mouseClick(primary(), Qt::LeftButton);
    QTRY_COMPARE(screen->currentStep(), 2);
  }
};

// For "logo" this gives /clubs/c-1/logo/upload. The same asset word also begins the names of the
// buttons, as in logoPickButton.
QString uploadPath(const QString &asset) {
  return clubPath + QLatin1Char('/') + asset + QStringLiteral("/upload");
}

} // namespace

// Each test builds its own Wizard, with its own service, container and screen, so the tests share
// no answers and can run in any order. A slot ending in _data fills the rows for the slot of the
// same name, which then runs once per row.
class OnboardingWizardTest : public QObject {
  Q_OBJECT

private slots:
  // Runs once before the other slots, so the theme is in place before the first widget is built.
  void initTestCase() { applyAppTheme(*qApp); }

  void headerAndFooterFollowTheStep() {
    Wizard wizard(clubJson(), true, QJsonArray{courtJson()});
    // Leaving the hours step saves the week even when nobody edited it, so the walk needs an
    // answer for that request too.
    wizard.fake.on(QStringLiteral("PUT"), clubPath + QStringLiteral("/schedule"))
        .reply(200, QJsonArray());
    wizard.open();
    wizard.waitForSteps();
    FIND_CHILD(WizardStepsHeader, header, wizard.screen, "wizardStepsHeader");
    QCOMPARE(wizard.pill(), QStringLiteral("Paso 1 de 5"));
    // The current step counts as done in the header: step 0 fills one segment, and the last one,
    // step 4, fills all five.
    QCOMPARE(header->doneSegments(), 1);
    FIND_CHILD(QLabel, stepTitleLabel, wizard.screen, "stepTitleLabel");
    QCOMPARE(stepTitleLabel->text(), QStringLiteral("Datos del club"));
    QVERIFY(!wizard.back()->isVisibleTo(wizard.screen.get()));
    QCOMPARE(wizard.primary()->text(), QStringLiteral("Continuar"));

    // The hours are saved as stored and the club has a court already: walk to the last step.
    wizard.toBrandImages();
    // toBrandImages() ended on step 1, so the clicks here lead to steps 2, 3 and 4. currentStep()
    // counts from zero and the pill from one: step 4 reads "Paso 5 de 5".
    for (int step = 2; step < ClubOnboardingWizardScreen::stepCount; ++step) {
      // A click while the step before is still saving would be ignored.
      QTRY_VERIFY(wizard.primary()->isEnabled());
      QTest::mouseClick(wizard.primary(), Qt::LeftButton);
      QTRY_COMPARE_WITH_TIMEOUT(wizard.screen->currentStep(), step, 15000);
    }
    QTRY_COMPARE(wizard.pill(), QStringLiteral("Paso 5 de 5"));
    QCOMPARE(header->doneSegments(), 5);
    QCOMPARE(wizard.primary()->text(), QStringLiteral("Finalizar"));
    // Only the first step writes to the club itself. The hours go to the schedule path, which is
    // counted separately, so the whole walk leaves one request here.
    QCOMPARE(wizard.fake.requestsTo(QStringLiteral("PUT"), clubPath).size(), 1);

    QTest::mouseClick(wizard.back(), Qt::LeftButton);
    QTRY_COMPARE(wizard.pill(), QStringLiteral("Paso 4 de 5"));
    QCOMPARE(header->doneSegments(), 4);
  }

  // The second row makes sure that a city of spaces counts as missing, not just an empty string.
  void aBlankCityKeepsContinueDisabled_data() {
    QTest::addColumn<QString>("city");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
  }
  void aBlankCityKeepsContinueDisabled() {
    QFETCH(QString, city);
    Wizard wizard(clubJson(city));
    wizard.open();
    wizard.waitForSteps();
    QVERIFY(!wizard.primary()->isEnabled());
    // The click on the disabled button is deliberate: it must neither move the wizard nor send a
    // save.
    QTest::mouseClick(wizard.primary(), Qt::LeftButton);
    QCOMPARE(wizard.screen->currentStep(), 0);
    QVERIFY(wizard.fake.requestsTo(QStringLiteral("PUT"), clubPath).isEmpty());
  }

  void aBlankNameKeepsContinueDisabled() {
    Wizard wizard;
    wizard.open();
    wizard.waitForSteps();
    // The button is seen enabled first, so that its turning off afterwards can only come from the
    // blanks typed into the name.
    QTRY_VERIFY(wizard.primary()->isEnabled());
    FIND_CHILD(TextField, clubNameTextField, wizard.screen, "clubNameTextField");
    clubNameTextField->setText(QStringLiteral("   "));
    QTRY_VERIFY(!wizard.primary()->isEnabled());
  }

  // The stored timezone is sent without its outer blanks, and a club with none, or with blanks
  // only, gets the Buenos Aires zone instead.
  void theClubDataIsSavedAndTheClubReloaded_data() {
    QTest::addColumn<QString>("storedTimezone");
    QTest::addColumn<QString>("sentTimezone");
    QTest::newRow("stored, trimmed") << QStringLiteral(" America/Argentina/Cordoba ")
                                     << QStringLiteral("America/Argentina/Cordoba");
    QTest::newRow("empty") << QString() << QStringLiteral("America/Argentina/Buenos_Aires");
    QTest::newRow("blanks") << QStringLiteral("  ")
                            << QStringLiteral("America/Argentina/Buenos_Aires");
  }
  void theClubDataIsSavedAndTheClubReloaded() {
    QFETCH(QString, storedTimezone);
    QFETCH(QString, sentTimezone);
    Wizard wizard(clubJson(QStringLiteral(" Villa María "), storedTimezone));
    // The reload after the save is held: the steps wait behind the ring meanwhile.
    wizard.fake.on(QStringLiteral("GET"), clubPath).hold().reply(200, clubJson());
    wizard.fake.on(QStringLiteral("PUT"), clubPath).reply(200, clubJson());
    wizard.open();
    wizard.waitForSteps();
    FIND_CHILD(TextField, name, wizard.screen, "clubNameTextField");
    name->setText(QStringLiteral("  Padel Sur  "));
    wizard.click(QStringLiteral("primaryButton"));

    // Waits for the request to arrive, since first() on an empty list is not allowed.
    QTRY_COMPARE(wizard.fake.requestsTo(QStringLiteral("PUT"), clubPath).size(), 1);
    const QJsonObject sent =
        wizard.fake.requestsTo(QStringLiteral("PUT"), clubPath).first().jsonObject();
    // The fields are treated differently: the name goes out trimmed, while the city keeps its
    // outer blanks exactly as stored. The city is required to be non-blank, but it is not tidied
    // on the way out.
    QCOMPARE(sent.value(QStringLiteral("name")).toString(), QStringLiteral("Padel Sur"));
    QCOMPARE(sent.value(QStringLiteral("city")).toString(), QStringLiteral(" Villa María "));
    QCOMPARE(sent.value(QStringLiteral("timezone")).toString(), sentTimezone);

    // The held answer freezes the moment between save and reload. Without it the loading phase
    // could pass too quickly to be seen by the check.
    QTRY_COMPARE(wizard.fake.heldCount(), 1);
    QTRY_COMPARE(wizard.content()->phase(), AsyncContent::Phase::loading);
    wizard.fake.release();
    wizard.waitForSteps();
    QCOMPARE(wizard.screen->currentStep(), 1);
    QCOMPARE(wizard.pill(), QStringLiteral("Paso 2 de 5"));
    // Back on the first step, the reload did not undo the typing.
    QTest::mouseClick(wizard.back(), Qt::LeftButton);
    QTRY_COMPARE(wizard.screen->currentStep(), 0);
    // The reloaded club is called "Padel Norte", so a field refilled from it would show that name.
    // Even the blanks around the typed text have to survive.
    QCOMPARE(name->text(), QStringLiteral("  Padel Sur  "));
  }

  // A detail that is plain text is shown word for word. A detail that is a list, or a connection
  // dropped with no answer, gives the general message.
  void aFailedSaveStaysOnTheStep_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("shown");
    QTest::newRow("detail text") << 409 << QByteArray(R"({"detail":"Ya existe un club así"})")
                                 << false << QStringLiteral("Ya existe un club así");
    QTest::newRow("detail list") << 422 << QByteArray(R"({"detail":[{"msg":"bad"}]})") << false
                                 << QStringLiteral("Error al guardar, intentá de nuevo");
    QTest::newRow("no answer") << 0 << QByteArray() << true
                               << QStringLiteral("Error al guardar, intentá de nuevo");
  }
  void aFailedSaveStaysOnTheStep() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, dropped);
    QFETCH(QString, shown);
    Wizard wizard;
    wizard.open();
    wizard.waitForSteps();
    // The reference lets each row choose its outcome for the same scripted request; a dropped one
    // has no status or body, so those columns are mere fillers in that row.
    FakeAnswer &put = wizard.fake.on(QStringLiteral("PUT"), clubPath);
    if (dropped) {
      put.drop();
    } else {
      put.reply(status, answer, "application/json");
    }
    QTRY_VERIFY(wizard.primary()->isEnabled());
    QTest::mouseClick(wizard.primary(), Qt::LeftButton);
    QTRY_COMPARE(wizard.errorShown(), shown);
    QCOMPARE(wizard.screen->currentStep(), 0);
    // After the failure the button comes back, so the person can try again. The single GET is the
    // first load: a failed save must not trigger a reload.
    QTRY_VERIFY(wizard.primary()->isEnabled());
    QCOMPARE(wizard.fake.requestsTo(QStringLiteral("GET"), clubPath).size(), 1);
  }

  void aFailedClubLoadOffersRetry() {
    // No club answer is scripted by the constructor here, because it would be used ahead of the
    // failure. The first load gets the 500 and the retry gets the 200.
    Wizard wizard(std::nullopt);
    wizard.fake.on(QStringLiteral("GET"), clubPath).reply(500, QByteArray("caído"));
    wizard.fake.on(QStringLiteral("GET"), clubPath).reply(200, clubJson());
    wizard.open();
    QTRY_COMPARE(wizard.content()->phase(), AsyncContent::Phase::error);
    // The hours step has a retry of its own, hidden: the one shown is the club's.
    QPushButton *retry = nullptr;
    // The lambda is run again on each attempt until a visible button turns up, and it leaves that
    // button in retry. If none appears the test ends here, so the click below never gets a null
    // pointer.
    QTRY_VERIFY([&] {
      for (auto *button :
           wizard.content()->findChildren<QPushButton *>(QStringLiteral("retryButton"))) {
        if (button->isVisible()) {
          retry = button;
        }
      }
      return retry != nullptr;
    }());
    QTest::mouseClick(retry, Qt::LeftButton);
    wizard.waitForSteps();
    QCOMPARE(wizard.pill(), QStringLiteral("Paso 1 de 5"));
  }

  void brandImagesContinueWithoutRequests() {
    Wizard wizard;
    wizard.open();
    wizard.toBrandImages();
    // Counting all requests, rather than those to one path, also catches an upload, an address
    // save or a reload sent by mistake.
    const int before = int(wizard.fake.requests().size());
    wizard.click(QStringLiteral("primaryButton"));
    QTRY_COMPARE(wizard.screen->currentStep(), 2);
    QCOMPARE(int(wizard.fake.requests().size()), before);
  }

  void aPickedImageIsFittedAndUploaded() {
    Wizard wizard;
    wizard.open();
    wizard.toBrandImages();
    const QString url = QStringLiteral("http://127.0.0.1:1/logo.jpg");
    // Held so that the busy state can be checked while the upload is under way; release() then
    // lets it finish with a club that carries the new logo address.
    wizard.fake.on(QStringLiteral("POST"), uploadPath(QStringLiteral("logo")))
        .hold()
        .reply(200, withLogo(clubJson(), url));
    wizard.picker->next = pngOf(3000, 2000);
    wizard.click(QStringLiteral("logoPickButton"));

    QTRY_COMPARE(wizard.fake.heldCount(), 1);
    // The upload runs: the footer and both sections wait.
    QTRY_VERIFY(!wizard.back()->isEnabled());
    // The icon's button is checked although the logo is being uploaded: one running upload blocks
    // both sections.
    FIND_CHILD(QPushButton, iconPickButton, wizard.screen, "iconPickButton");
    QVERIFY(!iconPickButton->isEnabled());
    // The picked image is previewed before the service has answered.
    QCOMPARE(wizard.section(BrandImagesStep::Asset::logo)->preview()->shows(),
             BrandImagePreview::Shows::picked);
    const RecordedRequest upload =
        wizard.fake.requestsTo(QStringLiteral("POST"), uploadPath(QStringLiteral("logo"))).first();
    QCOMPARE(upload.header(QStringLiteral("Content-Type")),
             QStringLiteral("application/octet-stream"));
    const QImage sent = QImage::fromData(upload.body);
    // The longer side is brought down to 1024 and the other follows in proportion, rounded down:
    // 2000 * 1024 / 3000 = 682.67, which gives 682.
    QCOMPARE(sent.size(), QSize(1024, 682));

    wizard.fake.release();
    // The address from the answer appears in the section, while the preview stays on the picked
    // image and does not switch to loading that address.
    QTRY_COMPARE(wizard.section(BrandImagesStep::Asset::logo)->urlText(), url);
    QTRY_VERIFY(wizard.back()->isEnabled());
    QCOMPARE(wizard.errorShown(), QString());
    QCOMPARE(wizard.section(BrandImagesStep::Asset::logo)->preview()->shows(),
             BrandImagePreview::Shows::picked);
  }

  // A 503 gets its fixed message even though its body has a detail; with another status the detail
  // is shown. When no answer comes at all, the message names the asset, so logo and icon have a
  // row each.
  void aFailedUploadSaysWhy_data() {
    QTest::addColumn<QString>("asset");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");
    const QString notConfigured = QStringLiteral("Subida de archivos no configurada en este "
                                                 "servidor. Podés pegar una URL o saltar este "
                                                 "paso.");
    QTest::newRow("503 with detail") << QStringLiteral("logo") << 503
                                     << QByteArray(R"({"detail":"S3 ausente"})") << notConfigured;
    QTest::newRow("detail") << QStringLiteral("icon") << 413
                            << QByteArray(R"({"detail":"Muy grande"})")
                            << QStringLiteral("Muy grande");
    QTest::newRow("no answer, logo")
        << QStringLiteral("logo") << 0 << QByteArray()
        << QStringLiteral("No se pudo subir el logo. Podés cargar una URL o saltar este paso.");
    QTest::newRow("no answer, icon")
        << QStringLiteral("icon") << 0 << QByteArray()
        << QStringLiteral("No se pudo subir el ícono. Podés cargar una URL o saltar este paso.");
  }
  void aFailedUploadSaysWhy() {
    QFETCH(QString, asset);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    Wizard wizard;
    wizard.open();
    wizard.toBrandImages();
    FakeAnswer &upload = wizard.fake.on(QStringLiteral("POST"), uploadPath(asset));
    // Status 0 is this table's mark for a dropped connection; it is never sent as a status.
    if (status == 0) {
      upload.drop();
    } else {
      upload.reply(status, answer, "application/json");
    }
    wizard.picker->next = pngOf(200, 100);
    wizard.click(asset + QStringLiteral("PickButton"));
    // A dropped upload goes through Qt's one resend before it fails, which under the sanitizers
    // on a busy machine takes longer than the default wait.
    QTRY_COMPARE_WITH_TIMEOUT(wizard.errorShown(), shown, 15000);
    const auto which = asset == QLatin1String("logo") ? BrandImagesStep::Asset::logo
                                                      : BrandImagesStep::Asset::icon;
    // A failed upload takes the picked image out of the preview again, so the page does not look
    // as if the image had been saved. The wizard stays on the step and can still be continued.
    QCOMPARE(wizard.section(which)->preview()->shows(), BrandImagePreview::Shows::placeholder);
    QCOMPARE(wizard.screen->currentStep(), 1);
    QTRY_VERIFY(wizard.primary()->isEnabled());
  }

  void aCancelledPickChangesNothing() {
    Wizard wizard;
    wizard.open();
    wizard.toBrandImages();
    const int before = int(wizard.fake.requests().size());
    // An empty next stands for a person who closes the file dialog without choosing.
    wizard.picker->next.reset();
    wizard.click(QStringLiteral("iconPickButton"));
    // Waiting for the call proves that the picker was really asked; otherwise an unchanged request
    // count could just mean that the click had not been handled yet.
    QTRY_COMPARE(wizard.picker->calls, 1);
    QTRY_VERIFY(wizard.primary()->isEnabled());
    QCOMPARE(int(wizard.fake.requests().size()), before);
    QCOMPARE(wizard.errorShown(), QString());
  }

  void useUrlSendsTheTrimmedAddress() {
    Wizard wizard;
    wizard.open();
    wizard.toBrandImages();
    FIND_CHILD(QPushButton, useUrl, wizard.screen, "logoUseUrlButton");
    TextField *field = wizard.section(BrandImagesStep::Asset::logo)->urlField();
    QVERIFY(!useUrl->isEnabled());
    // Blanks alone must not enable the button, just like the empty field checked before.
    field->setText(QStringLiteral("   "));
    QTRY_VERIFY(!useUrl->isEnabled());
    const QString url = QStringLiteral("http://127.0.0.1:1/marca.png");
    wizard.fake.on(QStringLiteral("PUT"), clubPath + QStringLiteral("/logo/url"))
        .reply(200, withLogo(clubJson(), url));
    field->setText(QStringLiteral("  ") + url + QStringLiteral(" "));
    QTRY_VERIFY(useUrl->isEnabled());
    QTest::mouseClick(useUrl, Qt::LeftButton);
    QTRY_COMPARE(
        wizard.fake.requestsTo(QStringLiteral("PUT"), clubPath + QStringLiteral("/logo/url"))
            .size(),
        1);
    // The whole object is compared, so an extra field in the body would fail too. The blanks are
    // removed only from what is sent; the field keeps them, as checked at the end.
    QCOMPARE(wizard.fake.requestsTo(QStringLiteral("PUT"), clubPath + QStringLiteral("/logo/url"))
                 .first()
                 .jsonObject(),
             (QJsonObject{{QStringLiteral("logo_url"), url}}));
    // The stored address is shown (it cannot be fetched here: the broken-image mark).
    QTRY_COMPARE(wizard.section(BrandImagesStep::Asset::logo)->preview()->shows(),
                 BrandImagePreview::Shows::broken);
    QCOMPARE(field->text(), QStringLiteral("  ") + url + QStringLiteral(" "));
  }

  // Hour and minute are read from text with a colon; seconds and blanks around the numbers are
  // ignored, so " 9 : 05 " is 9:05. Text without a colon, letters, a missing value or an hour such
  // as 25 gives no time at all, not midnight.
  void aStoredTimeReadsAsHourAndMinute_data() {
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<std::optional<QTime>>("read");
    // A table cell must have exactly the type of its column, so the literals are wrapped here.
    // Empty text stays a present value, distinct from the row with no text.
    const auto text = [](const char *value) {
      return std::optional<QString>(QString::fromUtf8(value));
    };
    QTest::newRow("one-digit hour") << text("8:30") << std::optional<QTime>(QTime(8, 30));
    QTest::newRow("seconds dropped") << text("08:00:00") << std::optional<QTime>(QTime(8, 0));
    QTest::newRow("blanks around") << text(" 9 : 05 ") << std::optional<QTime>(QTime(9, 5));
    QTest::newRow("no colon") << text("0800") << std::optional<QTime>();
    QTest::newRow("letters") << text("ocho:media") << std::optional<QTime>();
    QTest::newRow("empty") << text("") << std::optional<QTime>();
    QTest::newRow("no text") << std::optional<QString>() << std::optional<QTime>();
    QTest::newRow("beyond the day") << text("25:00") << std::optional<QTime>();
  }
  void aStoredTimeReadsAsHourAndMinute() {
    QFETCH(std::optional<QString>, stored);
    QFETCH(std::optional<QTime>, read);
    QCOMPARE(parseTime(stored), read);
  }

  // Days count from zero, with Tuesday as 1 and Friday as 4. A day that is not stored, or whose
  // times cannot be read, is 08:00 to 23:00. A closed day keeps its times, and a closing time
  // earlier than the opening, such as 10:00 to 02:00, is kept as stored.
  void theWeekIsCopiedOnceFromTheStoredHours_data() {
    QTest::addColumn<QList<ClubScheduleOut>>("stored");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QTime>("opening");
    QTest::addColumn<QTime>("closing");
    const ClubScheduleOut closedTuesday{.dayOfWeek = 1,
                                        .openTime = QStringLiteral("8:30"),
                                        .closeTime = QStringLiteral("21:00:00"),
                                        .isOpen = false};
    const ClubScheduleOut unreadable{.dayOfWeek = 2,
                                     .openTime = QStringLiteral("x"),
                                     .closeTime = QStringLiteral(""),
                                     .isOpen = true};
    const ClubScheduleOut firstFriday{.dayOfWeek = 4,
                                      .openTime = QStringLiteral("10:00"),
                                      .closeTime = QStringLiteral("02:00"),
                                      .isOpen = true};
    const ClubScheduleOut secondFriday{.dayOfWeek = 4,
                                       .openTime = QStringLiteral("12:00"),
                                       .closeTime = QStringLiteral("13:00"),
                                       .isOpen = false};
    // The rows are out of day order and hold Friday twice: the week has to sort itself by day, and
    // the first Friday wins over the second, which is closed and has other times.
    const QList<ClubScheduleOut> rows{firstFriday, closedTuesday, unreadable, secondFriday};
    QTest::newRow("nothing stored")
        << QList<ClubScheduleOut>() << 6 << true << QTime(8, 0) << QTime(23, 0);
    QTest::newRow("closed, times kept") << rows << 1 << false << QTime(8, 30) << QTime(21, 0);
    QTest::newRow("unreadable times") << rows << 2 << true << QTime(8, 0) << QTime(23, 0);
    QTest::newRow("first entry of a day") << rows << 4 << true << QTime(10, 0) << QTime(2, 0);
    QTest::newRow("day not stored") << rows << 0 << true << QTime(8, 0) << QTime(23, 0);
  }
  void theWeekIsCopiedOnceFromTheStoredHours() {
    QFETCH(QList<ClubScheduleOut>, stored);
    QFETCH(int, day);
    QFETCH(bool, open);
    QFETCH(QTime, opening);
    QFETCH(QTime, closing);
    WizardWeek week;
    QVERIFY(!week.exists());
    // True means that the week was filled by this call. An empty list counts as well: in the
    // "nothing stored" row the later call is refused just the same.
    QVERIFY(week.syncFromRemote(stored));
    QCOMPARE(week.days().size(), 7);
    for (int index = 0; index < 7; ++index) {
      QCOMPARE(week.days()[index].day, index);
    }
    QCOMPARE(week.days()[day].isOpen, open);
    QCOMPARE(week.days()[day].openTime, opening);
    QCOMPARE(week.days()[day].closeTime, closing);
    // A later answer (the reload after the save) leaves the edited week alone.
    DaySchedule edited = week.days()[day];
    edited.openTime = QTime(6, 15);
    week.replace(edited);
    // Differs from the week in both opening time and open state, so a second copy could not go
    // unnoticed.
    const QList<ClubScheduleOut> other{
        {.dayOfWeek = day, .openTime = QStringLiteral("11:00"), .isOpen = !open}};
    QVERIFY(!week.syncFromRemote(other));
    QCOMPARE(week.days()[day].openTime, QTime(6, 15));
    QCOMPARE(week.days()[day].isOpen, open);
  }

  void aFailedHoursLoadOffersRetry() {
    // The hours are left unscripted by the constructor, so the 500 below is the first answer and
    // the empty schedule answers the retry.
    Wizard wizard(clubJson(), false);
    const QString schedulePath = clubPath + QStringLiteral("/schedule");
    wizard.fake.on(QStringLiteral("GET"), schedulePath)
        .reply(500, QByteArray(R"({"detail":"caído"})"), "application/json");
    wizard.fake.on(QStringLiteral("GET"), schedulePath).reply(200, QJsonArray());
    wizard.open();
    // The failed hours hold up only their own step: the club data and the brand images can still
    // be passed.
    wizard.toOpeningHours();
    FIND_CHILD(AsyncContent, hours, wizard.screen, "openingHoursContent");
    QTRY_COMPARE(hours->phase(), AsyncContent::Phase::error);
    QTRY_VERIFY(!wizard.primary()->isEnabled());
    // Searched inside the hours content, because the club's error page has a button of the same
    // name.
    auto *retry = hours->findChild<QPushButton *>(QStringLiteral("retryButton"));
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("Reintentar"));
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(hours->phase(), AsyncContent::Phase::data);
    QTRY_VERIFY(wizard.primary()->isEnabled());
    // One load and one retry: neither the walk through the steps nor the club's reload asked for
    // the hours again.
    QCOMPARE(wizard.fake.requestsTo(QStringLiteral("GET"), schedulePath).size(), 2);
  }

  // Pictures of the first two steps, for a person to look at, in wizard_shots/.
  void picturesOfTheSteps() {
    Wizard wizard;
    wizard.open();
    wizard.waitForSteps();
    QDir().mkpath(QStringLiteral("wizard_shots"));
    QVERIFY(wizard.screen->grab().save(QStringLiteral("wizard_shots/club_data.png")));
    wizard.toBrandImages();
    // The upload is made to fail on purpose, so that the second picture includes the error panel.
    // The screen is then made taller to fit more of the page.
    wizard.fake.on(QStringLiteral("POST"), uploadPath(QStringLiteral("logo")))
        .reply(503, QByteArray(R"({"detail":"no"})"), "application/json");
    wizard.picker->next = pngOf(300, 120);
    wizard.click(QStringLiteral("logoPickButton"));
    QTRY_VERIFY(!wizard.errorShown().isEmpty());
    wizard.screen->resize(1000, 1500);
    QVERIFY(wizard.screen->grab().save(QStringLiteral("wizard_shots/brand_images.png")));
  }

  void aFailedAddressSaveSaysWhy() {
    Wizard wizard;
    wizard.open();
    wizard.toBrandImages();
    // The body has no detail, so the general message for addresses is expected.
    wizard.fake.on(QStringLiteral("PUT"), clubPath + QStringLiteral("/icon/url"))
        .reply(500, QByteArray("{}"), "application/json");
    // A single letter is enough to enable the button: the wizard asks only for text that is not
    // blank and leaves judging the address to the service.
    wizard.section(BrandImagesStep::Asset::icon)->urlField()->setText(QStringLiteral("x"));
    FIND_CHILD(QPushButton, useUrl, wizard.screen, "iconUseUrlButton");
    QTRY_VERIFY(useUrl->isEnabled());
    QTest::mouseClick(useUrl, Qt::LeftButton);
    QTRY_COMPARE(wizard.errorShown(), QStringLiteral("No se pudo guardar la URL"));
    // "Atrás" leaves the panel up until the next "Continuar".
    QTest::mouseClick(wizard.back(), Qt::LeftButton);
    QTRY_COMPARE(wizard.screen->currentStep(), 0);
    QCOMPARE(wizard.errorShown(), QStringLiteral("No se pudo guardar la URL"));
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(OnboardingWizardTest)
#include "test_onboarding_wizard.moc"

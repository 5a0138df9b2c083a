// The tournament page's story card and the template page it opens, on the real panel against
// the stand-in's demo club: uploading, generating, replacing and deleting the story image, and
// choosing its audience.
#include "core/platform/platform_registry.h"
#include "screens/common/brand_image_preview.h"
#include "screens/tournaments/detail/tournament_detail_screen.h"
#include "screens/tournaments/stories/category_range_slider.h"
#include "screens/tournaments/stories/story_audience_section.h"
#include "screens/tournaments/stories/story_promo_card.h"
#include "screens/tournaments/stories/story_renderer.h"
#include "screens/tournaments/stories/story_template_picker_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/scripted_image_picker.h"
#include "support/test_waits.h"
#include "support/typing.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QUrlQuery>

namespace {

const QString clubPath = QStringLiteral("/api/clubs/club-demo");
const QString withStory = QStringLiteral("Torneo Apertura de Otoño");
const QString withoutStory = QStringLiteral("Copa Primavera");

// A flat colour is enough because the tests look at the size and format of what travels, not at
// its content. The buffer writes straight into `bytes`, so no file is touched.
QByteArray jpegOf(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(30, 111, 217));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes;
}

// Gives an empty string while the window has no snack bar host, so a retrying comparison simply
// keeps polling instead of dereferencing null.
QString snackText(const OpenedScreen &opened) {
  SnackBarHost *host = SnackBarHost::of(opened.window());
  return host ? host->currentText() : QString();
}

// The uploads the panel sent to that path: their query and their bytes.
struct Upload {
  // Parsed rather than kept as text, so a test can look up one item whatever the order of the
  // others.
  QUrlQuery query;
  QByteArray body;
};

// Pictures for a person to look at: build/…/tests/tournament_stories/story_shots.
bool savePicture(QWidget *widget, const QString &name) {
  // Once the layout settled on what is shown.
  if (widget->hasHeightForWidth() &&
      !waitUntil([widget] { return widget->height() <= widget->heightForWidth(widget->width()); },
                 5000)) {
    // After five seconds of a widget taller than its width calls for, the picture is given up and
    // the caller's QVERIFY fails, rather than saving a half-settled layout.
    return false;
  }
  // The folder sits beside the test binary and is created on demand. A failed mkpath or save comes
  // back as false, so a missing picture fails the test.
  const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/story_shots");
  return QDir().mkpath(shots) && widget->grab().save(shots + QLatin1Char('/') + name);
}

QList<Upload> uploadsTo(DemoStandin &standin, const QString &path) {
  QList<Upload> uploads;
  for (const QJsonValue entry : standin->requests()) {
    const QJsonObject request = entry.toObject();
    // The path must match exactly. The log holds the query apart from the path, so an upload with
    // audience items in its query is still found here.
    if (request.value("method").toString() == u"POST" && request.value("path").toString() == path) {
      uploads << Upload{QUrlQuery(request.value("query").toString()),
                        QByteArray::fromBase64(request.value("body_base64").toString().toLatin1())};
    }
  }
  return uploads;
}

} // namespace

class TestStoryCard : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  std::shared_ptr<ScriptedImagePicker> picker_;

  // Asks the service for the tournament list at every call and returns the id of the first one
  // with that name. An unknown name gives an empty string, which openCard() turns into a null
  // card.
  QString tournamentNamed(const QString &name) {
    for (const QJsonValue tournament :
         standin_.send("GET", clubPath + QStringLiteral("/tournaments")).json().toArray()) {
      if (tournament.toObject().value("name").toString() == name) {
        return tournament.toObject().value("id").toString();
      }
    }
    return {};
  }

  // With an id of "t1" this gives /api/clubs/club-demo/tournaments/t1/story. Each call sends one
  // GET for the tournament list; that request has another path, so the counts taken on the story
  // path are not disturbed.
  QString storyPath(const QString &name) {
    return clubPath + QStringLiteral("/tournaments/") + tournamentNamed(name) +
           QStringLiteral("/story");
  }

  // The card of that tournament's page, once the story (or its absence) came; through `proxy`
  // when one is given.
  StoryPromoCard *openCard(OpenedScreen &opened, const QString &name,
                           const FaultProxy *proxy = nullptr) {
    const QString id = tournamentNamed(name);
    if (id.isEmpty()) {
      return nullptr;
    }
    // The screen is stored in the caller's variable because the returned card belongs to it: the
    // caller has to keep `opened` for as long as it uses the card.
    opened = proxy
                 ? openScreenThrough(*standin_, proxy->rootUrl() + QStringLiteral("/api"),
                                     routes::tournamentDetail(id))
                 : openScreen(*standin_, routes::tournamentDetail(id), DemoUser::admin, 1280, 900);
    if (!opened) {
      return nullptr;
    }
    // The phase becomes `data` for a tournament without a story as well, so the caller still has
    // to check shownView() to know which of the two views it got. Waiting here keeps a test from
    // clicking a card that is still loading.
    auto *page = opened.screenAs<TournamentDetailScreen>();
    const bool loaded =
        page &&
        waitUntil(
            [&] { return page->storyCard()->content()->phase() == AsyncContent::Phase::data; },
            10000);
    return loaded ? page->storyCard() : nullptr;
  }

  // Makes the story's audience a chosen one, as another device of the club would.
  bool setAudience(const QString &name, const QJsonObject &options) {
    // Sends the change straight to the service, past the panel. The tests call it before
    // openCard(), so the page's first read already brings this audience.
    return standin_.send("PATCH", storyPath(name), options).status == 200;
  }

  // Goes through the button of the empty card, so it suits a tournament without a story. A null
  // result means that the button was not found or that the page did not come.
  StoryTemplatePickerScreen *openPicker(OpenedScreen &opened, StoryPromoCard *card) {
    auto *generate = card->findChild<MaterialButton *>(QStringLiteral("generateStoryButton"));
    if (!generate) {
      return nullptr;
    }
    QTest::mouseClick(generate, Qt::LeftButton);
    return waitForPage<StoryTemplatePickerScreen>(*opened);
  }

  // A sheet may appear some time after the click, so the window is searched again until it is
  // there. The result of the wait is dropped because the pointer tells the same: it stays null
  // when five seconds pass without a sheet.
  BottomSheet *sheetNamed(const OpenedScreen &opened, const QString &name) {
    BottomSheet *sheet = nullptr;
    (void)waitUntil(
        [&] { return (sheet = opened.window()->findChild<BottomSheet *>(name)) != nullptr; }, 5000);
    return sheet;
  }

private slots:
  void initTestCase() { QVERIFY(standin_.start()); }
  // Runs before every test and every data row. A new picker starts with no calls counted and no
  // picture left over, and the reset drops an answer that an earlier deletion test may have left
  // waiting.
  void init() {
    QVERIFY(standin_.start());
    confirm_destructive_seam::reset();
    picker_ = std::make_shared<ScriptedImagePicker>();
    platform::registry().set<ImagePicker>(picker_);
  }
  // Qt Test runs this after a failed test as well, so the scripted picker and the canned answers
  // do not reach the next one.
  void cleanup() {
    platform::registry().reset<ImagePicker>();
    confirm_destructive_seam::reset();
    standin_.stop();
  }

  void anUploadTurnsTheEmptyCardIntoTheStory() {
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withoutStory);
    QVERIFY(card);
    QCOMPARE(card->shownView(), card->emptyView());
    FIND_CHILD(QLabel, title, card, "storyEmptyTitleLabel");
    QCOMPARE(title->text(), QStringLiteral("Aún no subiste una imagen"));
    QVERIFY(savePicture(card, QStringLiteral("card_empty.png")));
    FIND_CHILD(MaterialButton, upload, card, "uploadStoryButton");
    const QString path = storyPath(withoutStory) + QStringLiteral("/upload");

    // Cancelling the file dialog sends nothing and leaves the card as it was.
    picker_->next.reset();
    QTest::mouseClick(upload, Qt::LeftButton);
    // The call count is awaited first: an enabled button alone would prove nothing, because it was
    // enabled before the click too.
    QTRY_COMPARE(picker_->calls, 1);
    QTRY_VERIFY(upload->isEnabled());
    QVERIFY(!card->isBusy());
    QCOMPARE(uploadsTo(standin_, path).size(), 0);

    // A photo larger than a story is fitted to 1440 by 2560 before it travels.
    picker_->next = jpegOf(2000, 3000);
    QTest::mouseClick(upload, Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), QStringLiteral("Imagen de promoción actualizada"));
    const QList<Upload> uploads = uploadsTo(standin_, path);
    QCOMPARE(uploads.size(), 1);
    // There was no story yet, so there is no audience to carry along. Compare
    // replacingKeepsTheStorysAudience, where the query is filled.
    QVERIFY(uploads.first().query.isEmpty());
    const QImage sent = QImage::fromData(uploads.first().body);
    // The width is the tighter limit: 1440/2000 is 0.72 while 2560/3000 is about 0.85. At 0.72 the
    // 3000 rows become 2160, so the proportions are kept and the height stays under 2560.
    QCOMPARE(sent.size(), QSize(1440, 2160));
    // The card follows the service: the thumbnail, the three buttons and the audience.
    QTRY_COMPARE(card->shownView(), card->storyView());
    // A separate wait, since the view can change before the thumbnail has its picture from the
    // service.
    QTRY_COMPARE(card->thumbnail()->shows(), BrandImagePreview::Shows::stored);
    FIND_CHILD(MaterialButton, replace, card, "replaceStoryButton");
    FIND_CHILD(MaterialButton, fromTemplate, card, "storyTemplateButton");
    FIND_CHILD(MaterialButton, remove, card, "deleteStoryButton");
    QVERIFY(replace->isVisible() && fromTemplate->isVisible() && remove->isVisible());
    // An upload without audience items leaves the new story on the recommended audience.
    QVERIFY(card->audience()->autoRadio()->isChecked());
  }

  // Replacing goes through the same kind of upload as a first image, but with the present audience
  // in the query. The story starts from a custom audience, so that falling back to the recommended
  // one would show.
  void replacingKeepsTheStorysAudience() {
    QVERIFY(setAudience(withStory, {{"audience_mode", "custom"},
                                    {"audience_gender", "femenino"},
                                    {"only_involved_categories", false},
                                    {"audience_min_category", 2},
                                    {"audience_max_category", 3}}));
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withStory);
    QVERIFY(card);
    QCOMPARE(card->shownView(), card->storyView());
    FIND_CHILD(MaterialButton, replace, card, "replaceStoryButton");
    picker_->next = jpegOf(900, 1600);
    QTest::mouseClick(replace, Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), QStringLiteral("Imagen de promoción actualizada"));
    const QList<Upload> uploads = uploadsTo(standin_, storyPath(withStory) + "/upload");
    QCOMPARE(uploads.size(), 1);
    const QUrlQuery &query = uploads.first().query;
    // Query items are text, so the flag is compared with the word "false" and not with a boolean.
    QCOMPARE(query.queryItemValue("audience_mode"), QStringLiteral("custom"));
    QCOMPARE(query.queryItemValue("audience_gender"), QStringLiteral("femenino"));
    QCOMPARE(query.queryItemValue("only_involved_categories"), QStringLiteral("false"));
    // The story does have a range here, 2 to 3, but its two ends are not part of the upload's
    // query: mode, gender and the involved-categories flag are what travels.
    QVERIFY(!query.hasQueryItem("audience_min_category"));
    QVERIFY(!query.hasQueryItem("audience_max_category"));
  }

  // The connection drops after the stand-in took the picture: the card reads the story again
  // and shows it, rather than offer "Subir imagen" over a story it no longer knows.
  void anUploadWhoseAnswerWasLostShowsTheStory() {
    // Declared before `opened`, so it is destroyed after it: the screen does not outlive the proxy
    // its requests go through.
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    // Limited to the POST of the upload, so the page's first read and the later one, both GETs,
    // get their answers.
    proxy.cutAnswers("POST", storyPath(withoutStory) + "/upload");
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withoutStory, &proxy);
    QVERIFY(card);
    QCOMPARE(card->shownView(), card->emptyView());
    picker_->next = jpegOf(90, 160);
    FIND_CHILD(MaterialButton, upload, card, "uploadStoryButton");
    QTest::mouseClick(upload, Qt::LeftButton);
    // The cut is awaited before the view. It proves that the story shown afterwards was not learnt
    // from the upload's own answer.
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_COMPARE(card->shownView(), card->storyView());
    QTRY_VERIFY(!card->isBusy());
    // Exactly one upload: the card recovers by reading the story, not by sending the picture a
    // second time.
    QCOMPARE(uploadsTo(standin_, storyPath(withoutStory) + "/upload").size(), 1);
  }

  // The rows cover the three sources of the message. A 503 has a fixed text that wins over the
  // service's detail, another status shows the detail as it came, and an answer without a detail
  // falls back to a general text.
  void aRefusedUploadSaysWhy_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("no storage, whatever it says")
        << 503 << QJsonValue(QJsonObject{{"detail", "S3 bucket missing"}})
        << QStringLiteral("Subida de archivos no configurada en el servidor");
    QTest::newRow("the service's reason")
        << 422 << QJsonValue(QJsonObject{{"detail", "La imagen no es vertical"}})
        << QStringLiteral("La imagen no es vertical");
    QTest::newRow("no reason") << 500 << QJsonValue(QJsonObject{{"message", "upstream"}})
                               << QStringLiteral("No se pudo subir la imagen");
  }

  void aRefusedUploadSaysWhy() {
    QFETCH(int, status);
    QFETCH(QJsonValue, answer);
    QFETCH(QString, message);
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withoutStory);
    QVERIFY(card);
    // The failure is set up once the card is open, and for POST on the upload path, so reading the
    // story is not affected.
    QVERIFY(standin_->fail(storyPath(withoutStory) + "/upload", status, answer, "POST", 1));
    picker_->next = jpegOf(90, 160);
    FIND_CHILD(MaterialButton, upload, card, "uploadStoryButton");
    QTest::mouseClick(upload, Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), message);
    QTRY_VERIFY(!card->isBusy());
    // A refusal leaves the card on its empty view, with the upload button still there for another
    // try.
    QCOMPARE(card->shownView(), card->emptyView());
  }

  // Each row gives the audience stored beforehand, the object name of the control to click and the
  // exact PATCH body expected. The body holds just the fields that the choice changes, so picking
  // a gender does not send the mode again.
  void theAudienceSendsItsChoices_data() {
    QTest::addColumn<QJsonObject>("story");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QJsonObject>("sent");
    const QJsonObject custom{{"audience_mode", "custom"}};
    const QJsonObject ranged{
        {"audience_mode", "custom"}, {"audience_min_category", 2}, {"audience_max_category", 3}};
    // An explicit null is not the same as a missing key when two QJsonObjects are compared. Rows
    // that use it therefore demand that both ends of the range are sent as null, which tells the
    // service to drop them.
    const QJsonValue null(QJsonValue::Null);
    QTest::newRow("chosen audience")
        << QJsonObject{} << "customAudienceRadio" << QJsonObject{{"audience_mode", "custom"}};
    QTest::newRow("back to the recommended one")
        << custom << "autoAudienceRadio" << QJsonObject{{"audience_mode", "auto"}};
    QTest::newRow("women") << custom << "storyGenderChip_femenino"
                           << QJsonObject{{"audience_gender", "femenino"}};
    QTest::newRow("everyone") << custom << "storyGenderChip_all"
                              << QJsonObject{{"audience_gender", "all"}};
    QTest::newRow("the tournament's categories forget the range")
        << ranged << "storyTournamentCategoriesChip"
        << QJsonObject{{"only_involved_categories", true},
                       {"audience_min_category", null},
                       {"audience_max_category", null}};
    QTest::newRow("all categories forget the range")
        << ranged << "storyAllCategoriesChip"
        << QJsonObject{{"only_involved_categories", false},
                       {"audience_min_category", null},
                       {"audience_max_category", null}};
    // The stored range is 2 to 3, yet 4 to 6 is expected: clicking the chip starts from the
    // tournament's own categories, not from the range the story had.
    QTest::newRow("a range starts at the tournament's own")
        << ranged << "storyCategoryRangeChip"
        << QJsonObject{{"audience_min_category", 4}, {"audience_max_category", 6}};
  }

  void theAudienceSendsItsChoices() {
    QFETCH(QJsonObject, story);
    QFETCH(QString, choice);
    QFETCH(QJsonObject, sent);
    // An empty object means that the story is left as the demo club has it, without a PATCH.
    if (!story.isEmpty()) {
      QVERIFY(setAudience(withStory, story));
    }
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withStory);
    QVERIFY(card);
    // Cleared once the page has loaded. Otherwise the GET of that first load would satisfy the
    // later check that the story is read again.
    QVERIFY(standin_->clearRequests());
    // Radios and chips are both found as QAbstractButton, so one lookup serves every row. The
    // visibility check catches a control that exists but is hidden in the present mode.
    auto *target = card->audience()->findChild<QAbstractButton *>(choice);
    QVERIFY2(target && target->isVisible(), qPrintable(choice));
    // Within the radio's label, where a person clicks.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(12, target->height() / 2));
    // The request is awaited first, because taking first() from an empty list would be an error.
    // The comparison below is of whole objects, so an extra field fails it too.
    QTRY_COMPARE(bodiesOf(*standin_, "PATCH", storyPath(withStory)).size(), 1);
    QCOMPARE(bodiesOf(*standin_, "PATCH", storyPath(withStory)).first(), sent);
    // The story is read again, and no message is shown for a change that went through.
    QTRY_VERIFY(bodiesOf(*standin_, "GET", storyPath(withStory)).size() >= 1);
    QTRY_VERIFY(!card->isBusy());
    QCOMPARE(snackText(opened), QString());
  }

  void theSummariesNameTheTournamentsPlayers() {
    QVERIFY(setAudience(withStory, {{"audience_mode", "custom"}, {"audience_min_category", 5}}));
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withStory);
    QVERIFY(card);
    StoryAudienceSection *audience = card->audience();
    // Only the start and the end of the sentence are fixed. The end names the tournament's
    // categories, 4 to 6, although the story itself stores a minimum of 5.
    QVERIFY(audience->autoSubtitle()->text().startsWith(QStringLiteral("Según el torneo: ")));
    QVERIFY(audience->autoSubtitle()->text().endsWith(QStringLiteral(" · categorías 4 a 6.")));
    QCOMPARE(audience->tournamentCategoriesChip()->text(),
             QStringLiteral("Del torneo (categorías 4 a 6)"));
    // One end alone is no range: the involved-categories flag picks the chip.
    QVERIFY(audience->tournamentCategoriesChip()->isChecked());
    QVERIFY(!audience->rangeChip()->isChecked());
    QVERIFY(!audience->slider()->isVisible());
    // No gender was stored with this audience, and that reads as everyone.
    QVERIFY(audience->genderChip("all")->isChecked());
  }

  // Plays a drag step by step: press on the upper handle, move, compare the sentence, release. It
  // starts from 2 to 5 and ends at 2 to 8, so the two bounds and the sent body can be told apart.
  void theSliderSendsOnlyWhenLetGo() {
    QVERIFY(setAudience(
        withStory,
        {{"audience_mode", "custom"}, {"audience_min_category", 2}, {"audience_max_category", 5}}));
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withStory);
    QVERIFY(card);
    CategoryRangeSlider *slider = card->audience()->slider();
    QTRY_VERIFY(slider->isVisible());
    QCOMPARE(card->audience()->rangeSentence()->text(),
             QStringLiteral("La verán jugadores de categoría 2 a 5."));
    QVERIFY(standin_->clearRequests());
    // The press has to land on the upper handle, which stands at 5. The positions come from the
    // slider itself, so they hold at whatever width the layout gives it.
    QTest::mousePress(slider, Qt::LeftButton, {}, slider->handlePosition(5));
    QTest::mouseMove(slider, slider->handlePosition(7));
    // Built by hand so that the event states that the left button is held during the move.
    // sendEvent() delivers it before returning, which is why the sentence can be compared right
    // after without waiting.
    QMouseEvent move(QEvent::MouseMove, QPointF(slider->handlePosition(8)),
                     slider->mapToGlobal(QPointF(slider->handlePosition(8))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QCOMPARE(card->audience()->rangeSentence()->text(),
             QStringLiteral("La verán jugadores de categoría 2 a 8."));
    // The sentence already says 8 while the service has heard nothing: the values passed on the
    // way are not sent.
    QCOMPARE(bodiesOf(*standin_, "PATCH", storyPath(withStory)).size(), 0);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->handlePosition(8));
    QTRY_COMPARE(bodiesOf(*standin_, "PATCH", storyPath(withStory)).size(), 1);
    // Both ends are sent although only the upper one moved.
    QCOMPARE(bodiesOf(*standin_, "PATCH", storyPath(withStory)).first(),
             (QJsonObject{{"audience_min_category", 2}, {"audience_max_category", 8}}));
    // Once the service answered, the range shown is the one it keeps.
    QTRY_VERIFY(!card->audience()->draggedRange());
    // With the dragged range gone, this 8 comes from the story that the service returned and not
    // from the mouse.
    QTRY_COMPARE(slider->end(), 8.0);
    QVERIFY(savePicture(card, QStringLiteral("card_audience.png")));
  }

  void deletingAsksFirst() {
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withStory);
    QVERIFY(card);
    FIND_CHILD(MaterialButton, remove, card, "deleteStoryButton");
    QVERIFY(standin_->clearRequests());
    // The answer has to be in place before the click, since the click is what asks the question.
    confirm_destructive_seam::setNextAnswer(false);
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    // Copied out, so the three texts below are compared on one and the same request.
    const auto asked = *confirm_destructive_seam::lastRequest();
    QCOMPARE(asked.title, QStringLiteral("Eliminar promoción"));
    QCOMPARE(asked.message, QStringLiteral("¿Querés eliminar la imagen de promoción del torneo?"));
    QCOMPARE(asked.confirmLabel, QStringLiteral("Eliminar"));
    QTRY_VERIFY(!card->isBusy());
    // Counted once the card is idle again. Counting earlier could miss a DELETE still to be sent.
    QCOMPARE(countOf(*standin_, "DELETE", storyPath(withStory)), 0);

    // The same button is used again, which also shows that declining left it working.
    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), QStringLiteral("Promoción eliminada"));
    QCOMPARE(countOf(*standin_, "DELETE", storyPath(withStory)), 1);
    QTRY_COMPARE(card->shownView(), card->emptyView());
  }

  void aStoryThatCannotBeReadSaysWhy() {
    QVERIFY(
        standin_->fail(storyPath(withStory), 500, QJsonObject{{"detail", "Base caída"}}, "GET"));
    // Opened directly and not through openCard(), which waits for the `data` phase and would give
    // null here. The failure is set before the page opens because it must hit the first read of
    // the story.
    const QString id = tournamentNamed(withStory);
    OpenedScreen opened =
        openScreen(*standin_, routes::tournamentDetail(id), DemoUser::admin, 1280, 900);
    QVERIFY(opened);
    auto *page = opened.screenAs<TournamentDetailScreen>();
    QVERIFY(page);
    QTRY_COMPARE(page->storyCard()->content()->phase(), AsyncContent::Phase::error);
    QCOMPARE(page->storyCard()->content()->errorReasonLabel()->text(),
             QStringLiteral("Base caída"));
  }

  // Follows the whole path from the empty card to a published image: texts edited in the sheet,
  // another design chosen, the picture uploaded. The typed texts differ from the starting ones, so
  // a design change that restored the defaults would be noticed.
  void aGeneratedStoryIsPublishedAndShown() {
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withoutStory);
    QVERIFY(card);
    StoryTemplatePickerScreen *picker = openPicker(opened, card);
    QVERIFY(picker);
    // The club's name arrives once; what is typed over it stays.
    QTRY_COMPARE(picker->texts().value("club_name"), QStringLiteral("Club Demo"));
    FIND_CHILD(MaterialButton, editTexts, picker, "editTextsButton");
    QTest::mouseClick(editTexts, Qt::LeftButton);
    BottomSheet *sheet = sheetNamed(opened, QStringLiteral("storyTextEditorSheet"));
    QVERIFY(sheet);
    FIND_CHILD(TextField, title, sheet, "storyText_title");
    QCOMPARE(title->text(), withoutStory);
    // Selecting everything makes the typing replace the tournament's name instead of adding to it.
    title->lineEdit()->selectAll();
    type(title->lineEdit(), QStringLiteral("Copa Otoño"));
    FIND_CHILD(TextField, club, sheet, "storyText_club_name");
    club->lineEdit()->selectAll();
    type(club->lineEdit(), QStringLiteral("Mi Club"));
    // The drawing follows the typing while the sheet is still open; no confirmation is needed.
    QTRY_COMPARE(picker->renderer()->scene().texts.value("title"), QStringLiteral("Copa Otoño"));
    sheet->dismiss();
    // The sheet has to be gone before the next click, which is meant for the page underneath.
    QTRY_VERIFY(!opened.window()->findChild<BottomSheet *>("storyTextEditorSheet"));

    QVERIFY(savePicture(opened.window(), QStringLiteral("picker.png")));
    // Another design keeps the texts.
    QTest::mouseClick(picker->templateChips().at(2), Qt::LeftButton);
    // The chips follow the catalogue's order, where index 2 is the editorial design.
    QTRY_COMPARE(picker->renderer()->scene().design.id, QStringLiteral("editorial"));
    QCOMPARE(picker->texts().value("title"), QStringLiteral("Copa Otoño"));
    QCOMPARE(picker->texts().value("club_name"), QStringLiteral("Mi Club"));
    QCOMPARE(picker->renderer()->scene().texts.value("club_name"), QStringLiteral("Mi Club"));

    const QString path = storyPath(withoutStory) + QStringLiteral("/upload");
    QTest::mouseClick(picker->publishButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), QStringLiteral("Promoción publicada"));
    // From here on `picker` serves for this comparison alone. The page has been left, so the test
    // does not dereference it any more.
    QTRY_VERIFY(opened->topPage() != picker);
    const QList<Upload> uploads = uploadsTo(standin_, path);
    QCOMPARE(uploads.size(), 1);
    // A generated story travels as PNG, unlike a chosen photo. The hex escape ends before the P,
    // which is not a hexadecimal digit, so the text is the byte 0x89 followed by "PNG".
    QVERIFY(uploads.first().body.startsWith("\x89PNG"));
    // The full size of a story, whatever size the preview had in this 1280 by 900 window.
    QCOMPARE(QImage::fromData(uploads.first().body, "PNG").size(), QSize(1080, 1920));
    QTRY_COMPARE(card->shownView(), card->storyView());
    QTRY_COMPARE(card->thumbnail()->shows(), BrandImagePreview::Shows::stored);
    QVERIFY(savePicture(card, QStringLiteral("card_generated.png")));
  }

  // The background is remembered for each design. The test changes it on design 3, passes through
  // design 0, which has none, and expects the choice to be there on the way back. Then it goes
  // through the other two kinds of choice, an own photo and no background.
  void eachDesignKeepsItsOwnBackground() {
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withoutStory);
    QVERIFY(card);
    StoryTemplatePickerScreen *picker = openPicker(opened, card);
    QVERIFY(picker);
    FIND_CHILD(QToolButton, change, picker, "changeBackgroundButton");
    // The page starts on the first design of the catalogue. It takes no background, so the button
    // to change one is hidden.
    QTRY_COMPARE(picker->renderer()->scene().design.id, QStringLiteral("bold_lime"));
    QVERIFY(!change->isVisible());
    QVERIFY(!picker->currentBackground());
    QTest::mouseClick(picker->templateChips().at(3), Qt::LeftButton);
    QTRY_VERIFY(change->isVisible());
    QCOMPARE(picker->currentBackground(), std::optional<StoryBackgroundSource>(StoryBackgroundAsset{
                                              "assets/story_backgrounds/night_court.jpg"}));

    QTest::mouseClick(change, Qt::LeftButton);
    BottomSheet *sheet = sheetNamed(opened, QStringLiteral("storyBackgroundSheet"));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, day, sheet, "storyBackground_day_court");
    QTest::mouseClick(day, Qt::LeftButton);
    QTRY_COMPARE(picker->currentBackground(),
                 std::optional<StoryBackgroundSource>(
                     StoryBackgroundAsset{"assets/story_backgrounds/day_court.jpg"}));
    // Waiting for the sheet to go matters for the next sheetNamed() call, which searches by the
    // same name and could otherwise find the one that is closing.
    QTRY_VERIFY(!opened.window()->findChild<BottomSheet *>("storyBackgroundSheet"));

    QTest::mouseClick(picker->templateChips().at(0), Qt::LeftButton);
    QTRY_VERIFY(!change->isVisible());
    QVERIFY(!picker->currentBackground());
    QTest::mouseClick(picker->templateChips().at(3), Qt::LeftButton);
    // Back on design 3 it is the chosen day court that returns, not the night court this design
    // starts with.
    QTRY_COMPARE(picker->currentBackground(),
                 std::optional<StoryBackgroundSource>(
                     StoryBackgroundAsset{"assets/story_backgrounds/day_court.jpg"}));

    // One's own photo, then none at all.
    picker_->next = jpegOf(1080, 1920);
    QTest::mouseClick(change, Qt::LeftButton);
    sheet = sheetNamed(opened, QStringLiteral("storyBackgroundSheet"));
    QVERIFY(sheet);
    FIND_CHILD(MaterialButton, own, sheet, "storyUploadPhotoButton");
    QTest::mouseClick(own, Qt::LeftButton);
    // Checks just that the background is now held as bytes and no longer as an asset. The optional
    // is tested first, since dereferencing an empty one is undefined.
    QTRY_VERIFY(picker->currentBackground() &&
                std::holds_alternative<StoryBackgroundBytes>(*picker->currentBackground()));
    QTRY_VERIFY(!opened.window()->findChild<BottomSheet *>("storyBackgroundSheet"));
    QTest::mouseClick(change, Qt::LeftButton);
    sheet = sheetNamed(opened, QStringLiteral("storyBackgroundSheet"));
    QVERIFY(sheet);
    FIND_CHILD(MaterialButton, none, sheet, "storyNoBackgroundButton");
    QTest::mouseClick(none, Qt::LeftButton);
    // No background is a choice of its own: the design does not fall back to its default picture.
    QTRY_VERIFY(!picker->currentBackground());
  }

  // The two rows fail at different stages, before the upload and during it, which is why the
  // number of uploads expected below differs.
  void aFailedPublicationKeepsThePageOpen_data() {
    QTest::addColumn<bool>("captureFails");
    QTest::addColumn<QString>("message");
    QTest::newRow("no image") << true << QStringLiteral("No se pudo generar la imagen");
    QTest::newRow("refused upload") << false << QStringLiteral("Sin espacio en el servidor");
  }

  void aFailedPublicationKeepsThePageOpen() {
    QFETCH(bool, captureFails);
    QFETCH(QString, message);
    OpenedScreen opened;
    StoryPromoCard *card = openCard(opened, withoutStory);
    QVERIFY(card);
    StoryTemplatePickerScreen *picker = openPicker(opened, card);
    QVERIFY(picker);
    const QString path = storyPath(withoutStory) + QStringLiteral("/upload");
    if (captureFails) {
      // Set before the click on publish, since that click starts the capture.
      story_capture_seam::failNextCapture();
    } else {
      QVERIFY(standin_->fail(path, 500, QJsonObject{{"detail", "Sin espacio en el servidor"}},
                             "POST", 1));
    }
    QTest::mouseClick(picker->publishButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(opened), message);
    QTRY_VERIFY(!picker->isPublishing());
    // The page stays on top, so the texts and the design are not lost and the user can publish
    // again.
    QCOMPARE(opened->topPage(), picker);
    // Without an image nothing may be sent. A refused upload did reach the service and counts as
    // one.
    QCOMPARE(uploadsTo(standin_, path).size(), captureFails ? 0 : 1);
    QVERIFY(picker->publishButton()->isEnabled());
    QCOMPARE(card->shownView(), card->emptyView());
  }
};

// Provides main() with the application object that widgets need. The .moc include has to follow
// the class, because a Q_OBJECT class declared in a .cpp file gets its meta-object code from
// there.
QTEST_MAIN(TestStoryCard)
#include "test_story_card.moc"

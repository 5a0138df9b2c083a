// The club's data and visual identity on the real panel against the stand-in's demo club: the
// data sent as typed and checked, the logo and icon uploaded as picked, and the palette filled
// from them, edited slot by slot and stored with its gaps closed up.
#include "club_pages_test_support.h"
#include "core/platform/image_picker.h"
#include "core/platform/platform_registry.h"
#include "screens/settings/brand_asset_slot.h"
#include "screens/settings/branding_card.h"
#include "screens/settings/club_data_card.h"
#include "screens/settings/club_info_settings_screen.h"
#include "screens/settings/color_swatch.h"
#include "screens/settings/settings_routes.h"
#include "support/demo_standin.h"
#include "support/find_child.h"
#include "support/opened_screen.h"
#include "support/scripted_image_picker.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/city_picker_field.h"
#include "widgets/collapsible_section.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>

namespace {

const QString clubPath = QStringLiteral("/api/clubs/club-demo");
const QString colorsPath = QStringLiteral("/api/clubs/club-demo/brand-colors");
const QString logoUploadPath = QStringLiteral("/api/clubs/club-demo/logo/upload");

// A logo of two strong colours side by side.
QByteArray twoColourLogo() {
  // QImage leaves its pixels uninitialised; the two fills, each 100 pixels wide, cover the whole
  // 200 by 100 area.
  QImage image(200, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 100, 100, QColor(0xd0, 0x10, 0x10));
  painter.fillRect(100, 0, 100, 100, QColor(0x10, 0x30, 0xd0));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // PNG is lossless, so the red stays exactly d0 10 10, and the tests can look for "#D01010" after
  // the colours are extracted.
  image.save(&buffer, "PNG");
  return bytes;
}

// A PNG whose header claims `width` by `height` pixels over the pixels of a small one: what a
// huge picture looks like to a reader until it decodes.
QByteArray pngClaiming(quint32 width, quint32 height) {
  // Starts from a valid small PNG and rewrites three fields of its header: width at byte 16,
  // height at byte 20 and the checksum at byte 29. The pixel data stay those of the 200 by 100
  // picture.
  QByteArray bytes = twoColourLogo();
  // The signature (8), the IHDR chunk's length and type (8), then its width and height.
  const auto putBigEndian = [&bytes](qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) {
      // Highest byte first: 20000 is 0x4E20, so the four bytes become 00 00 4E 20.
      bytes[at + i] = char((value >> (24 - 8 * i)) & 0xff);
    }
  };
  putBigEndian(16, width);
  putBigEndian(20, height);
  // The chunk's CRC-32 over its type and data (4 + 13 bytes) follows them.
  quint32 crc = 0xffffffffu;
  // The sum starts at byte 12, past the chunk's length, and ends with byte 28: four bytes of type,
  // then 13 of data. It has to be taken after both sizes are written, since they are part of it.
  for (qsizetype at = 12; at < 12 + 17; ++at) {
    crc ^= quint8(bytes[at]);
    for (int bit = 0; bit < 8; ++bit) {
      // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the reversed
      // CRC-32 polynomial is mixed in without a branch.
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
  }
  // PNG stores the inverted remainder. With a checksum that did not match, a reader could reject
  // the header as damaged before the claimed size mattered.
  putBigEndian(29, ~crc);
  return bytes;
}

// Empty slots are kept as empty strings, so a comparison checks the position of a colour too: one
// colour in the first slot gives {"#123456", "", "", ""}.
QStringList heldColours(const BrandingCard *card) {
  const PaletteSlots &cells = card->paletteSlots();
  return QStringList(cells.begin(), cells.end());
}

} // namespace

class TestClubInfoSettingsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // Shared with the platform registry, so a test can still set the next picked file and read the
  // number of calls after init has registered the picker.
  std::shared_ptr<ScriptedImagePicker> picker_;

  void storeColours(const QStringList &colours) {
    const StandinReply answer = standin_.send(
        "PUT", colorsPath, QJsonObject{{"brand_colors", QJsonArray::fromStringList(colours)}});
    QVERIFY2(answer.status == 200, answer.body.constData());
  }

  // Inside this class the name hides the free openLoaded of the support header. This one returns
  // the concrete screen, through which the tests reach its cards.
  static ClubInfoSettingsScreen *openLoaded(OpenedScreen &panel) {
    if (!panel || !panel.go(routes::clubInfoSettings())) {
      return nullptr;
    }
    return waitForLoadedPage<ClubInfoSettingsScreen>(*panel);
  }

  // The identity card opened, as a person taps its header.
  static BrandingCard *openIdentity(ClubInfoSettingsScreen *screen) {
    QTest::mouseClick(screen->identitySection()->headerButton(), Qt::LeftButton);
    BrandingCard *card = screen->brandingCard();
    // The section takes time to open, and clicks on its contents need them visible; null after
    // five seconds without that.
    return waitUntil([&] { return card->isVisible(); }, 5000) ? card : nullptr;
  }

  // The page loaded and its identity card opened; null when either never came.
  static BrandingCard *identityOf(OpenedScreen &panel) {
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    return screen ? openIdentity(screen) : nullptr;
  }

  // Types `hex` into the editor of the slot and saves it.
  static bool editSlot(OpenedScreen &panel, BrandingCard *card, int index, const QString &hex) {
    QTest::mouseClick(card->swatch(index), Qt::LeftButton);
    DialogShell *dialog = nullptr;
    if (!waitUntil(
            [&] {
              // The lookup is repeated on each poll because the click may not have created the
              // dialog yet; existing is not enough, it must also be visible to take clicks.
              dialog = panel.window()->findChild<DialogShell *>(QStringLiteral("brandColorDialog"));
              return dialog && dialog->isVisible();
            },
            5000)) {
      return false;
    }
    auto *field = dialog->findChild<TextField *>(QStringLiteral("hexTextField"));
    auto *save = dialog->findChild<MaterialButton *>(QStringLiteral("saveColorButton"));
    if (!field || !save) {
      return false;
    }
    replaceText(field, hex);
    // A disabled save button means the editor did not accept the text; this ends here as false
    // instead of clicking a button that does nothing.
    if (!save->isEnabled()) {
      return false;
    }
    QTest::mouseClick(save, Qt::LeftButton);
    // Success is the slot holding some text, so the helper suits a slot that starts empty; one
    // that already had a colour would pass at once. The caller compares the colour itself.
    return waitUntil([&] { return card->paletteSlots()[size_t(index)] != QString(); }, 5000);
  }

private slots:
  void init() {
    // Clears any dialog answer or request left by an earlier test, because
    // removingTheLogoAsksFirst takes the presence of a request as proof that the question was
    // asked.
    confirm_destructive_seam::reset();
    picker_ = std::make_shared<ScriptedImagePicker>();
    platform::registry().set<ImagePicker>(picker_);
    QVERIFY(standin_.start());
  }
  // Qt runs this after a failed test as well, so neither the picker nor a prepared dialog answer
  // reaches the next test.
  void cleanup() {
    standin_.stop();
    platform::registry().reset<ImagePicker>();
    confirm_destructive_seam::reset();
  }

  void theDataAreSentTrimmedAndChecked_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("message");
    QTest::newRow("stored") << QStringLiteral("  Club Demo Sur  ")
                            << QStringLiteral(" America/Argentina/Cordoba ")
                            << QStringLiteral("Club actualizado");
    QTest::newRow("no name") << QStringLiteral("   ") << QStringLiteral("America/Argentina/Cordoba")
                             << QStringLiteral("Ingresá el nombre del club");
    // The name has the shape of a zone but is not in the time zone database, so a check of the
    // form alone would let it through.
    QTest::newRow("an unknown zone")
        << QStringLiteral("Club Demo") << QStringLiteral("America/La_Plata")
        << QStringLiteral(
               "Zona horaria inválida: usá un nombre como America/Argentina/Buenos_Aires");
  }
  void theDataAreSentTrimmedAndChecked() {
    QFETCH(QString, name);
    QFETCH(QString, zone);
    QFETCH(QString, message);
    auto panel = startSignedIn(*standin_);
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    ClubDataCard *data = screen->dataCard();
    // The city comes from the club's record; once it shows, the form has been filled and will not
    // be filled over the text typed next.
    QTRY_COMPARE(data->cityField()->city().value_or(QString()), QStringLiteral("La Plata"));
    replaceText(data->nameField(), name);
    replaceText(data->timezoneField(), zone);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(data->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), message));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), clubPath);
    // The expected message also tells the outcome: any text but the success one means the form was
    // refused before a request was made.
    if (message != QStringLiteral("Club actualizado")) {
      QCOMPARE(puts.size(), 0);
      return;
    }
    QCOMPARE(puts.size(), 1);
    // The whole body is compared, so an extra or missing key fails too. The typed name and zone
    // lose their outer spaces, and the untouched city is sent along with them.
    QCOMPARE(puts.first(), (QJsonObject{{"name", "Club Demo Sur"},
                                        {"city", "La Plata"},
                                        {"timezone", "America/Argentina/Cordoba"}}));
  }

  void cityAndZoneShareARowOnWideWindows_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shared");
    // The two widths sit on either side of the breakpoint: at 1099 the fields are stacked, at 1100
    // they share a row.
    QTest::newRow("1099: one under the other") << 1099 << false;
    QTest::newRow("1100: one row") << 1100 << true;
  }
  void cityAndZoneShareARowOnWideWindows() {
    QFETCH(int, width);
    QFETCH(bool, shared);
    auto panel = startSignedIn(*standin_, DemoUser::admin, width);
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    ClubDataCard *data = screen->dataCard();
    QTRY_VERIFY(data->cityField()->isVisible() && data->timezoneField()->isVisible());
    // Two fields share a row when the zone starts above the bottom edge of the city. With a city
    // field at y 0 and 56 high, a zone at 0 is beside it and one at 72 is below it.
    QTRY_COMPARE(data->timezoneField()->y() < data->cityField()->y() + data->cityField()->height(),
                 shared);
    BrandingCard *card = openIdentity(screen);
    QVERIFY(card);
    const QWidget *logo = card->assetSlot(BrandAsset::logo);
    const QWidget *icon = card->assetSlot(BrandAsset::icon);
    QTRY_COMPARE(icon->y() == logo->y(), shared);
  }

  void nothingIsSentWithoutACity() {
    // Another device left the club without a city.
    QJsonObject club = standin_.send("GET", clubPath).json().toObject();
    club.insert(QStringLiteral("city"), QStringLiteral("  "));
    // Given status 200 and a body, fail serves as a plain replacement of the answer: the GET
    // returns the edited record, in which the city is two spaces.
    QVERIFY(standin_->fail(clubPath, 200, club, QStringLiteral("GET")));
    auto panel = startSignedIn(*standin_);
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    ClubDataCard *data = screen->dataCard();
    // An unfilled form has an empty city as well, so the name has to arrive first for the next
    // check to mean anything.
    QTRY_COMPARE(data->nameField()->text(), QStringLiteral("Club Demo"));
    QVERIFY(data->cityField()->isEmpty());
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(data->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(data->saveButton()->isEnabled());
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), clubPath), 0);
  }

  void aLogoUploadFillsAnEmptyPalette_data() {
    QTest::addColumn<QStringList>("stored");
    // With no stored colour the upload fills the palette; with a single one chosen, nothing is
    // filled, not even the three free slots.
    QTest::newRow("empty palette") << QStringList{};
    QTest::newRow("a colour chosen") << QStringList{"#123456"};
  }
  void aLogoUploadFillsAnEmptyPalette() {
    QFETCH(QStringList, stored);
    storeColours(stored);
    picker_->next = twoColourLogo();
    auto panel = startSignedIn(*standin_);
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    BrandingCard *card = openIdentity(screen);
    QVERIFY(card);
    BrandAssetSlot *logo = card->assetSlot(BrandAsset::logo);
    // "Subir" shows that the club starts without a logo; the label turns to "Cambiar" once one is
    // stored.
    QCOMPARE(logo->pickButton()->text(), QStringLiteral("Subir"));
    QVERIFY(!card->savePaletteButton()->isEnabled());
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(logo->pickButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Logo actualizado")));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), logoUploadPath), 1);
    QTRY_COMPARE(logo->pickButton()->text(), QStringLiteral("Cambiar"));
    QVERIFY(logo->removeButton()->isVisible());
    if (stored.isEmpty()) {
      QTRY_VERIFY(!card->paletteSlots()[0].isEmpty());
      // The left half of the picture is this red. The test asks for it in any slot, so the order
      // of extracted colours is not fixed here.
      QVERIFY(heldColours(card).contains(QStringLiteral("#D01010")));
      QVERIFY(card->savePaletteButton()->isEnabled());
    } else {
      QCOMPARE(heldColours(card), (QStringList{"#123456", "", "", ""}));
      QVERIFY(!card->savePaletteButton()->isEnabled());
    }
    // Nothing of the palette is stored until "Guardar paleta".
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), colorsPath), 0);
  }

  // A picked file that is no usable picture is refused with its reason, and nothing is sent.
  void aLogoThatIsNoUsablePictureIsRefused_data() {
    QTest::addColumn<QByteArray>("picked");
    QTest::addColumn<QString>("reason");
    const QByteArray whole = twoColourLogo();
    QTest::newRow("not a picture")
        << QByteArray("nombre,precio\nPelotas,4500\n")
        << QStringLiteral("El archivo elegido no es una imagen que el panel pueda usar. Elegí una "
                          "foto JPG o PNG.");
    // Half of the bytes still begin with the PNG signature, so the file passes for a picture until
    // its data run out, and the reason differs from that of the text file.
    QTest::newRow("a PNG cut short")
        << whole.left(whole.size() / 2)
        << QStringLiteral("La imagen está dañada o incompleta. Elegí otra.");
    // 20000 × 20000 is 400 megapixels against a limit of 60, though the file itself is tiny; the
    // refusal rests on the size claimed in the header.
    QTest::newRow("20000 × 20000 pixels")
        << pngClaiming(20000, 20000)
        << QStringLiteral("La imagen es demasiado grande (20000 × 20000 píxeles). Elegí una de 60 "
                          "megapíxeles como mucho.");
  }
  void aLogoThatIsNoUsablePictureIsRefused() {
    QFETCH(QByteArray, picked);
    QFETCH(QString, reason);
    picker_->next = picked;
    auto panel = startSignedIn(*standin_);
    BrandingCard *card = identityOf(panel);
    QVERIFY(card);
    BrandAssetSlot *logo = card->assetSlot(BrandAsset::logo);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(logo->pickButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), reason));
    // The picker was opened once, so the refusal came from the picked bytes and not from a pick
    // that never happened.
    QCOMPARE(picker_->calls, 1);
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), logoUploadPath), 0);
    QCOMPARE(logo->pickButton()->text(), QStringLiteral("Subir"));
  }

  void extractingFromTheLogoReplacesAllFourSlots() {
    // All four slots are taken, so the upload alone must change none of them and any later change
    // comes from the extract button.
    storeColours({"#111111", "#222222", "#333333", "#444444"});
    picker_->next = twoColourLogo();
    auto panel = startSignedIn(*standin_);
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    BrandingCard *card = openIdentity(screen);
    QVERIFY(card);
    // Without a logo there is nothing to extract from; the upload below enables the button.
    QVERIFY(!card->extractButton(BrandAsset::logo)->isEnabled());
    QTest::mouseClick(card->assetSlot(BrandAsset::logo)->pickButton(), Qt::LeftButton);
    QTRY_VERIFY(card->extractButton(BrandAsset::logo)->isEnabled());
    QCOMPARE(heldColours(card), (QStringList{"#111111", "#222222", "#333333", "#444444"}));

    QTest::mouseClick(card->extractButton(BrandAsset::logo), Qt::LeftButton);
    QTRY_VERIFY(heldColours(card).contains(QStringLiteral("#D01010")));
    // The picture has just two strong colours, yet no old colour may survive in the slots they do
    // not fill.
    for (const char *old : {"#111111", "#222222", "#333333", "#444444"}) {
      QVERIFY(!heldColours(card).contains(QString::fromLatin1(old)));
    }
    QVERIFY(card->savePaletteButton()->isEnabled());
  }

  void savingThePaletteClosesItsGaps() {
    // The stored colour lands in slot 0; editing slot 2 then leaves slot 1 as the gap.
    storeColours({"#112233"});
    auto panel = startSignedIn(*standin_);
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    BrandingCard *card = openIdentity(screen);
    QVERIFY(card);
    QVERIFY(editSlot(panel, card, 2, QStringLiteral("abcdef")));
    QCOMPARE(heldColours(card), (QStringList{"#112233", "", "#ABCDEF", ""}));
    QTRY_VERIFY(card->savePaletteButton()->isEnabled());
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(card->savePaletteButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Paleta guardada")));
    const QList<QJsonObject> puts = bodiesOf(*standin_, QStringLiteral("PUT"), colorsPath);
    QCOMPARE(puts.size(), 1);
    // The four slots "#112233", "", "#ABCDEF", "" are sent as two colours in the same order,
    // without an empty string in between.
    QCOMPARE(puts.first(), (QJsonObject{{"brand_colors", QJsonArray{"#112233", "#ABCDEF"}}}));
    // The gap stays on screen; the stored palette is what counts as unchanged.
    QTRY_VERIFY(!card->savePaletteButton()->isEnabled());
    QCOMPARE(card->swatch(1)->slotText(), QString());
  }

  // An empty slot's editor opens with its field focused and empty, the hint showing the form a
  // colour takes.
  void anEmptySlotsEditorShowsTheHexHint() {
    // Storing an empty palette makes sure slot 0 is empty, whatever colours the demo club starts
    // with.
    storeColours({});
    auto panel = startSignedIn(*standin_);
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    BrandingCard *card = openIdentity(screen);
    QVERIFY(card);
    QTest::mouseClick(card->swatch(0), Qt::LeftButton);
    DialogShell *dialog = nullptr;
    // The assignment sits inside the awaited condition, so each retry looks the dialog up again
    // and the last result stays usable below.
    QTRY_VERIFY((dialog = panel.window()->findChild<DialogShell *>(
                     QStringLiteral("brandColorDialog"))) != nullptr &&
                dialog->isVisible());
    FIND_CHILD(TextField, field, dialog, "hexTextField");
    QCOMPARE(field->text(), QString());
    QTRY_VERIFY(field->isLabelFloating());
    QTRY_COMPARE(field->lineEdit()->placeholderText(), QStringLiteral("#1A2B3C"));
  }

  void removingTheLogoAsksFirst_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("kept") << false;
    QTest::newRow("removed") << true;
  }
  void removingTheLogoAsksFirst() {
    QFETCH(bool, confirmed);
    picker_->next = twoColourLogo();
    auto panel = startSignedIn(*standin_);
    ClubInfoSettingsScreen *screen = openLoaded(panel);
    QVERIFY(screen);
    BrandingCard *card = openIdentity(screen);
    QVERIFY(card);
    BrandAssetSlot *logo = card->assetSlot(BrandAsset::logo);
    QTest::mouseClick(logo->pickButton(), Qt::LeftButton);
    // The remove button shows only once there is a logo, so both rows upload one first.
    QTRY_VERIFY(logo->removeButton()->isVisible());
    // The answer must be in place before the click, because it stands in for a person at the
    // confirmation dialog.
    confirm_destructive_seam::setNextAnswer(confirmed);
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(logo->removeButton(), Qt::LeftButton);
    // Checked in both rows: the question is asked whether or not the removal then goes ahead.
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    if (confirmed) {
      QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Logo eliminado")));
      QTRY_VERIFY(!logo->removeButton()->isVisible());
    } else {
      QTRY_VERIFY(logo->removeButton()->isEnabled());
    }
    // The count shows that the answer decides: one DELETE when confirmed, none when declined.
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), clubPath + QStringLiteral("/logo")),
             confirmed ? 1 : 0);
  }
};

QTEST_MAIN(TestClubInfoSettingsScreen)
#include "test_club_info_settings_screen.moc"

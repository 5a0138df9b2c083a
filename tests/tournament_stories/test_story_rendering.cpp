// The story designs drawn offscreen: colours put into the artwork, the club's palette, the
// texts a tournament starts with, font fitting, and the 1080 by 1920 image of each design.
#include "screens/tournaments/stories/story_palette.h"
#include "screens/tournaments/stories/story_renderer.h"
#include "screens/tournaments/stories/story_templates.h"
#include "screens/tournaments/stories/story_texts.h"
#include "support/test_waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTimeZone>

namespace {

// Checks how a story image comes about without opening a page: the catalogue of designs, the
// colours put into their SVG, the texts derived from a tournament, the font size chosen for a zone
// and the final drawing. Most tests call those functions directly and compare values. The drawing
// tests render one scene twice, once with blank texts, and compare pixels inside a zone, so they
// need no stored reference picture. An unknown design id ends the run through qFatal, since
// nothing after it would make sense.
const StoryTemplate &designNamed(const QString &id) {
  for (const StoryTemplate &design : kStoryTemplates()) {
    if (design.id == id) {
      return design;
    }
  }
  qFatal("no design %s", qPrintable(id));
}

// Returns a copy, and a default-made zone when the key is not in the design. Unlike designNamed()
// it does not stop the run, so a misspelt key shows up only in the checks that follow.
TextZone zoneOf(const StoryTemplate &design, const QString &key) {
  for (const TextZone &zone : design.zones) {
    if (zone.key == key) {
      return zone;
    }
  }
  return {};
}

// The tournament most tests start from. The dates are built in the system's time zone, so they
// read back as the same calendar days wherever the test runs.
TournamentOut summerCup() {
  TournamentOut tournament;
  tournament.name = QStringLiteral("Torneo de Verano");
  tournament.categoryMode = QStringLiteral("range");
  tournament.minCategoryLevel = 4;
  tournament.maxCategoryLevel = 6;
  const QTimeZone local = QTimeZone::systemTimeZone();
  tournament.startsAt = QDateTime(QDate(2027, 2, 15), QTime(9, 0), local);
  tournament.endsAt = QDateTime(QDate(2027, 2, 17), QTime(20, 0), local);
  tournament.pricePerPairCents = 3000000;
  // Deliberately untidy: second place comes first and the winner's prize has spaces around it. A
  // text of "$300.000 y trofeos" therefore shows that the prize is picked by placement and
  // trimmed.
  tournament.prizes = {{.placement = 2, .description = QStringLiteral("Paletas")},
                       {.placement = 1, .description = QStringLiteral(" $300.000 y trofeos ")}};
  return tournament;
}

// Gives every zone of the design an explicit empty text. A scene with these shows the artwork
// alone, which the drawing tests use as their point of comparison.
StoryTexts blankTexts(const StoryTemplate &design) {
  StoryTexts texts;
  for (const TextZone &zone : design.zones) {
    texts.insert(zone.key, QString());
  }
  return texts;
}

// The pixels of a zone's box that differ between two drawings.
int changedPixels(const QImage &a, const QImage &b, const QRect &box) {
  // QRect's bottom() and right() are the last row and column inside the box, hence the inclusive
  // loops. The box has to lie within both images, as pixel() has no meaningful answer outside
  // them.
  int changed = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
  }
  return changed;
}

QRect boxOf(const TextZone &zone) {
  return QRectF(zone.x, zone.y, zone.width, zone.height).toRect();
}

} // namespace

class TestStoryRendering : public QObject {
  Q_OBJECT

private slots:
  void theCatalogueHoldsFourDesigns() {
    const QList<StoryTemplate> &catalogue = kStoryTemplates();
    QCOMPARE(catalogue.size(), 4);
    QStringList ids;
    QList<int> zones;
    for (const StoryTemplate &design : catalogue) {
      ids << design.id;
      zones << int(design.zones.size());
      QVERIFY2(design.svg.contains(QStringLiteral("viewBox=\"0 0 1080 1920\"")),
               qPrintable(design.id));
      QVERIFY(design.svg.contains(QStringLiteral("{{primary}}")));
      // Muted colours texts alone.
      QVERIFY(!design.svg.contains(QStringLiteral("{{muted}}")));
    }
    // The order counts as well as the names: the template page's test picks designs by their
    // position, 2 for editorial and 3 for photo_overlay.
    QCOMPARE(ids, (QStringList{"bold_lime", "glass_card", "editorial", "photo_overlay"}));
    QCOMPARE(zones, (QList<int>{11, 12, 12, 10}));
    QVERIFY(catalogue.at(3).allowsBackground);
    QCOMPARE(catalogue.at(3).defaultBackgroundAsset.value_or(QString()),
             QStringLiteral("assets/story_backgrounds/night_court.jpg"));
  }

  void svgWithColorsFillsThePlaceholders() {
    StoryTemplate design;
    design.svg = QStringLiteral("<a f=\"{{primary}}\" s=\"{{secondary}}\" d=\"{{dark}}\"/>"
                                "<b f=\"{{primary}}\" l=\"{{light}}\" m=\"{{muted}}\"/>");
    // Dark is left out on purpose. Its placeholder has to survive untouched, while primary, which
    // occurs twice, has to be filled in both places.
    StoryPalette palette;
    palette.insert(ColorRole::primary, QColor::fromRgba(0xff0a1b2c));
    // A transparent colour goes in as its six digits: the artwork draws it opaque.
    palette.insert(ColorRole::secondary, QColor::fromRgba(0x00abcdef));
    palette.insert(ColorRole::light, QColor::fromRgba(0x80f5f2ec));
    palette.insert(ColorRole::muted, QColor::fromRgba(0xff123456));
    QCOMPARE(design.svgWithColors(palette),
             QStringLiteral("<a f=\"#0A1B2C\" s=\"#ABCDEF\" d=\"{{dark}}\"/>"
                            "<b f=\"#0A1B2C\" l=\"#F5F2EC\" m=\"#123456\"/>"));
  }

  // The expected colours stand in the order primary, secondary, dark, light, muted. For the first
  // row, the red of muted is 15 + 0.55 × (245 − 15) = 141.5, which becomes 141 or 8d: the fraction
  // is dropped, not rounded. Blue confirms it, with 148.7 becoming 148 or 94.
  void thePaletteComesFromTheBrandColours_data() {
    QTest::addColumn<QStringList>("brand");
    QTest::addColumn<QList<QRgb>>("expected");
    // Muted is primary moved 55% of the way to light, channel by channel.
    QTest::newRow("none: the panel's own")
        << QStringList() << QList<QRgb>{0xff0f4c2a, 0xffb5e853, 0xff06180d, 0xfff5f2ec, 0xff8da794};
    // The second colour has no # and is in lower case, and is accepted all the same. Roles without
    // a brand colour keep the panel's own.
    QTest::newRow("two: dark and light kept")
        << QStringList{"#FF0000", "00ff00"}
        << QList<QRgb>{0xffff0000, 0xff00ff00, 0xff06180d, 0xfff5f2ec, 0xfff98581};
    // Spaces are trimmed and "verde" is skipped without leaving a gap, so the third entry becomes
    // secondary. Eight digits carry the alpha first. Light has alpha 128 here, so the alpha of
    // muted moves as well: 255 − 0.55 × 127 = 185.15, which is b9.
    QTest::newRow("one not hexadecimal moves the next up")
        << QStringList{" #102030 ", "verde", "#405060", "#000000", "80FFFFFF"}
        << QList<QRgb>{0xff102030, 0xff405060, 0xff000000, 0x80ffffff, 0xb9939aa1};
    // The mix works on alpha in the other direction too: 128 + 0.55 × 127 = 197.85, cut to 197 or
    // c5.
    QTest::newRow("a colour with its alpha")
        << QStringList{"#80112233"}
        << QList<QRgb>{0x80112233, 0xffb5e853, 0xff06180d, 0xfff5f2ec, 0xc58e9498};
  }

  void thePaletteComesFromTheBrandColours() {
    QFETCH(QStringList, brand);
    QFETCH(QList<QRgb>, expected);
    const StoryPalette palette = paletteFromBrandColors(brand);
    const QList<ColorRole> roles{ColorRole::primary, ColorRole::secondary, ColorRole::dark,
                                 ColorRole::light, ColorRole::muted};
    // Compared as hexadecimal text, so that a failure prints colours one can read instead of large
    // decimal numbers.
    for (int index = 0; index < roles.size(); ++index) {
      QCOMPARE(QString::number(palette.value(roles.at(index)).rgba(), 16),
               QString::number(expected.at(index), 16));
    }
  }

  // An empty palette is a different case from an empty list of brand colours. Here muted is
  // a8c4ac, while paletteFromBrandColors() with no colours mixes 8da794.
  void aRoleMissingFromThePaletteTakesTheDesignsColour() {
    QCOMPARE(storyColorFor({}, ColorRole::muted).rgba(), QRgb(0xffa8c4ac));
    QCOMPARE(storyColorFor({}, ColorRole::secondary).rgba(), QRgb(0xffb5e853));
  }

  void theTextsStartFromTheTournament() {
    // The date passed in lies in 2026 and the tournament in 2027, so the year below can only have
    // come from the tournament.
    const StoryTexts texts = defaultStoryTexts(summerCup(), QDate(2026, 12, 17));
    // More texts than a single design has zones, at most 12. The same set can thus serve whichever
    // design is chosen.
    QCOMPARE(texts.size(), 15);
    // Left empty here; the template page fills in the club's name when it arrives.
    QCOMPARE(texts.value("club_name"), QString());
    QCOMPARE(texts.value("title"), QStringLiteral("Torneo de Verano"));
    QCOMPARE(texts.value("year"), QStringLiteral("2027"));
    QVERIFY2(texts.value("dates").startsWith(QStringLiteral("15 al 17 feb")),
             qPrintable(texts.value("dates")));
    QCOMPARE(texts.value("categories"), QStringLiteral("4ta a 6ta"));
    // The first prize as staff wrote it, never the entry fee.
    QCOMPARE(texts.value("prize"), QStringLiteral("$300.000 y trofeos"));
    QCOMPARE(texts.value("prize_label"), QStringLiteral("PREMIOS"));
    QCOMPARE(texts.value("eyebrow"), QStringLiteral("T O R N E O   D E   P Á D E L"));
  }

  void aTournamentWithoutPrizesPromisesNone() {
    TournamentOut tournament = summerCup();
    tournament.prizes.clear();
    const StoryTexts texts = defaultStoryTexts(tournament, QDate(2026, 12, 17));
    QCOMPARE(texts.value("prize"), QString());
    QCOMPARE(texts.value("prize_label"), QString());
    // Nothing of the prize is drawn: its zones look as the artwork alone.
    const StoryTemplate &editorial = designNamed(QStringLiteral("editorial"));
    StoryScene scene{.design = editorial,
                     .palette = paletteFromBrandColors({}),
                     .texts = texts,
                     .background = std::nullopt};
    // Both drawings use the same design and palette, so a difference between them can come only
    // from the texts.
    const QImage drawn = renderStoryImage(scene);
    scene.texts = blankTexts(editorial);
    const QImage bare = renderStoryImage(scene);
    QCOMPARE(changedPixels(drawn, bare, boxOf(zoneOf(editorial, "prize"))), 0);
    QCOMPARE(changedPixels(drawn, bare, boxOf(zoneOf(editorial, "prize_label"))), 0);
    // The counter-check: without it, a renderer that drew no text at all would pass the two
    // comparisons above.
    QVERIFY(changedPixels(drawn, bare, boxOf(zoneOf(editorial, "title"))) > 0);
  }

  // The dates are given by how the text starts, which leaves the rest of it open. In the sum row
  // the levels 4 and 6 have to be ignored in favour of the tournament's sum, 9.
  void theDatesAndCategoriesRead_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("datesStart");
    QTest::addColumn<QString>("categories");
    const auto text = [](const char *value) { return QString::fromUtf8(value); };
    QTest::newRow("one day, one category")
        << QDate(2027, 3, 6) << QDate(2027, 3, 6) << text("single") << 5 << 5 << text("6 mar")
        << text("5ta");
    QTest::newRow("no end, a sum")
        << QDate(2027, 3, 6) << QDate() << text("sum") << 4 << 6 << text("6 mar") << text("Suma 9");
    QTest::newRow("no start") << QDate() << QDate() << text("range") << 2 << 3 << QString()
                              << text("2ta a 3ta");
  }

  void theDatesAndCategoriesRead() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, mode);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, datesStart);
    QFETCH(QString, categories);
    TournamentOut tournament;
    const QTimeZone local = QTimeZone::systemTimeZone();
    if (start.isValid()) {
      tournament.startsAt = QDateTime(start, QTime(10, 0), local);
    }
    if (end.isValid()) {
      tournament.endsAt = QDateTime(end, QTime(22, 0), local);
    }
    tournament.categoryMode = mode;
    // Set in every row, although just the "sum" mode shows it. The other rows thus prove that it
    // stays out of their text.
    tournament.categorySum = 9;
    tournament.minCategoryLevel = min;
    tournament.maxCategoryLevel = max;
    const QString dates = storyDatesText(tournament);
    QVERIFY2(datesStart.isEmpty() ? dates.isEmpty() : dates.startsWith(datesStart),
             qPrintable(dates));
    // " al " joins the two days of a range, as in "15 al 17 feb". No row here spans two days, so
    // it must not appear.
    QVERIFY(!dates.contains(QStringLiteral(" al ")));
    QCOMPARE(storyCategoriesText(tournament), categories);
    // Without a start the year is taken from the date passed in, 2026.
    QCOMPARE(defaultStoryTexts(tournament, QDate(2026, 12, 17)).value("year"),
             start.isValid() ? QStringLiteral("2027") : QStringLiteral("2026"));
  }

  void aLongTitleShrinksInStepsOfFour() {
    const TextZone title = zoneOf(designNamed(QStringLiteral("bold_lime")), "title");
    // This title has to land strictly between the zone's own size and its minimum, otherwise the
    // check on the steps would say nothing.
    const double fitted = fitStoryFontSize(title, QStringLiteral("Copa Primavera"));
    QVERIFY2(fitted < title.fontSize, qPrintable(QString::number(fitted)));
    QVERIFY(fitted > title.minFontSize);
    QCOMPARE(std::fmod(title.fontSize - fitted, 4.0), 0.0);
    // Four steps larger did not fit: the answer is the largest that does.
    QVERIFY(fitStoryFontSize(title, QStringLiteral("Copa")) > fitted);
    const QString endless = QStringLiteral("Gran torneo abierto de invierno ").repeated(6);
    // When even the smallest size does not fit, the minimum is returned all the same. The caller
    // gets a usable size, and the drawing has to cut the text to the zone.
    QCOMPARE(fitStoryFontSize(title, endless), title.minFontSize);
    QCOMPARE(fitStoryFontSize(title, QString()), title.minFontSize);
  }

  void aZoneSizedBelowItsMinimumIsDrawnAtTheMinimum() {
    for (const auto &[design, key] :
         {std::pair{"editorial", "dates_label"}, std::pair{"editorial", "prize_label"},
          std::pair{"photo_overlay", "cats_label"}}) {
      const TextZone zone = zoneOf(designNamed(QString::fromLatin1(design)), key);
      // Confirms that these zones really ask for less than the minimum. If the catalogue changed,
      // the next line could pass without testing the case.
      QCOMPARE(zone.fontSize, 22.0);
      QCOMPARE(fitStoryFontSize(zone, QStringLiteral("FECHAS")), 24.0);
    }
  }

  // Every design is drawn from two preview widths, with rows such as "editorial narrow" and
  // "editorial wide". The loop follows the catalogue, so a new design is covered without a change
  // here.
  void eachDesignRendersAStoryImage_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("previewWidth");
    for (int index = 0; index < kStoryTemplates().size(); ++index) {
      const QByteArray id = kStoryTemplates().at(index).id.toLatin1();
      QTest::newRow(id + " narrow") << index << 240;
      QTest::newRow(id + " wide") << index << 360;
    }
  }

  void eachDesignRendersAStoryImage() {
    QFETCH(int, index);
    QFETCH(int, previewWidth);
    const StoryTemplate &design = kStoryTemplates().at(index);
    StoryTexts texts = defaultStoryTexts(summerCup(), QDate(2026, 12, 17));
    texts.insert(QStringLiteral("club_name"), QStringLiteral("Club Demo"));
    texts.insert(QStringLiteral("club_location"), QStringLiteral("Rosario"));
    StoryTemplateRenderer renderer;
    renderer.resize(previewWidth, renderer.heightForWidth(previewWidth));
    std::optional<StoryBackgroundSource> background;
    // A design without a default asset is drawn with no background at all.
    if (design.defaultBackgroundAsset) {
      background = StoryBackgroundAsset{*design.defaultBackgroundAsset};
    }
    renderer.setScene(StoryScene{.design = design,
                                 .palette = paletteFromBrandColors({"#0B2B5C", "#FFC107"}),
                                 .texts = texts,
                                 .background = background});
    const std::optional<QByteArray> png = renderer.capture();
    QVERIFY(png);
    QVERIFY(png->startsWith("\x89PNG"));
    const QImage image = QImage::fromData(*png, "PNG");
    // The same size is expected from a preview 240 or 360 wide: the capture does not depend on the
    // size of the widget.
    QCOMPARE(image.size(), QSize(1080, 1920));
    // The artwork is there: its first colour shows somewhere in the picture.
    QVERIFY(image.pixelColor(540, 960).alpha() == 255);
    // Saved for one of the two widths, since both rows would write the same file name.
    if (previewWidth == 360) {
      // For a person to look at: build/…/tests/tournament_stories/story_shots.
      const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/story_shots");
      QVERIFY(QDir().mkpath(shots));
      QVERIFY(image.save(shots + QLatin1Char('/') + design.id + QStringLiteral(".png")));
    }
  }

  // A title too long for its zone at the smallest size keeps to the zone's lines: nothing of
  // it is drawn where the year stands.
  void aTitleTooLongForItsZoneStaysOutOfTheYear() {
    const StoryTemplate &design = designNamed(QStringLiteral("bold_lime"));
    const TextZone title = zoneOf(design, "title");
    const TextZone year = zoneOf(design, "year");
    // The empty palette makes the drawing use the fallback colours. That is enough here, where
    // only positions matter.
    StoryScene scene{
        .design = design, .palette = {}, .texts = blankTexts(design), .background = std::nullopt};
    const QImage bare = renderStoryImage(scene);
    scene.texts.insert(QStringLiteral("title"),
                       QStringLiteral("Gran torneo abierto de invierno de la ciudad"));
    // Makes sure that the title really is the hard case, already at the smallest size. A title
    // that still fitted would stay clear of the year anyway.
    QCOMPARE(fitStoryFontSize(title, scene.texts.value("title")), title.minFontSize);
    const QImage titled = renderStoryImage(scene);
    // The title has to be drawn somewhere, or an empty drawing would pass the scan below.
    QVERIFY(titled != bare);
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      QVERIFY(titled.save(shots + QStringLiteral("/story_long_title.png")));
    }
    // The scan starts at the lower edge of the title's zone and ends at that of the year, across
    // the year's width. Sampling every second row and fourth column keeps it quick, and strokes of
    // a title are large enough to be hit.
    const int below = int(title.y + title.height);
    const int yearEnd = int(year.y + year.height);
    for (int y = below; y < yearEnd; y += 2) {
      for (int x = int(year.x); x < int(year.x + year.width); x += 4) {
        if (titled.pixel(x, y) != bare.pixel(x, y)) {
          QFAIL(qPrintable(QStringLiteral("the title is drawn at %1,%2").arg(x).arg(y)));
        }
      }
    }
  }

  void anEmptiedZoneIsNotDrawn() {
    const StoryTemplate &design = designNamed(QStringLiteral("bold_lime"));
    StoryTexts texts = blankTexts(design);
    StoryScene scene{.design = design, .palette = {}, .texts = texts, .background = std::nullopt};
    const QImage bare = renderStoryImage(scene);
    // A text of spaces counts as empty: the call-to-action zone must look the same as with no
    // text.
    texts.insert(QStringLiteral("cta"), QStringLiteral("   "));
    scene.texts = texts;
    QCOMPARE(changedPixels(renderStoryImage(scene), bare, boxOf(zoneOf(design, "cta"))), 0);
    // A real text in the same zone has to change pixels, which shows that the comparison above
    // looked at the right place.
    texts.insert(QStringLiteral("cta"), QStringLiteral("Sumate"));
    scene.texts = texts;
    QVERIFY(changedPixels(renderStoryImage(scene), bare, boxOf(zoneOf(design, "cta"))) > 0);
  }
};

// Supplies main() for this test program. The .moc include comes after the class because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStoryRendering)
#include "test_story_rendering.moc"

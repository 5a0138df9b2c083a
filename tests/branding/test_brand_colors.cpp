/*
 * Checks how up to four brand colours are drawn from a picture, given as ready swatches, as
 * encoded bytes or as an address, and how colours are read from and written as hex text. The
 * helpers paint pictures whose colours are known and encode them, so that the tests go through the
 * same decoding as a real logo. Swatches come first in a fixed order, and the palette's own list
 * fills the places left. Bytes that do not decode and downloads that fail give an empty list
 * rather than an error.
 */
#include "core/branding/brand_colors.h"
#include "core/branding/image_palette.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<PaletteSwatch>)

namespace {

// PNG keeps the pixels exactly, so tests can compare colours for equality. JPG shifts them
// slightly and needs a tolerance.
QByteArray encoded(const QImage &image, const char *format = "PNG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// Vertical bands of flat colours, widths in proportion to the weights.
QImage bands(const QList<std::pair<QRgb, int>> &colors, QSize size = QSize(300, 200)) {
  // The pixels start out undefined, so the bands and the final fill together have to cover the
  // whole width.
  QImage image(size, QImage::Format_ARGB32);
  int total = 0;
  for (const auto &[c, w] : colors) {
    total += w;
  }
  QPainter p(&image);
  int x = 0;
  for (const auto &[c, w] : colors) {
    // Whole-number division rounds down: six equal weights over 300 pixels give 50 each, while
    // seven would give 42 and leave 6 pixels over.
    const int width = size.width() * w / total;
    p.fillRect(x, 0, width, size.height(), QColor::fromRgba(c));
    x += width;
  }
  // The last colour takes the pixels lost to rounding. It also means the list must not be empty.
  p.fillRect(x, 0, size.width() - x, size.height(), QColor::fromRgba(colors.last().first));
  return image;
}

// A logo: a green disc with an amber ring on a transparent background.
QImage twoColourLogo() {
  QImage image(256, 256, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so the transparent ground has to be painted.
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Smooth edges would blend amber, green and transparency into extra tints, and the test expects
  // exactly two colours.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xc1, 0x07));
  p.drawEllipse(QRect(8, 8, 240, 240));
  p.setBrush(QColor(0x1b, 0x7a, 0x3d));
  // The smaller disc covers the middle of the amber one and leaves a ring. By radii of 120 and 80,
  // the ring has about 8000 pi pixels against 6400 pi of green.
  p.drawEllipse(QRect(48, 48, 160, 160));
  return image;
}

// Something like a photograph: a sky fading from deep blue to pale blue over a field
// fading from green to dark earth, with a little noise.
QImage photoLike() {
  QImage image(320, 240, QImage::Format_RGB32);
  // A fixed seed gives the same noise on each run, so the palette is repeatable. The arithmetic is
  // unsigned and wraps by definition.
  quint32 seed = 12345;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      // The remainder is 0 to 8, so the noise runs from -4 to 4 and is added equally to the three
      // channels.
      const int noise = int((seed >> 16) % 9) - 4;
      QColor c;
      if (y < 140) {
        // The fraction goes from 0 at the top to 139 / 140 at the horizon, taking the sky from
        // (0.08, 0.25, 0.65) almost to (0.58, 0.80, 0.95).
        const double t = y / 140.0;
        c = QColor::fromRgbF(float(0.08 + 0.5 * t), float(0.25 + 0.55 * t), float(0.65 + 0.3 * t));
      } else {
        // The fraction starts again at 0 below the horizon, and the field runs from (0.20, 0.55,
        // 0.15) almost to (0.35, 0.20, 0.15).
        const double t = (y - 140) / 100.0;
        c = QColor::fromRgbF(float(0.2 + 0.15 * t), float(0.55 - 0.35 * t), float(0.15 + 0.0 * t));
      }
      image.setPixel(x, y,
                     qRgb(qBound(0, c.red() + noise, 255), qBound(0, c.green() + noise, 255),
                          qBound(0, c.blue() + noise, 255)));
    }
  }
  return image;
}

// A logo as clubs send them: a teal field with a large yellow block and a white disc, drawn
// smooth, so that its edges blend the colours into tints of the field.
QImage tealYellowWhiteLogo() {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(QColor(0x0e, 0x7c, 0x7b));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf9, 0xd2, 0x1c));
  p.drawRoundedRect(QRectF(20, 30, 170, 240), 30, 30);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(240, 90, 120, 120));
  return image;
}

// The fixtures leave the population at its default, so the expected order can only come from the
// swatch or the place in the list.
PaletteSwatch sw(QRgb color, int population = 10) {
  return {color, population};
}

// A missing swatch passes, because a picture need not fill each slot. A test that needs the swatch
// has to check for it separately. Both ends of the ranges are included.
bool inRange(const std::optional<PaletteSwatch> &s, double lMin, double lMax, double sMin,
             double sMax) {
  if (!s) {
    return true;
  }
  const QColor c = QColor::fromRgb(s->color);
  return c.lightnessF() >= lMin && c.lightnessF() <= lMax && c.hslSaturationF() >= sMin &&
         c.hslSaturationF() <= sMax;
}

} // namespace

class TestBrandColors : public QObject {
  Q_OBJECT

private slots:
  void fromPalette_data() {
    QTest::addColumn<int>("palette"); // index into the fixtures below
    QTest::addColumn<QStringList>("expected");
    // The repeated green is skipped and its place goes to the next swatch, the muted amber.
    QTest::newRow("vibrant equal to dark vibrant appears once")
        << 0 << QStringList{"#1B7A3D", "#FFC107"};
    // The order is vibrant, dark vibrant, light vibrant, muted. These four fill the result, so the
    // dark and light muted swatches are left out as well.
    QTest::newRow("four distinct swatches: swatch order, palette never consulted")
        << 1 << QStringList{"#FFC107", "#1B7A3D", "#90CAF9", "#808080"};
    // The dark muted swatch comes first; its colour heads the palette too and is not repeated.
    // With only two others the result stays at three, without padding.
    QTest::newRow("missing swatches fill from the palette in its order")
        << 2 << QStringList{"#0B2B5C", "#123456", "#ABCDEF"};
    QTest::newRow("nothing at all") << 3 << QStringList{};
    QTest::newRow("one colour") << 4 << QStringList{"#FFFFFF"};
  }
  void fromPalette() {
    QFETCH(int, palette);
    QFETCH(QStringList, expected);
    // Fixture 3 is left as constructed, with no swatches and no colours, for the row that expects
    // nothing.
    QList<ImagePalette> fixtures(5);
    fixtures[0].vibrant = sw(0xff1b7a3d);
    fixtures[0].darkVibrant = sw(0xff1b7a3d);
    fixtures[0].muted = sw(0xffffc107);
    fixtures[0].colors = {sw(0xff1b7a3d), sw(0xffffc107)};
    fixtures[1].vibrant = sw(0xffffc107);
    fixtures[1].darkVibrant = sw(0xff1b7a3d);
    fixtures[1].lightVibrant = sw(0xff90caf9);
    fixtures[1].muted = sw(0xff808080);
    fixtures[1].darkMuted = sw(0xff2e2e2e);
    fixtures[1].lightMuted = sw(0xffe0e0e0);
    // These two colours are in no swatch, so either would show in the result if the list were
    // consulted.
    fixtures[1].colors = {sw(0xff000001), sw(0xff000002)};
    fixtures[2].darkMuted = sw(0xff0b2b5c);
    fixtures[2].colors = {sw(0xff0b2b5c), sw(0xff123456), sw(0xffabcdef)};
    fixtures[4].colors = {sw(0xffffffff)};
    QCOMPARE(brandColorsOf(fixtures.at(palette)), expected);
  }

  void fromImages_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    // Amber comes first although green is the logo's centre: its lightness of 0.51 suits the
    // vibrant slot, while green's 0.29 makes it the dark vibrant one.
    QTest::newRow("two-colour logo on transparent")
        << encoded(twoColourLogo()) << QStringList{"#FFC107", "#1B7A3D"};
    // Each band is 50 pixels wide, so the order cannot come from area. The last two greys fit the
    // dark and light muted slots, which come after the fourth place.
    QTest::newRow("six flat colours: four, in swatch order")
        << encoded(bands({{0xffffc107, 1},
                          {0xff1b7a3d, 1},
                          {0xff90caf9, 1},
                          {0xff808080, 1},
                          {0xff2e2e2e, 1},
                          {0xffe0e0e0, 1}}))
        << QStringList{"#FFC107", "#1B7A3D", "#90CAF9", "#808080"};
    QTest::newRow("one colour") << encoded(bands({{0xff0b2b5c, 1}})) << QStringList{"#0B2B5C"};
    QTest::newRow("a JPEG keeps its colours within the bin")
        << encoded(bands({{0xff1b7a3d, 1}}), "JPG") << QStringList{"#1B7A3D"};
    QTest::newRow("not an image") << QByteArray("%PDF-1.4 not a picture") << QStringList{};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    // Fully transparent pixels count for nothing, whatever colour they carry, so the picture
    // decodes but has no colours.
    QTest::newRow("fully transparent") << encoded([] {
      QImage i(10, 10, QImage::Format_ARGB32);
      i.fill(Qt::transparent);
      return i;
    }()) << QStringList{};
  }
  void fromImages() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QStringList got = runTask(extractBrandColorsFromBytes(bytes));
    // The row's name doubles as the switch for the tolerant check. Renaming it in one place only
    // would send the JPEG to the exact comparison below.
    if (QTest::currentDataTag() == QByteArray("a JPEG keeps its colours within the bin")) {
      // Compression moves a flat colour by a step or two; it must stay that one colour.
      QCOMPARE(got.size(), 1);
      const QColor c = *parseHexColor(got.first());
      QVERIFY(qAbs(c.red() - 0x1b) <= 4 && qAbs(c.green() - 0x7a) <= 4 &&
              qAbs(c.blue() - 0x3d) <= 4);
      return;
    }
    QCOMPARE(got, expected);
  }

  // The obvious colours of a logo come out, not four tints of its largest one.
  void aLogosDistinctColoursComeOut_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("PNG") << encoded(tealYellowWhiteLogo());
    QTest::newRow("JPEG") << encoded(tealYellowWhiteLogo(), "JPG");
  }
  void aLogosDistinctColoursComeOut() {
    QFETCH(QByteArray, bytes);
    const QStringList got = runTask(extractBrandColorsFromBytes(bytes));
    // Adds up the differences of the three channels and allows 30 in all. #107F78 against the teal
    // #0E7C7B is 2 + 3 + 3 = 8 and counts as near; a clearly lighter tint does not.
    const auto near = [&got](QColor wanted) {
      return std::any_of(got.begin(), got.end(), [&wanted](const QString &hex) {
        const QColor c = *parseHexColor(hex);
        return qAbs(c.red() - wanted.red()) + qAbs(c.green() - wanted.green()) +
                   qAbs(c.blue() - wanted.blue()) <=
               30;
      });
    };
    // Printed on failure, so that the message shows which colours came out instead.
    const QString shown = got.join(u' ');
    QVERIFY2(near(QColor(0x0e, 0x7c, 0x7b)), qPrintable(shown));
    QVERIFY2(near(QColor(0xf9, 0xd2, 0x1c)), qPrintable(shown));
    QVERIFY2(near(Qt::white), qPrintable(shown));
  }

  void photoLikeGradient() {
    const ImagePalette palette = paletteOf(paletteSample(photoLike()), 8);
    QCOMPARE(palette.colors.size(), 8);
    // The list is ordered by population, largest first, and equal neighbours are allowed.
    for (qsizetype i = 1; i < palette.colors.size(); ++i) {
      QVERIFY(palette.colors.at(i - 1).population >= palette.colors.at(i).population);
    }
    // The ranges overlap on purpose of the check: a saturated colour of lightness 0.4 fits both
    // the vibrant and the dark vibrant slot. An empty slot passes these six lines.
    QVERIFY(inRange(palette.vibrant, 0.3, 0.7, 0.35, 1));
    QVERIFY(inRange(palette.darkVibrant, 0, 0.45, 0.35, 1));
    QVERIFY(inRange(palette.lightVibrant, 0.55, 1, 0.35, 1));
    QVERIFY(inRange(palette.muted, 0.3, 0.7, 0, 0.4));
    QVERIFY(inRange(palette.darkMuted, 0, 0.45, 0, 0.4));
    QVERIFY(inRange(palette.lightMuted, 0.55, 1, 0, 0.4));
    // A sky and a field: a blue vibrant swatch and a green dark one.
    QVERIFY(palette.vibrant);
    // The swatch is dereferenced here, which is why its presence is checked first.
    const QColor vibrant = QColor::fromRgb(palette.vibrant->color);
    QVERIFY2(vibrant.blue() > vibrant.red() && vibrant.blue() > vibrant.green(),
             qPrintable(QColor::fromRgb(palette.vibrant->color).name()));
    QVERIFY(palette.darkVibrant);
    const QColor field = QColor::fromRgb(palette.darkVibrant->color);
    QVERIFY2(field.green() > field.red() && field.green() > field.blue(), qPrintable(field.name()));

    // The same picture now goes through PNG bytes, which lose nothing, so its first two colours
    // must equal the vibrant and dark vibrant swatches found above.
    const QStringList colors = runTask(extractBrandColorsFromBytes(encoded(photoLike())));
    QCOMPARE(colors.size(), 4);
    QCOMPARE(colors.first(), hexColor(vibrant));
    QCOMPARE(colors.at(1), hexColor(field));
    // As a set the four keep their number only if no colour is repeated.
    QCOMPARE(QSet<QString>(colors.begin(), colors.end()).size(), 4);
  }

  void byAddress_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a logo") << 200 << encoded(twoColourLogo()) << QByteArray("image/png")
                            << QStringList{"#FFC107", "#1B7A3D"};
    // The status is 200, so it is the decoding that fails here, whereas the next row fails on its
    // status.
    QTest::newRow("not an image") << 200 << QByteArray("<html>hola</html>")
                                  << QByteArray("text/html") << QStringList{};
    QTest::newRow("missing") << 404 << QByteArray("no") << QByteArray("text/plain")
                             << QStringList{};
  }
  void byAddress() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QStringList, expected);
    FakeService fake;
    fake.on("GET", "/media/logo.png").reply(status, body, contentType);
    QCOMPARE(runTask(extractBrandColorsFromUrl(fake.url("/media/logo.png"))), expected);
    // One request per call, also after a 404: a failure is not retried.
    QCOMPARE(fake.requests().size(), 1);
    // The picture is fetched without the session's credentials.
    QVERIFY(!fake.lastRequest().hasHeader(QStringLiteral("Authorization")));
  }

  void anImageThatNeverArrivesGivesNothing() {
    FakeService fake;
    fake.on("GET", "/media/slow.png").stall();
    // The limit is cut to 300 ms so that it runs out well within the five seconds QTRY_VERIFY
    // waits by default. The task must end by itself, since the service never answers.
    PendingTask<QStringList> pending(extractBrandColorsFromUrl(fake.url("/media/slow.png"), 300ms));
    QTRY_VERIFY(pending.isDone());
    QCOMPARE(pending.value(), QStringList());
  }

  void anAddressThatIsNotOneGivesNothing() {
    // A file address is turned down like an empty one, so the content of a local path is not used
    // as a picture.
    QCOMPARE(runTask(extractBrandColorsFromUrl(QStringLiteral("file:///etc/passwd"))),
             QStringList());
    QCOMPARE(runTask(extractBrandColorsFromUrl(QString())), QStringList());
  }

  void theDefaultLimitIsFifteenSeconds() { QCOMPARE(brandImageLimit, 15000ms); }

  // Accepted text is exactly six hex digits after trimming, with at most one # in front, in either
  // case.
  void parseHex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: nothing
    QTest::newRow("upper with #") << "#1B7A3D"
                                  << "#1B7A3D";
    QTest::newRow("lower without #") << "1b7a3d"
                                     << "#1B7A3D";
    QTest::newRow("spaces around") << "  #0f4c2a \t"
                                   << "#0F4C2A";
    QTest::newRow("black") << "#000000"
                           << "#000000";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only spaces") << "   "
                                 << "";
    QTest::newRow("only #") << "#"
                            << "";
    QTest::newRow("five digits") << "#12345"
                                 << "";
    // QColor's own parser reads eight digits as alpha and colour; here they are refused.
    QTest::newRow("eight digits (alpha)") << "#FF1B7A3D"
                                          << "";
    QTest::newRow("letter beyond F") << "#1B7A3G"
                                     << "";
    // With its sign this is six characters long, so a check of the length alone would let it
    // through. The same goes for the minus and the 0x prefix below.
    QTest::newRow("a sign") << "+12345"
                            << "";
    QTest::newRow("a minus") << "-12345"
                             << "";
    QTest::newRow("two #") << "##123456"
                           << "";
    QTest::newRow("0x prefix") << "0x1234"
                               << "";
    QTest::newRow("space inside") << "#12 456"
                                  << "";
    // Unicode counts these six characters as digits, but only the ASCII ones are accepted.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٢٣٤٥٦") << "";
  }
  void parseHex() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<QColor> color = parseHexColor(text);
    if (expected.isEmpty()) {
      QVERIFY(!color);
      return;
    }
    QVERIFY(color);
    // A parsed colour is opaque and held as RGB, and writing it out again gives upper case with a
    // #, however it was typed.
    QCOMPARE(color->alpha(), 255);
    QCOMPARE(color->spec(), QColor::Rgb);
    QCOMPARE(hexColor(*color), expected);
  }

  void hexText_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    // Each channel takes two digits: 0x0f is written "0F", as a bare "F" would shift the rest.
    QTest::newRow("dark green with leading zero") << QColor(0x0f, 0x4c, 0x2a) << "#0F4C2A";
    QTest::newRow("alpha dropped") << QColor(0x1b, 0x7a, 0x3d, 0x80) << "#1B7A3D";
    QTest::newRow("transparent white") << QColor(255, 255, 255, 0) << "#FFFFFF";
    // The colour is held as HSV, so it has to be converted before its channels are written.
    QTest::newRow("from HSV") << QColor::fromHsv(0, 255, 255) << "#FF0000";
  }
  void hexText() {
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(hexColor(color), text);
  }
};

QTEST_MAIN(TestBrandColors)
#include "test_brand_colors.moc"

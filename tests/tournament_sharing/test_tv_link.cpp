// The TV board's link and the sheet that builds it, without the panel: the link the options
// give, the colour of the QR code's finder patterns for each accent, and the sheet's code,
// which a scanner reads back as the link, and its copy button.
#include "screens/tournaments/sharing/accent_dot.h"
#include "screens/tournaments/sharing/tournament_share_tv_sheet.h"
#include "screens/tournaments/sharing/tv_board_options.h"
#include "support/test_waits.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

// Results read as UTF-8 text, as the library's next versions give them.
#define ZX_USE_UTF8
#include <ReadBarcode.h>
#include <memory>

// Lets a test data column hold the options and QFETCH read them back. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TvBoardOptions)

namespace {

const QString clubId = QStringLiteral("club-demo");
const QString tournamentId = QStringLiteral("club-demo-tournament-1");

// What follows "/tv?" in a link.
QString queryOf(const QString &link) {
  // The 4 skips "/tv?" itself, so a link ending in "/tv?club=a&qr=0" gives "club=a&qr=0". A link
  // without that part gives an empty string, which matches none of the expected queries.
  const qsizetype at = link.indexOf(QStringLiteral("/tv?"));
  return at < 0 ? QString() : link.mid(at + 4);
}

// Goes from the label shown on a dot to the colour written in the link. An unknown label gives an
// empty string.
QString hexOf(const QString &label) {
  for (const AccentOption &option : accentOptions()) {
    if (option.label == label) {
      return option.hex;
    }
  }
  return {};
}

QString scanned(const QImage &code) {
  const QImage grey = code.convertToFormat(QImage::Format_Grayscale8);
  // The view points into grey's pixels without owning them, so grey has to live until the read is
  // done. The row length is passed on because QImage may pad its rows beyond the width.
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                              ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
  const ZXing::Result result =
      ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
  // An unreadable code gives an empty string, so comparing it with the link fails instead of
  // passing unnoticed.
  return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// The first pixel that is not white along the diagonal from the top left corner: the outer
// corner of the code's top left finder pattern.
QColor topLeftFinder(const QImage &code) {
  for (int at = 0; at < std::min(code.width(), code.height()); ++at) {
    const QColor pixel = code.pixelColor(at, at);
    if (pixel != QColor(Qt::white)) {
      return pixel;
    }
  }
  // An image that is white all along the diagonal gives an invalid colour, which equals no
  // expected finder colour.
  return {};
}

// Collects each distinct colour other than pure white. Smoothed edges would add in-between shades,
// so an exact set also shows that the modules are drawn with hard edges.
QSet<QRgb> inkOf(const QImage &code) {
  QSet<QRgb> ink;
  for (int y = 0; y < code.height(); ++y) {
    for (int x = 0; x < code.width(); ++x) {
      const QRgb pixel = code.pixel(x, y);
      if (pixel != QColor(Qt::white).rgb()) {
        ink.insert(pixel);
      }
    }
  }
  return ink;
}

} // namespace

// Some tests call the link and colour functions directly; the others click the sheet's controls
// and compare its link, widgets and code with what those same functions give. init builds a new
// sheet for each data row, so the choices of one row never carry into the next.
class TestTvLink : public QObject {
  Q_OBJECT

  std::unique_ptr<QWidget> window_;
  // Owned by window_, its parent; this pointer is just for access.
  TournamentShareTvSheet *sheet_ = nullptr;

  void clickAccent(const QString &label) {
    for (AccentDot *dot : sheet_->accentDots()) {
      if (dot->toolTip() == label) {
        QTest::mouseClick(dot, Qt::LeftButton);
        return;
      }
    }
    // QFAIL leaves this helper alone: the test is marked as failed, but the lines after the call
    // still run.
    QFAIL(qPrintable(QStringLiteral("no accent ") + label));
  }

private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(640, 900);
    // Made before the window is shown, so it appears together with it. The visibility checks and
    // clicks below need it on screen.
    sheet_ = new TournamentShareTvSheet(clubId, tournamentId,
                                        QStringLiteral("Torneo Apertura de Otoño"), window_.get());
    sheet_->resize(600, 860);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    // Cleared first, because resetting the window deletes the sheet with it.
    sheet_ = nullptr;
    window_.reset();
  }

  void theLinkFollowsTheOptions_data() {
    QTest::addColumn<TvBoardOptions>("options");
    QTest::addColumn<QString>("query");
    // The tournament id here is "t&1". Its ampersand must become %26, giving t%261, or the link
    // would be split into another parameter there. Options left at their defaults add nothing.
    QTest::newRow("as it opens") << TvBoardOptions() << "club=club-demo&tournament=t%261";
    QTest::newRow("Carrusel, Coral, QR off")
        << TvBoardOptions{.mode = QStringLiteral("carousel"),
                          .accent = QStringLiteral("#ff8a6b"),
                          .showQr = false}
        << "club=club-demo&tournament=t%261&mode=carousel&accent=%23ff8a6b&qr=0";
    // The mode and accent given here are the defaults, so spelling them out must leave the link as
    // short as not setting them; qr=0 is the one option that shows.
    QTest::newRow("the board's own accent") << TvBoardOptions{.mode = QStringLiteral("fixed"),
                                                              .accent = QStringLiteral("#6be8b4"),
                                                              .showQr = false}
                                            << "club=club-demo&tournament=t%261&qr=0";
  }
  void theLinkFollowsTheOptions() {
    QFETCH(TvBoardOptions, options);
    QFETCH(QString, query);
    QCOMPARE(queryOf(tvLinkFor(clubId, QStringLiteral("t&1"), options)), query);
  }

  // Light accents give black finders; the others keep their hue, dark enough to be read.
  void theFindersOfEachAccent_data() {
    QTest::addColumn<QString>("accent");
    QTest::addColumn<bool>("black");
    QTest::newRow("Menta") << "#6be8b4" << true;
    QTest::newRow("Lima") << "#c8ee47" << true;
    QTest::newRow("Celeste") << "#5ab0ff" << false;
    QTest::newRow("Coral") << "#ff8a6b" << false;
    QTest::newRow("a dark accent") << "#1b3a7d" << false;
  }
  void theFindersOfEachAccent() {
    QFETCH(QString, accent);
    QFETCH(bool, black);
    const QColor colour = accentColor(accent);
    const QColor finders = qrFinderColor(colour);
    if (black) {
      // The limit of 0.6 lies between the accents: Menta, at about 0.64, goes to black, while
      // Celeste and Coral, at about 0.40, keep their colour.
      QVERIFY(relativeLuminance(colour) > 0.6);
      QCOMPARE(finders, QColor(Qt::black));
      return;
    }
    QVERIFY(relativeLuminance(colour) <= 0.6);
    // Contrast against white, whose luminance is 1: (1 + 0.05) / (L + 0.05). Reaching 4.5 needs L
    // of about 0.183 or less. Celeste at 0.40 gives about 2.3, so it has to be darkened.
    QVERIFY2(1.05 / (relativeLuminance(finders) + 0.05) >= 4.5, qPrintable(finders.name()));
    // Darkening rounds the channels to whole steps, which can shift the hue slightly. The plain
    // difference works because these hues are not next to the point where 360 wraps to 0.
    QVERIFY(std::abs(finders.hsvHue() - colour.hsvHue()) <= 2);
    // An accent that is already dark enough must come through unchanged. The dark row takes this
    // branch, with a contrast of well over 4.5.
    if (1.05 / (relativeLuminance(colour) + 0.05) >= 4.5) {
      QCOMPARE(finders, colour);
    }
  }

  void theLuminanceOfTheAccents_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("luminance");
    QTest::newRow("Menta") << "Menta" << 0.64;
    QTest::newRow("Celeste") << "Celeste" << 0.40;
    QTest::newRow("Coral") << "Coral" << 0.40;
    QTest::newRow("Lima") << "Lima" << 0.74;
  }
  void theLuminanceOfTheAccents() {
    QFETCH(QString, label);
    QFETCH(double, luminance);
    // The expected values are rounded to two decimals, hence the tolerance.
    QVERIFY(std::abs(relativeLuminance(accentColor(hexOf(label))) - luminance) < 0.01);
  }

  // Every change shows its link at once, as text and in the code, which scans back to it.
  void theSheetShowsTheLinkOfItsOptions_data() {
    // Labels to click, in order. The QR switch starts on, so one "QR" step turns it off.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("accent");
    const QString base = QStringLiteral("club=club-demo&tournament=club-demo-tournament-1");
    QTest::newRow("untouched") << QStringList() << base << "Menta";
    QTest::newRow("Carrusel, Coral, QR off")
        << QStringList{"Carrusel", "Coral", "QR"} << base + "&mode=carousel&accent=%23ff8a6b&qr=0"
        << "Coral";
    // Going back to the default accent must take the parameter out of the link again, not leave
    // accent=%236be8b4 in it.
    QTest::newRow("Lima, then Menta again") << QStringList{"Lima", "Menta"} << base << "Menta";
    QTest::newRow("Celeste") << QStringList{"Celeste"} << base + "&accent=%235ab0ff"
                             << "Celeste";
    QTest::newRow("QR off") << QStringList{"QR"} << base + "&qr=0"
                            << "Menta";
    QTest::newRow("Carrusel, then Fija") << QStringList{"Carrusel", "Fija"} << base << "Menta";
  }
  void theSheetShowsTheLinkOfItsOptions() {
    QFETCH(QStringList, steps);
    QFETCH(QString, query);
    QFETCH(QString, accent);
    QCOMPARE(sheet_->nameLabel()->text(), QStringLiteral("Torneo Apertura de Otoño"));
    for (const QString &step : steps) {
      if (step == u"Carrusel" || step == u"Fija") {
        QTest::mouseClick(sheet_->modeChoice()->segment(step == u"Carrusel" ? 1 : 0),
                          Qt::LeftButton);
      } else if (step == u"QR") {
        QTest::mouseClick(sheet_->qrSwitch(), Qt::LeftButton);
      } else {
        clickAccent(step);
      }
    }
    QCOMPARE(queryOf(sheet_->url()), query);
    QCOMPARE(sheet_->urlLabel()->text(), sheet_->url());
    // The expected state of the controls is derived from the query: a parameter that is absent
    // means its default, Fija for the mode and on for the switch.
    QCOMPARE(sheet_->modeChoice()->currentIndex(), query.contains(u"mode=carousel") ? 1 : 0);
    QCOMPARE(sheet_->qrSwitch()->isChecked(), !query.contains(u"qr=0"));
    QCOMPARE(sheet_->accentColor(), accentColor(hexOf(accent)));
    for (AccentDot *dot : sheet_->accentDots()) {
      QCOMPARE(dot->isChecked(), dot->toolTip() == accent);
    }

    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
      // Spaces become underscores and commas go, so the row "Carrusel, Coral, QR off" is saved as
      // tv_sheet_Carrusel_Coral_QR_off.png.
      QVERIFY(sheet_->grab().save(shots + QStringLiteral("/tv_sheet_%1.png")
                                              .arg(QString::fromUtf8(QTest::currentDataTag())
                                                       .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                       .remove(QLatin1Char(',')))));
    }
    // The board's QR switch leaves the sheet's own code in place.
    QVERIFY(sheet_->qrLabel()->isVisible());
    const QImage code = sheet_->qrLabel()->pixmap().toImage();
    QCOMPARE(code.size(), QSize(200, 200));
    QCOMPARE(scanned(code), sheet_->url());
    const QColor finders = qrFinderColor(accentColor(hexOf(accent)));
    QCOMPARE(topLeftFinder(code), finders);
    // Finders in their colour, the rest in black, and no third ink. With Menta the finders are
    // black too, so the expected set shrinks to one colour.
    QCOMPARE(inkOf(code), (QSet<QRgb>{finders.rgb(), QColor(Qt::black).rgb()}));
    // A white margin of at least 10 pixels on every side.
    for (int at = 0; at < 10; ++at) {
      // Probes the middle row and column from both ends: pixels 0 to 9 and 190 to 199 of the 200.
      QCOMPARE(code.pixelColor(at, 100), QColor(Qt::white));
      QCOMPARE(code.pixelColor(199 - at, 100), QColor(Qt::white));
      QCOMPARE(code.pixelColor(100, at), QColor(Qt::white));
      QCOMPARE(code.pixelColor(100, 199 - at), QColor(Qt::white));
    }
  }

  void tappingTheQrRowFlipsTheSwitch() {
    // A click on the row near its corner, then one on the toggle itself. Each must flip the switch
    // exactly once; if the second counted for both toggle and row, the switch would end up off.
    QTest::mouseClick(sheet_->qrSwitch(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!sheet_->options().showQr);
    QTest::mouseClick(sheet_->qrSwitch()->toggle(), Qt::LeftButton);
    QVERIFY(sheet_->options().showQr);
    QCOMPARE(queryOf(sheet_->url()),
             QStringLiteral("club=club-demo&tournament=club-demo-tournament-1"));
  }

  void copyingPutsTheLinkOnTheClipboard() {
    // Emptied first, so text left from before can't pass for a copied link.
    QApplication::clipboard()->clear();
    clickAccent(QStringLiteral("Coral"));
    QCOMPARE(sheet_->copyButton()->toolTip(), QStringLiteral("Copiar URL"));
    QTest::mouseClick(sheet_->copyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), sheet_->url());
    // Makes sure the copied link is the one after the click on Coral, not the one the sheet opened
    // with.
    QVERIFY(QApplication::clipboard()->text().endsWith(QStringLiteral("accent=%23ff8a6b")));
    QTRY_COMPARE(SnackBarHost::of(window_.get())->currentText(),
                 QStringLiteral("URL copiada al portapapeles"));
  }
};

QTEST_MAIN(TestTvLink)
#include "test_tv_link.moc"

// The barcode scanner: which codes it lets through, its page with and without a camera, and
// the reading of a real barcode image, and the camera library loaded only when the page opens.
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "screens/shop/barcode_reading.h"
#include "screens/shop/barcode_scanner_screen.h"
#include "screens/shop/camera_loading.h"
#include "screens/shop/scan_gate.h"
#include "screens/shop/shop_style.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <BarcodeFormat.h>
#include <BitMatrix.h>
#include <MultiFormatWriter.h>
#include <stdexcept>

namespace {

// A fixed moment in UTC from which the tests count milliseconds, so no result depends on the
// machine's clock or time zone.
const QDateTime start(QDate(2026, 3, 3), QTime(9, 5), Qt::UTC);

QDateTime after(qint64 ms) {
  return start.addMSecs(ms);
}

// Lets the test decide when a held handler answers.
class Release : public QObject {
  Q_OBJECT
signals:
  // A signal is not remembered: one emitted before the handler waits for it is lost.
  void go();
};

// Draws the code as a black and white picture. The digits include the check digit: in
// 7790895000997 the odd places add up to 38 and the even ones to 25, and 38 + 3 × 25 = 113 needs 7
// to reach 120.
QImage ean13(const std::string &digits) {
  const ZXing::BitMatrix matrix =
      ZXing::MultiFormatWriter(ZXing::BarcodeFormat::EAN13).setMargin(10).encode(digits, 400, 120);
  QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
  for (int y = 0; y < matrix.height(); ++y) {
    for (int x = 0; x < matrix.width(); ++x) {
      image.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  return image;
}

// Whether a library whose file name holds `name` is mapped into this process now.
bool mapped(const QString &name) {
  // Linux lists the mapped files of the running process here. A list that cannot be opened also
  // gives false.
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(maps.readAll()).contains(name);
}

// Runs a scan to its end and writes the outcome through the pointers, so the caller's variables
// must live until then. The result is written before ended is set; a test that has seen ended may
// read the result.
QCoro::Task<> awaitScan(QWidget *from, std::optional<QString> *result, bool *ended) {
  QCoro::Task<std::optional<QString>> scanning = scanBarcode(from);
  *result = co_await std::move(scanning);
  *ended = true;
}

} // namespace

class TestBarcodeScanner : public QObject {
  Q_OBJECT

  DemoStandin standin_;

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void theGateLetsOneCodeThroughAtATime() {
    ScanGate gate(true);
    // The empty detection is passed over and the first one with text is taken.
    QCOMPARE(gate.admit({QString(), QStringLiteral("A")}, start), QStringLiteral("A"));
    // While the handler runs everything is dropped, not queued.
    QCOMPARE(gate.admit({QStringLiteral("B")}, after(10)), std::nullopt);
    gate.answered(QStringLiteral("✓ A"));
    QCOMPARE(gate.handledCount(), 1);
    // The same code has to wait 1500 ms from when it was let through: 1499 is refused and 1500
    // passes. The refused try at 1499 does not start the wait again.
    QCOMPARE(gate.admit({QStringLiteral("A")}, after(1499)), std::nullopt);
    QCOMPARE(gate.admit({QStringLiteral("A")}, after(1500)), QStringLiteral("A"));
    gate.answered(std::nullopt);
    // No answer changes neither the message nor the count.
    QCOMPARE(gate.handledCount(), 1);
    QCOMPARE(gate.lastMessage(), QStringLiteral("✓ A"));
    // A different code goes through at once.
    QCOMPARE(gate.admit({QStringLiteral("B")}, after(1501)), QStringLiteral("B"));
    gate.answered(QStringLiteral("✗ B"));
    QCOMPARE(gate.handledCount(), 2);
    // Detections without text are no detections.
    QCOMPARE(gate.admit({QString(), QString()}, after(9000)), std::nullopt);
  }

  void aloneTheGateLetsTheFirstCodeThroughOnly() {
    ScanGate gate(false);
    // A detection without text does not use up the single turn, so A still gets through on the
    // next line.
    QCOMPARE(gate.admit({QString()}, start), std::nullopt);
    QCOMPARE(gate.admit({QStringLiteral("A")}, start), QStringLiteral("A"));
    QCOMPARE(gate.admit({QStringLiteral("B")}, start), std::nullopt);
    // B alone could have been refused because A is still unanswered; this tells that the gate is
    // closed for good reason of its own mode.
    QVERIFY(gate.isClosed());
  }

  void aPrintedBarcodeIsRead() {
    QCOMPARE(readBarcodes(ean13("7790895000997")), QList<QString>{"7790895000997"});
    QImage blank(200, 100, QImage::Format_Grayscale8);
    blank.fill(Qt::white);
    QVERIFY(readBarcodes(blank).isEmpty());
  }

  // The first test that opens the page: once loaded, the library stays for the process.
  void theCameraIsLoadedWhenTheScannerFirstOpens() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    // Test functions run in the order they are declared, so this one has to stay ahead of the
    // others that open the scanner page, or the library would already be mapped here.
    QVERIFY(!mapped(QStringLiteral("libQt6Multimedia")));
    std::optional<QString> result;
    bool ended = false;
    QCoro::Task<> scanning = awaitScan(opened.topPage(), &result, &ended);
    auto *page = waitForPage<BarcodeScannerScreen>(*opened);
    QVERIFY(page);
    QVERIFY(mapped(QStringLiteral("libquorvane_camera")));
    QVERIFY(mapped(QStringLiteral("libQt6Multimedia")));
    FIND_CHILD(QAbstractButton, back, page, "backButton");
    QTest::mouseClick(back, Qt::LeftButton);
    // The result starts out as nullopt, so comparing it proves something only after the scan has
    // ended.
    QTRY_VERIFY(ended);
    QCOMPARE(result, std::nullopt);
  }

  void theContinuousPageShowsEachAnswer() {
    PinnedClock clock(start);
    Release release;
    QStringList handled;
    // The handler refers to release and handled by reference. Both are declared before the opened
    // screen, so they are destroyed after the page that calls the handler.
    const ScanHandler handler = [&](QString code) -> QCoro::Task<std::optional<QString>> {
      handled << code;
      if (code == QStringLiteral("held")) {
        auto released = qCoro(&release, &Release::go);
        co_await std::move(released);
      }
      if (code == QStringLiteral("bad")) {
        throw std::runtime_error("the receipt refused it");
      }
      co_return QStringLiteral("✓ ") + code;
    };
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    QVERIFY(opened.push([handler] { return new BarcodeScannerScreen(handler, "Cargar stock"); }));
    auto *page = qobject_cast<BarcodeScannerScreen *>(opened.topPage());
    QVERIFY(page);
    page->detected({QStringLiteral("held")});
    // Arrives while "held" is still being handled and is dropped, which is why the handled list
    // below holds one code.
    page->detected({QStringLiteral("other")});
    QVERIFY(page->gate().isBusy());
    emit release.go();
    QTRY_COMPARE(page->gate().handledCount(), 1);
    QCOMPARE(handled, QStringList{"held"});
    QTRY_COMPARE(page->messagePill()->text(), QStringLiteral("✓ held"));
    QCOMPARE(page->messagePill()->color(), QColor::fromRgba(shop_style::unitsIn));
    QCOMPARE(page->hintPill()->text(), QStringLiteral("Escaneá productos seguidos · 1 agregados"));
    // 100 ms is well within the 1500 ms pause, but that pause holds back the same code only, and
    // "bad" is a different one.
    clock.set(after(100));
    page->detected({QStringLiteral("bad")});
    // The exception's own text is not shown: the page puts a general message in its place, and the
    // failed code still raises the count from 1 to 2.
    QTRY_COMPARE(page->messagePill()->text(), QStringLiteral("✗ Error al procesar"));
    QCOMPARE(page->messagePill()->color(), QColor::fromRgba(shop_style::outOfStock));
    QCOMPARE(page->gate().handledCount(), 2);
  }

  void withoutACameraATypedCodeIsTheResult() {
    OpenedScreen opened = startSignedIn(*standin_);
    QVERIFY(opened);
    std::optional<QString> result;
    bool ended = false;
    QCoro::Task<> scanning = awaitScan(opened.topPage(), &result, &ended);
    auto *page = waitForPage<BarcodeScannerScreen>(*opened);
    QVERIFY(page);
    // Typing a code is tested through the panel for a missing camera, so a machine that has one
    // skips the rest.
    if (page->hasCamera()) {
      QSKIP("this machine has a camera");
    }
    FIND_CHILD(QWidget, panel, page, "noCameraPanel");
    QVERIFY(panel->isVisible());
    QTRY_COMPARE(page->hintPill()->text(),
                 QStringLiteral("Apuntá al código de barras del producto"));
    // The spaces around the code are typed on purpose; the result must come back without them.
    QTest::keyClicks(page->typedCodeField()->lineEdit(), QStringLiteral(" 7790895000997 "));
    FIND_CHILD(MaterialButton, useCodeButton, page, "useCodeButton");
    QTest::mouseClick(useCodeButton, Qt::LeftButton);
    QTRY_VERIFY(ended);
    QCOMPARE(result, QStringLiteral("7790895000997"));
  }

  void aCameraLibraryThatCannotLoadIsSaidInSpanish() {
    // A library that cannot be loaded is reported in the returned value: no feed, and a reason
    // that can be shown to the user.
    const OpenedCamera opened = openCamera(QDir::temp().filePath(QStringLiteral("no_camera.so")));
    QVERIFY(!opened.feed);
    QCOMPARE(opened.failure, QStringLiteral("No se pudo cargar el módulo de la cámara."));
  }
};

// QTEST_MAIN supplies the application object that widgets need. The moc file is included because
// the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestBarcodeScanner)
#include "test_barcode_scanner.moc"

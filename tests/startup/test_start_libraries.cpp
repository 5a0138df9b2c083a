// What a start loads: neither the host nor the library it loads needs the camera's Qt
// Multimedia (with PulseAudio and the codecs), zxing-cpp or libcups (with gnutls, Kerberos and
// Avahi), which are opened when the scanner opens, a code is first drawn or read, or a printer
// is first listed; and the library exports only the two entry points the host resolves.
#include "support/test_waits.h"

#include <QFile>
#include <QProcess>

namespace {

// What `program` prints for `arguments`, with its exit code checked.
QString outputOf(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    return QStringLiteral("failed: ") + program + u' ' + arguments.join(u' ') +
           QString::fromLocal8Bit(process.readAllStandardError());
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

class TestStartLibraries : public QObject {
  Q_OBJECT

  const QString host_ = qEnvironmentVariable("QUORVANE_EXECUTABLE");
  const QString library_ = qEnvironmentVariable("QUORVANE_APP_LIBRARY");

private slots:
  void initTestCase() {
    QVERIFY2(QFile::exists(host_), qPrintable(host_));
    QVERIFY2(QFile::exists(library_), qPrintable(library_));
  }

  void neitherTheHostNorTheAppLibraryNeedsTheCameraCodesOrPrinters_data() {
    QTest::addColumn<QString>("binary");
    QTest::newRow("host") << host_;
    QTest::newRow("app library") << library_;
  }

  void neitherTheHostNorTheAppLibraryNeedsTheCameraCodesOrPrinters() {
    QFETCH(QString, binary);
    const QString needed = outputOf(QStringLiteral("ldd"), {binary});
    QVERIFY2(needed.contains(QStringLiteral("libQt6Core")), qPrintable(needed));
    for (const QString &library :
         {QStringLiteral("libQt6Multimedia"), QStringLiteral("libpulse"), QStringLiteral("libcups"),
          QStringLiteral("libavahi"), QStringLiteral("libZXing")}) {
      QVERIFY2(!needed.contains(library), qPrintable(library + QStringLiteral(" in:\n") + needed));
    }
  }

  void theAppLibraryExportsOnlyItsEntryPoints() {
    const QString symbols =
        outputOf(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                        QStringLiteral("--format=just-symbols"), library_});
    QStringList names = symbols.split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    QCOMPARE(names, (QStringList{"app_main", "app_platform_registry"}));
  }
};

QTEST_GUILESS_MAIN(TestStartLibraries)
#include "test_start_libraries.moc"

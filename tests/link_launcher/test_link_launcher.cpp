/*
 * Checks which addresses the launcher hands to the desktop and what it reports back. Handlers
 * registered for a list of schemes send every such URL to a slot that records it, so nothing of
 * those schemes leaves the test. Each address is then launched in three modes, comparing both the
 * result and the record.
 */
#include "plugins/desktop_link_launcher.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QDesktopServices>
#include <QList>
#include <QUrl>

namespace {

// Refused schemes are listed too, so that a wrongly launched one is recorded.
const QStringList schemes{QStringLiteral("http"),       QStringLiteral("https"),
                          QStringLiteral("mailto"),     QStringLiteral("file"),
                          QStringLiteral("javascript"), QStringLiteral("tel"),
                          QStringLiteral("whatsapp"),   QStringLiteral("ftp")};

} // namespace

// The desktop's launcher, with the desktop's handlers replaced by a recorder for every scheme
// in the table: what reaches a handler is what the desktop would have opened.
class TestLinkLauncher : public QObject {
  Q_OBJECT

  QList<QUrl> opened_;

public slots:
  // QDesktopServices calls this by name, so it must stay an invokable slot taking a QUrl.
  void open(const QUrl &url) { opened_ << url; }

private slots:
  void initTestCase() {
    for (const QString &scheme : schemes) {
      QDesktopServices::setUrlHandler(scheme, this, "open");
    }
  }
  // The handlers are process-wide and point at this object, so they are removed before it goes.
  void cleanupTestCase() {
    for (const QString &scheme : schemes) {
      QDesktopServices::unsetUrlHandler(scheme);
    }
  }
  void init() { opened_.clear(); }

  void opensOnlyWebAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://wa.me/5491100000000?text=Hola" << true;
    QTest::newRow("http") << "http://club.example/tv?club=1" << true;
    // QUrl lowercases the scheme, so this reaches the "https" handler.
    QTest::newRow("scheme in capitals") << "HTTPS://club.example/" << true;
    QTest::newRow("mail") << "mailto:soporte@club.example" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("phone") << "tel:+5491100000000" << false;
    QTest::newRow("app scheme") << "whatsapp://send?phone=5491100000000" << false;
    QTest::newRow("ftp") << "ftp://club.example/a.pdf" << false;
    QTest::newRow("no scheme") << "club.example/tv" << false;
    QTest::newRow("empty") << "" << false;
  }
  void opensOnlyWebAddresses() {
    QFETCH(QString, address);
    QFETCH(bool, opens);
    DesktopLinkLauncher launcher;
    for (const auto mode :
         {LinkLauncher::Mode::ExternalApplication, LinkLauncher::Mode::PlatformDefault,
          LinkLauncher::Mode::ExternalNonBrowserApplication}) {
      // init() clears only once per data row, not between modes.
      opened_.clear();
      const QUrl url(address);
      QCOMPARE(runTask(launcher.launch(url, mode)), opens);
      // Exactly one unchanged URL, or none: a true result alone would not prove it was opened.
      QCOMPARE(opened_, opens ? QList<QUrl>{url} : QList<QUrl>{});
    }
  }
};

QTEST_MAIN(TestLinkLauncher)
#include "test_link_launcher.moc"

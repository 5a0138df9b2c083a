/*
 * Pins the exact text of the links to the TV page and to the support chat, and checks that
 * analytics calls finish at once. The two link tests are driven by tables: a slot ending in _data
 * fills the rows, and QtTest runs the slot of the same name once for each row. The expected links
 * start from the same appConfig values as the app, so the rows fix only the path and query, not
 * the host or phone number.
 */
#include "app_config.h"
#include "core/config/app_analytics.h"
#include "core/config/public_links.h"
#include "support/test_waits.h"

// QtTest stores column values by meta type, which the optional accent needs in order to be a
// column.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestPublicLinks : public QObject {
  Q_OBJECT

  static QString tv() { return QString::fromUtf8(appConfig::tvBaseUrl) + QStringLiteral("/tv?"); }
  static QString chat() {
    return QStringLiteral("https://wa.me/") + QString::fromUtf8(appConfig::supportPhone);
  }

private slots:
  void tvUrl_data() {
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("tournament");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<std::optional<QString>>("accent");
    QTest::addColumn<bool>("showQr");
    QTest::addColumn<QString>("expectedQuery");
    const std::optional<QString> none;
    QTest::newRow("fixed, no accent, qr shown")
        << "c1"
        << "t9"
        << "fixed" << none << true << "club=c1&tournament=t9";
    QTest::newRow("accent without #") << "c1"
                                      << "t9"
                                      << "fixed" << std::optional<QString>(QStringLiteral("6be8b4"))
                                      << true << "club=c1&tournament=t9&accent=%236be8b4";
    QTest::newRow("accent with #") << "c1"
                                   << "t9"
                                   << "fixed" << std::optional<QString>(QStringLiteral("#6be8b4"))
                                   << true << "club=c1&tournament=t9&accent=%236be8b4";
    // Only a # in first place is taken off before one is put in front. Here there is none, so
    // ab#c12 becomes #ab#c12, which is %23ab%23c12 once encoded.
    QTest::newRow("only a leading # is dropped")
        << "c1"
        << "t9"
        << "fixed" << std::optional<QString>(QStringLiteral("ab#c12")) << true
        << "club=c1&tournament=t9&accent=%23ab%23c12";
    // The mode is written only when it differs from "fixed", and qr=0 only when the code is
    // hidden; the defaults leave no trace in the query.
    QTest::newRow("carousel, coral, qr hidden")
        << "c1"
        << "t9"
        << "carousel" << std::optional<QString>(QStringLiteral("#ff8a6b")) << false
        << "club=c1&tournament=t9&mode=carousel&accent=%23ff8a6b&qr=0";
    // An accent that is present but empty gives the same link as no accent, without a bare
    // "accent=" left behind.
    QTest::newRow("empty accent") << "c1"
                                  << "t9"
                                  << "fixed" << std::optional<QString>(QString()) << true
                                  << "club=c1&tournament=t9";
    QTest::newRow("other mode, qr hidden")
        << "c1"
        << "t9"
        << "rotate" << none << false << "club=c1&tournament=t9&mode=rotate&qr=0";
    // Values are form-encoded: a space becomes + and & becomes %26, so "t&9" stays one value
    // instead of starting a new parameter.
    QTest::newRow("everything, encoded")
        << "club 1"
        << "t&9"
        << "a b" << std::optional<QString>(QStringLiteral("#ff0000")) << false
        << "club=club+1&tournament=t%269&mode=a+b&accent=%23ff0000&qr=0";
  }
  void tvUrl() {
    QFETCH(QString, club);
    QFETCH(QString, tournament);
    QFETCH(QString, mode);
    QFETCH(std::optional<QString>, accent);
    QFETCH(bool, showQr);
    QFETCH(QString, expectedQuery);
    QCOMPARE(tvUrlFor(club, tournament, mode, accent, showQr), tv() + expectedQuery);
  }

  void supportLink_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("approval request")
        << "Hola, quiero aprobar el club #12 (Pádel Sur)"
        << "?text=Hola%2C+quiero+aprobar+el+club+%2312+%28P%C3%A1del+Sur%29";
    // Since + stands for a space here, a typed plus has to become %2B or the message would read "1
    // 1".
    QTest::newRow("plus and ampersand") << "1+1 & 2"
                                        << "?text=1%2B1+%26+2";
  }
  void supportLink() {
    QFETCH(QString, message);
    QFETCH(QString, expected);
    const QUrl link = supportWhatsappLink(message);
    // Compared fully encoded, because the default form of toString may decode some escapes and
    // hide a difference.
    QCOMPARE(link.toString(QUrl::FullyEncoded), chat() + expected);
    QVERIFY(link.isValid());
  }

  void supportLinkWithoutText() {
    QCOMPARE(supportWhatsappLink().toString(QUrl::FullyEncoded), chat());
  }

  // Sign-in waits on these calls; they must never hold it up.
  void analyticsCompletesAtOnce() {
    // The result is looked at with no turn of the event loop in between, so a task still suspended
    // after the call fails here.
    QVERIFY(appAnalytics().identifyUser(QStringLiteral("u1")).isReady());
    QVERIFY(appAnalytics().logLogin().isReady());
    QVERIFY(AppAnalytics::instance().identifyUser(QStringLiteral("u2")).isReady());
    QVERIFY(AppAnalytics::instance().logLogin().isReady());
  }
};

QTEST_MAIN(TestPublicLinks)
#include "test_public_links.moc"

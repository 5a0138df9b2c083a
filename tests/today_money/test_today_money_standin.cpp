// The day view's cash, transfers and alerts on the real panel against the stand-in's demo club:
// what they show, the way to the inbox, and a monotributo warning silenced for a week.
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "screens/today/today_alert_card.h"
#include "screens/today/today_alerts_section.h"
#include "screens/today/today_cash_section.h"
#include "screens/today/today_screen.h"
#include "screens/today/today_transfer_row.h"
#include "screens/today/today_transfers_section.h"
#include "support/opened_screen.h"
#include "support/standin_process.h"
#include "support/test_waits.h"
#include "widgets/pill.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Takes only the label part of a chip and leaves the amount out, so the checks hold whatever the
// demo amounts are.
QStringList labelsOf(const QList<Pill *> &chips) {
  QStringList labels;
  for (const Pill *chip : chips)
    labels << chip->lead();
  return labels;
}

// Matches the start of the title because the rest holds counts and names. Null means that no such
// card is shown now, which lets the callers poll both for a card to appear and for it to go.
TodayAlertCard *cardTitled(TodayAlertsSection *section, const QString &prefix) {
  for (TodayAlertCard *card : section->cards())
    if (card->titleLabel()->text().startsWith(prefix))
      return card;
  return nullptr;
}

} // namespace

// One long scenario whose steps build on each other: the silencing needs the warning loaded before
// it, and the walk to the inbox needs the clock put back first.
class TodayMoneyStandinTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this before the other slots, and a failure here skips them. The path has to be
  // set before the first QSettings object is created, or that object would use the default place.
  void initTestCase() {
    // The panel's preferences go to a folder of this run, never to the user's.
    QVERIFY(preferences_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences_.path());
  }

  void theDemoDayFillsTheMoneySections() {
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorString()));
    // Starts at the real time so that the demo day is today, and lets the test move a week ahead
    // without waiting.
    PinnedClock clock(QDateTime::currentDateTime());
    OpenedScreen panel = startSignedIn(standin, DemoUser::admin, 1280, 900);
    QVERIFY(panel);
    TodayScreen *screen = nullptr;
    QTRY_VERIFY((screen = panel.window()->findChild<TodayScreen *>()) != nullptr);

    auto *cash = screen->findChild<TodayCashSection *>();
    // Only the dollar part is fixed; the pesos in front of it may be any amount. Visibility is
    // part of the condition because the label stays hidden until the first revenue arrives.
    QTRY_VERIFY_WITH_TIMEOUT(cash->totalLabel()->isVisible() &&
                                 cash->totalLabel()->text().endsWith(QStringLiteral(" + US$40")),
                             10000);
    QTRY_VERIFY(!cash->methodChips().isEmpty());
    const QStringList methods = labelsOf(cash->methodChips());
    // Also guards the loop below, where indexOf would give -1 if there were no cash chip.
    QVERIFY2(methods.contains(QStringLiteral("Efectivo")), qPrintable(methods.join(',')));
    QVERIFY2(methods.contains(QStringLiteral("Otro")), qPrintable(methods.join(',')));
    // Compares two truths per chip: it has the cash colour exactly when it is the cash chip. This
    // catches both a plain cash chip and another method filled like cash.
    for (const Pill *chip : cash->methodChips())
      QCOMPARE(chip->fillColor() == cash->methodChips()[methods.indexOf("Efectivo")]->fillColor(),
               chip->lead() == QStringLiteral("Efectivo"));
    QCOMPARE(labelsOf(cash->purposeChips()).count(QStringLiteral("Clases")), 2);

    auto *transfers = screen->findChild<TodayTransfersSection *>();
    QTRY_VERIFY_WITH_TIMEOUT(transfers->isVisible() && !transfers->pills().isEmpty(), 10000);
    QVERIFY(transfers->pills()[0]->fullText().endsWith(QStringLiteral(" por verificar")));
    // Nobody has clicked the header, so the section is open because of the proofs counted in the
    // first pill.
    QVERIFY(transfers->isExpanded());

    FIND_CHILD(TodayAlertsSection, alerts, screen);
    // Cards are awaited before their texts are read, since cardTitled gives null until they are
    // shown.
    QTRY_VERIFY_WITH_TIMEOUT(cardTitled(alerts, QStringLiteral("Stock: ")) != nullptr, 10000);
    QTRY_VERIFY(cardTitled(alerts, QStringLiteral("Monotributo: ")) != nullptr);
    QCOMPARE(cardTitled(alerts, QStringLiteral("Monotributo: "))->titleLabel()->text(),
             QStringLiteral("Monotributo: Principal al 85% del tope"));
    QTRY_VERIFY(cardTitled(alerts, QStringLiteral("1 cuenta")) != nullptr);
    QCOMPARE(cardTitled(alerts, QStringLiteral("1 cuenta"))->bodyLabel()->text(),
             QStringLiteral("Grupo de los jueves — total $18.000"));
    QCOMPARE(cardTitled(alerts, QStringLiteral("Stock: "))->titleLabel()->text(),
             QStringLiteral("Stock: 2 sin stock · 2 por agotarse"));

    // The picture is optional: without the variable, or with an empty one, nothing is saved and
    // the test goes on.
    if (const QByteArray dir = qgetenv("TODAY_SCREENSHOT_DIR"); !dir.isEmpty())
      screen->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/today_money.png"));

    // Silenced: gone at once and for a week; back once the week is over.
    QToolButton *silence = cardTitled(alerts, QStringLiteral("Monotributo: "))->dismissButton();
    QVERIFY(silence->isVisible());
    silence->click();
    // Read straight after the click without waiting, so the choice must be stored within the click
    // itself. The key ends in the emitter's id.
    QVERIFY(QSettings()
                .value(QStringLiteral("monotributo_snooze_main"))
                .toString()
                .endsWith(QStringLiteral("|0")));
    QTRY_VERIFY(cardTitled(alerts, QStringLiteral("Monotributo: ")) == nullptr);
    // One minute short of a week: 604800 - 60 = 604740 seconds. The warning must still be hidden
    // after a refresh.
    clock.advanceSecs(7 * 24 * 3600 - 60);
    screen->refresh(true);
    // With the stock card present, the missing warning on the next line cannot be explained by an
    // empty list.
    QTRY_VERIFY(cardTitled(alerts, QStringLiteral("Stock: ")) != nullptr);
    QVERIFY(cardTitled(alerts, QStringLiteral("Monotributo: ")) == nullptr);
    // Brings the advance to exactly 604800 seconds, so the silence has to end at the full week and
    // not later.
    clock.advanceSecs(60);
    screen->refresh(true);
    QTRY_VERIFY_WITH_TIMEOUT(cardTitled(alerts, QStringLiteral("Monotributo: ")) != nullptr, 10000);
    // Takes back the week's shift, so the remaining steps run on today's data again.
    clock.set(QDateTime::currentDateTime());
    screen->refresh(true);

    // A proof to check leads to the inbox.
    TodayTransferRow *proof = nullptr;
    // The emptiness test must come first, as first() needs an entry. The pointer is assigned anew
    // on each poll, so it ends up at the row that met the condition.
    QTRY_VERIFY_WITH_TIMEOUT(!transfers->rows().isEmpty() &&
                                 (proof = transfers->rows().first())->line().opensInbox,
                             10000);
    QTest::mouseClick(proof, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(panel.router().location(), QStringLiteral("/settings/whatsapp/inbox"),
                              10000);
    // Opened over the day view: back returns to it, and the settings keep their own pages.
    QCOMPARE(panel.router().currentBranch(), 0);
    // The inbox lies on top of the day view in the same stack, which is why one pop is enough to
    // return.
    QCOMPARE(panel.router().stackLocations(),
             (QStringList{QStringLiteral("/today"), QStringLiteral("/settings/whatsapp/inbox")}));
    panel.router().pop();
    QTRY_COMPARE(panel.router().location(), QStringLiteral("/today"));
    // Had the inbox been opened in the settings branch, switching there would show it; the branch
    // must still be at its own first page.
    panel.router().goBranch(3);
    QTRY_COMPARE(panel.router().location(), QStringLiteral("/settings"));
    standin.stop();
  }

private:
  // A member, so the folder outlives the test slots; QTemporaryDir removes it when the object is
  // destroyed.
  QTemporaryDir preferences_;
};

QTEST_MAIN(TodayMoneyStandinTest)
#include "test_today_money_standin.moc"

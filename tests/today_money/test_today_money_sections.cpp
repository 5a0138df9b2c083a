/*
 * Puts values into the real cash, transfers and alerts widgets through their update methods, then
 * reads back what they show and clicks on them. Most tests show the section first, because a child
 * widget only counts as visible once its window is. Updates are expected to take effect at once,
 * so the checks after them do not wait. Clicks are followed through the section's own state or
 * through the signals it emits, with no router or server behind them.
 */
#include "screens/today/today_alert_card.h"
#include "screens/today/today_alerts_section.h"
#include "screens/today/today_cash_section.h"
#include "screens/today/today_transfer_row.h"
#include "screens/today/today_transfers_section.h"
#include "support/test_waits.h"
#include "widgets/circular_progress.h"
#include "widgets/elided_label.h"
#include "widgets/material_button.h"
#include "widgets/pill.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

// The cash, transfers and alerts sections as real widgets, fed with values.

namespace {

const QDateTime now(QDate(2025, 3, 10), QTime(17, 0));

// Leaves the payer name and paid time unset, since the tests below look at keys, pills and clicks
// rather than at the row's texts.
TransferActivityOut transfer(const QString &id, const QString &status, bool proof) {
  TransferActivityOut t;
  t.id = id;
  t.status = status;
  t.hasProof = proof;
  t.createdAt = now.addSecs(-600);
  t.amountCents = 100000;
  return t;
}

// The full text joins label and amount, as in "Efectivo $1.000".
QStringList texts(const QList<Pill *> &pills) {
  QStringList shown;
  for (const Pill *pill : pills)
    shown << pill->fullText();
  return shown;
}

// Returns the rows' keys, which here are the ids given to transfer(), and not the titles on
// screen.
QStringList titles(const QList<TodayTransferRow *> &rows) {
  QStringList shown;
  for (const TodayTransferRow *row : rows)
    shown << row->line().key;
  return shown;
}

// Gives null when no row has the key. QTest cannot click a null widget, so the test that clicks
// compares the list of keys first.
TodayTransferRow *rowWithKey(TodayTransfersSection &section, const QString &key) {
  for (TodayTransferRow *row : section.rows())
    if (row->line().key == key)
      return row;
  return nullptr;
}

} // namespace

class TestTodayMoneySections : public QObject {
  Q_OBJECT
private slots:
  // The loading ring and the total exclude each other: the ring shows until the first update, and
  // the total after it.
  void cashShowsARingUntilTheFirstRevenue() {
    TodayCashSection section;
    section.show();
    auto *ring = section.findChild<CircularProgress *>(QStringLiteral("todayCashLoading"));
    QVERIFY(ring->isVisible());
    QVERIFY(!section.totalLabel()->isVisible());
    // The same money split in two ways: 100000 centavos are "$1.000" and 4000 cents are "US$40",
    // once by purpose and once by method.
    const RevenueOut day{{{"class_session", 100000, "ARS"}, {"booking_deposit", 4000, "USD"}},
                         {{"cash", 100000, "ARS"}, {"otro", 4000, "USD"}}};
    section.update(today::cashSummary(&day));
    QVERIFY(!ring->isVisible());
    QCOMPARE(section.totalLabel()->text(), QStringLiteral("$1.000 + US$40"));
    QCOMPARE(texts(section.methodChips()), (QStringList{"Efectivo $1.000", "Otro US$40"}));
    QCOMPARE(texts(section.purposeChips()),
             (QStringList{"Clases $1.000", "Señas de reservas US$40"}));
    // The first chip is cash, which is filled in a colour of its own so that it stands out from
    // the other methods.
    QVERIFY(section.methodChips()[0]->fillColor() != section.methodChips()[1]->fillColor());
    // A later day without payments keeps no chip of the earlier one.
    const RevenueOut empty;
    // An empty revenue is still an answer, so the section reads "$0" instead of going back to the
    // ring.
    section.update(today::cashSummary(&empty));
    QCOMPARE(section.totalLabel()->text(), QStringLiteral("$0"));
    QVERIFY(section.methodChips().isEmpty());
    QVERIFY(section.purposeChips().isEmpty());
  }

  // Visibility follows the list passed in, not the groups made from it: one rejected transfer
  // keeps the section visible although it yields neither pills nor rows. Showing the section first
  // ensures that its absence after the empty update comes from that update.
  void transfersHideWhenThereAreNone() {
    TodayTransfersSection section;
    section.show();
    section.update({}, now);
    QVERIFY(!section.isVisible());
    section.update({transfer("r", "rejected", true)}, now);
    QVERIFY(section.isVisible());
    QVERIFY(section.pills().isEmpty());
    QVERIFY(section.rows().isEmpty());
  }

  // A long name ends in "…" where the row ends, the whole of it in the tooltip.
  void aLongNameIsElided() {
    const QString name = QStringLiteral("Transferencia de María Fernanda Rodríguez Echeverría");
    TodayTransferRow row(today::TransferLine{.key = QStringLiteral("t1"),
                                             .iconName = QStringLiteral("schedule"),
                                             .color = 0xff8a00,
                                             .title = name,
                                             .caption = QStringLiteral("Seña · 10:30"),
                                             .amount = QStringLiteral("$18.000"),
                                             .opensInbox = true});
    // 260 pixels is too narrow for the name beside the amount, which forces the cut. The height
    // comes from the row's own hint.
    row.resize(260, row.sizeHint().height());
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // The cut depends on the width the layout gives the label, so this is polled instead of read
    // once.
    QTRY_VERIFY(row.titleLabel()->text().endsWith(QChar(0x2026)));
    // With the ellipsis removed, the rest must be a prefix of the name, which proves that the end
    // was cut and not the middle.
    QVERIFY(name.startsWith(row.titleLabel()->text().chopped(1)));
    QCOMPARE(row.titleLabel()->toolTip(), name);
    QCOMPARE(row.amountLabel()->text(), QStringLiteral("$18.000"));
  }

  // With only a waiting transfer the section starts closed, so the first click opens it and the
  // second closes it. That second click leaves an explicit choice of false, which later data must
  // respect.
  void theHeaderTogglesAndTheChoiceHolds() {
    TodayTransfersSection section;
    section.show();
    section.update({transfer("w1", "pending", false)}, now);
    QVERIFY(!section.isExpanded());
    QCOMPARE(texts(section.pills()), QStringList{"1 en espera"});
    QTest::mouseClick(section.header(), Qt::LeftButton);
    QVERIFY(section.isExpanded());
    QCOMPARE(titles(section.rows()), QStringList{"w1"});
    QTest::mouseClick(section.header(), Qt::LeftButton);
    QVERIFY(!section.isExpanded());
    // A proof arriving after the person closed the section leaves it closed.
    section.update({transfer("p1", "pending", true), transfer("w1", "pending", false)}, now);
    QVERIFY(!section.isExpanded());
    // An explicit false differs from nullopt here: with no choice made, the new proof would have
    // opened the section.
    QCOMPARE(section.expandChoice(), std::optional<bool>(false));
    QCOMPARE(texts(section.pills()), QStringList{"1 por verificar"});
  }

  // The section opens without a click on its header because p1 has a proof to check, and the rows
  // are then there to be clicked.
  void onlyAProofToCheckOpensTheInbox() {
    TodayTransfersSection section;
    section.resize(600, 400);
    section.show();
    section.update({transfer("p1", "pending", true), transfer("w1", "pending", false),
                    transfer("c1", "paid", true)},
                   now);
    QVERIFY(section.isExpanded());
    QCOMPARE(titles(section.rows()), (QStringList{"p1", "w1", "c1"}));
    // The waiting transfer w1 has a row but no pill. The bare "1" counts the credited one, and its
    // icon tells it apart.
    QCOMPARE(texts(section.pills()), (QStringList{"1 por verificar", "1"}));
    QCOMPARE(section.pills()[1]->iconName(), QStringLiteral("check"));
    QSignalSpy inbox(&section, &TodayTransfersSection::inboxRequested);
    QTest::mouseClick(rowWithKey(section, QStringLiteral("w1")), Qt::LeftButton);
    QTest::mouseClick(rowWithKey(section, QStringLiteral("c1")), Qt::LeftButton);
    // The credited c1 has a proof too, so this shows that a proof alone is not enough: it must
    // still be waiting for a check.
    QCOMPARE(inbox.size(), 0);
    QTest::mouseClick(rowWithKey(section, QStringLiteral("p1")), Qt::LeftButton);
    QCOMPARE(inbox.size(), 1);
  }

  // Goes from no cards, where the section hides, to one card that can be silenced and one that
  // cannot, and then checks what their buttons emit.
  void alertButtonsReportWhatWasAsked() {
    TodayAlertsSection section;
    section.resize(700, 400);
    section.show();
    section.update({});
    QVERIFY(!section.isVisible());
    today::AlertInputs inputs;
    FiscalBillingStatus status;
    status.emitterId = QStringLiteral("e-2");
    // A share of 1.0 means the whole cap is used, and the title then says it was passed instead of
    // giving a percentage.
    status.percentOfCap = 1.0;
    status.nearCap = true;
    inputs.billing = {status};
    // An entry without a value does not hide the warning: its card is still expected below.
    inputs.silences.insert(QStringLiteral("e-2"), std::nullopt);
    ProductOut out;
    out.name = QStringLiteral("Agua");
    out.stockQty = 0;
    inputs.products = {out};
    section.update(today::alertCards(inputs));
    QVERIFY(section.isVisible());
    const QList<TodayAlertCard *> cards = section.cards();
    // Must hold before the indexing that follows. The tax warning comes before the stock card.
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards[0]->titleLabel()->text(), QStringLiteral("Monotributo: Emisor superó el tope"));
    QVERIFY(cards[0]->dismissButton()->isVisible());
    QCOMPARE(cards[0]->dismissButton()->toolTip(), QStringLiteral("Silenciar 7 días"));
    QVERIFY(!cards[1]->dismissButton()->isVisible());
    QCOMPARE(cards[1]->actionButton()->text(), QStringLiteral("Tienda"));

    QSignalSpy silence(&section, &TodayAlertsSection::silenceRequested);
    QSignalSpy action(&section, &TodayAlertsSection::actionRequested);
    QTest::mouseClick(cards[0]->dismissButton(), Qt::LeftButton);
    QCOMPARE(silence.size(), 1);
    // The signal carries the emitter's id, so the receiver knows which warning to silence without
    // looking at the card.
    QCOMPARE(silence[0][0].toString(), QStringLiteral("e-2"));
    QCOMPARE(silence[0][1].toBool(), true);
    QTest::mouseClick(cards[1]->actionButton(), Qt::LeftButton);
    QCOMPARE(action.size(), 1);
    QCOMPARE(action[0][0].toString(), QStringLiteral("/settings/shop"));
  }
};

// Widgets need a full QApplication, which this macro creates before the slots run.
QTEST_MAIN(TestTodayMoneySections)
#include "test_today_money_sections.moc"

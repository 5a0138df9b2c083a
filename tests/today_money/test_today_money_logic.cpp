/*
 * Feeds hand-built revenues and transfers to the plain functions behind the day view and compares
 * the texts, flags and keys they return. Revenue goes straight into cashSummary, which yields a
 * total and two lists of chips. Transfers first pass through groupTransfers, and the resulting
 * groups then feed the pills, the open or closed state and the lines. The current time is passed
 * in as a fixed value, so captions with times do not depend on the day of the run. Table-driven
 * slots take their rows from the slot of the same name ending in _data.
 */
#include "core/theme/status_colors.h"
#include "screens/today/cash_summary.h"
#include "screens/today/transfer_groups.h"
#include "support/test_waits.h"

#include <limits>

// The cash of the day and the transfers as texts and groups, without a screen.

namespace {

using Chips = QList<today::MoneyChipValue>;

// The first list is by purpose and is the one the total is read from: the total cases leave
// byMethod empty and still expect full amounts.
RevenueOut revenue(const QList<RevenueByPurposeOut> &totals,
                   const QList<RevenueByMethodOut> &byMethod = {}) {
  return RevenueOut{totals, byMethod};
}

// Fixed at 17:00 so that cases can sit on a known side of midnight: 00:10 is the same day, 23:50
// on the 9th is the day before.
const QDateTime now(QDate(2025, 3, 10), QTime(17, 0));

// Defaults to a transfer created at 16:00 with no paid time. The amount is in centavos, so 1500000
// reads "$15.000". The payer name is padded with spaces on purpose: rowTexts expects them trimmed
// from the title.
TransferActivityOut transfer(const QString &id, const QString &status, bool proof,
                             const QDateTime &created = now.addSecs(-3600),
                             std::optional<QDateTime> paid = std::nullopt) {
  TransferActivityOut t;
  t.id = id;
  t.status = status;
  t.hasProof = proof;
  t.createdAt = created;
  t.paidAt = paid;
  t.amountCents = 1500000;
  t.payerName = QStringLiteral("  Ana %1 ").arg(id);
  return t;
}

// Ids are the prefix plus an index from 0, so many("p", 2, ...) gives p0 and p1. The entries share
// one creation time, and the expected lists keep them in this order.
QList<TransferActivityOut> many(const QString &prefix, int count, const QString &status,
                                bool proof) {
  QList<TransferActivityOut> list;
  for (int i = 0; i < count; ++i)
    list << transfer(prefix + QString::number(i), status, proof);
  return list;
}

// A key is the transfer's id, except on the line that stands for several waiting transfers, which
// has a fixed key of its own.
QStringList keysOf(const QList<today::TransferLine> &lines) {
  QStringList keys;
  for (const today::TransferLine &line : lines)
    keys << line.key;
  return keys;
}

} // namespace

// QTest columns carry values through Qt's meta-type system, so these types must be declared to it.
// The macro specialises a global template and therefore has to stay outside the unnamed namespace.
Q_DECLARE_METATYPE(RevenueOut)
Q_DECLARE_METATYPE(Chips)
using Transfers = QList<TransferActivityOut>;
using Pills = QList<today::TransferPill>;
Q_DECLARE_METATYPE(Transfers)
Q_DECLARE_METATYPE(Pills)
Q_DECLARE_METATYPE(TransferActivityOut)

class TestTodayMoneyLogic : public QObject {
  Q_OBJECT
private slots:
  // Amounts are whole centavos, summed per currency and never converted. In the first row 250000 +
  // 50000 gives "$3.000", and the pesos lead although the dollar entry comes first in the input.
  void cashTotal_data() {
    QTest::addColumn<RevenueOut>("revenue");
    QTest::addColumn<QString>("total");
    QTest::newRow("pesos first, then dollars") << revenue({{"booking_deposit", 1500000, "USD"},
                                                           {"store_tab", 250000, "ARS"},
                                                           {"class_pack", 50000, "ARS"}})
                                               << QStringLiteral("$3.000 + US$15.000");
    QTest::newRow("nothing taken yet") << revenue({}) << QStringLiteral("$0");
    // Decimals appear only when there are centavos left over: 150050 is 1500 pesos and 50
    // centavos, while whole amounts elsewhere show none.
    QTest::newRow("centavos kept")
        << revenue({{"store_tab", 150050, "ARS"}}) << QStringLiteral("$1.500,50");
    // Added up, these pass 64 bits: a wrapped sum would read as a large debt.
    QTest::newRow("a sum that would wrap")
        << revenue({{"store_tab", std::numeric_limits<qint64>::max(), "ARS"},
                    {"class_pack", 100, "ARS"}})
        << QStringLiteral("Monto fuera de rango");
  }
  void cashTotal() {
    QFETCH(RevenueOut, revenue);
    QFETCH(QString, total);
    QCOMPARE(today::cashSummary(&revenue).total, total);
  }

  // A null revenue is valid input and must give the same "$0" as an empty one.
  void noRevenueIsTheZeroAmountWithoutChips() {
    const today::CashSummary summary = today::cashSummary(nullptr);
    QCOMPARE(summary.total, QStringLiteral("$0"));
    QVERIFY(summary.byMethod.isEmpty());
    QVERIFY(summary.byPurpose.isEmpty());
  }

  // Chips keep the order of the input. The third value is true for cash alone, and the dollar
  // entry keeps its own currency mark: 4000 becomes "US$40".
  void methodChips() {
    const RevenueOut day = revenue({}, {{"transfer", 300000, "ARS"},
                                        {"cash", 120000, "ARS"},
                                        {"otro", 4000, "USD"},
                                        {"mercadopago", 5000, "ARS"}});
    QCOMPARE(today::cashSummary(&day).byMethod, (Chips{{"Transf.", "$3.000", false},
                                                       {"Efectivo", "$1.200", true},
                                                       {"Otro", "US$40", false},
                                                       {"MP", "$50", false}}));
  }

  // Two purposes can share a label without being merged: class_session and class_pack stay two
  // "Clases" chips with their own amounts. The last entry shows the code itself with a capital
  // first letter.
  void purposeChipsKeepEveryEntry() {
    const RevenueOut day = revenue({{"class_session", 100000, "ARS"},
                                    {"class_pack", 200000, "ARS"},
                                    {"event_hall_balance", 300000, "ARS"},
                                    {"padel_camp", 400000, "ARS"}});
    QCOMPARE(today::cashSummary(&day).byPurpose, (Chips{{"Clases", "$1.000", false},
                                                        {"Clases", "$2.000", false},
                                                        {"Salones", "$3.000", false},
                                                        {"Padel_camp", "$4.000", false}}));
  }

  void groupsAndPills_data() {
    QTest::addColumn<Transfers>("transfers");
    QTest::addColumn<Pills>("pills");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QStringList>("lines");
    const Transfers twoProofsThreeWaiting =
        many("p", 2, "pending", true) + many("w", 3, "requires_payment", false);
    // The three waiting transfers get lines but no pill, because a proof to check takes the place
    // of the waiting count. Proofs are listed first, and their presence alone opens the section.
    QTest::newRow("proofs to check open the section")
        << twoProofsThreeWaiting << Pills{{theme::status::attention, "2 por verificar", QString()}}
        << true << QStringList{"p0", "p1", "w0", "w1", "w2"};
    // Three waiting transfers are listed one by one in the row above; a fourth folds them into a
    // single line. Together the two rows pin that limit.
    QTest::newRow("four waiting are counted on one line, closed")
        << many("w", 4, "pending", false) << Pills{{theme::status::idle, "4 en espera", QString()}}
        << false << QStringList{"awaitingProofSummary"};
    // The credited transfer comes first in the input but last in the lines: groups set the order.
    // Neither kind opens the section by itself.
    QTest::newRow("credited ones add a green count")
        << Transfers{transfer("c1", "paid", true), transfer("w1", "pending", false)}
        << Pills{{theme::status::idle, "1 en espera", QString()},
                 {theme::status::inPlay, "1", QStringLiteral("check")}}
        << false << QStringList{"w1", "c1"};
    // Status outweighs the proof flag here: the rejected transfer has a proof and still gives no
    // pill, no line and no reason to open.
    QTest::newRow("rejected and failed belong nowhere")
        << Transfers{transfer("r", "rejected", true), transfer("f", "failed", false)} << Pills{}
        << false << QStringList{};
  }
  // One grouping feeds the three functions, as their results must agree. The nullopt stands for a
  // person who has made no choice, and lines are built even when the section is closed.
  void groupsAndPills() {
    QFETCH(Transfers, transfers);
    QFETCH(Pills, pills);
    QFETCH(bool, expanded);
    QFETCH(QStringList, lines);
    const today::TransferGroups groups = today::groupTransfers(transfers);
    QCOMPARE(today::transferPills(groups), pills);
    QCOMPARE(today::transfersExpanded(groups, std::nullopt), expanded);
    QCOMPARE(keysOf(today::transferLines(groups, now)), lines);
  }

  // Both directions are checked: false closes a section that a proof would open, and true opens
  // one that has only a waiting transfer.
  void thePersonsChoiceHoldsOverTheData() {
    const today::TransferGroups withProof = today::groupTransfers(many("p", 1, "pending", true));
    QCOMPARE(today::transfersExpanded(withProof, false), false);
    const today::TransferGroups quiet = today::groupTransfers(many("w", 1, "pending", false));
    QCOMPARE(today::transfersExpanded(quiet, true), true);
  }

  // "old" and "new" were both created at 14:30, so only their paid times, 15:00 and 16:00, can
  // separate them. The entry without a paid time has just its creation time, 16:30, and must come
  // first.
  void creditedNewestFirst() {
    const Transfers list{transfer("old", "paid", true, now.addSecs(-9000), now.addSecs(-7200)),
                         transfer("unpaidAt", "paid", true, now.addSecs(-1800)),
                         transfer("new", "paid", true, now.addSecs(-9000), now.addSecs(-3600))};
    QCOMPARE(keysOf(today::transferLines(today::groupTransfers(list), now)),
             (QStringList{"unpaidAt", "new", "old"}));
  }

  void rowTexts_data() {
    QTest::addColumn<TransferActivityOut>("transfer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("opensInbox");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("proof to check")
        << transfer("a", "pending", true, QDateTime(QDate(2025, 3, 10), QTime(9, 5)))
        << QStringLiteral("Cobro · comprobante 09:05") << true << theme::status::attention;
    QTest::newRow("waiting for a proof")
        << transfer("b", "requires_payment", false)
        << QStringLiteral("Cobro · esperando comprobante") << false << theme::status::idle;
    // Paid 17 hours and 10 minutes before now, yet the date is shown: the calendar day decides,
    // not whether 24 hours have passed.
    QTest::newRow("credited yesterday")
        << transfer("c", "paid", true, now.addDays(-2), QDateTime(QDate(2025, 3, 9), QTime(23, 50)))
        << QStringLiteral("Cobro · acreditada 09/03 23:50") << false << theme::status::inPlay;
    // No paid time is given, so the caption falls back on the creation time. It is still the same
    // day, hence 00:10 without a date. The missing proof makes no difference once the status is
    // paid.
    QTest::newRow("credited today")
        << transfer("d", "paid", false, QDateTime(QDate(2025, 3, 10), QTime(0, 10)))
        << QStringLiteral("Cobro · acreditada 00:10") << false << theme::status::inPlay;
  }
  void rowTexts() {
    QFETCH(TransferActivityOut, transfer);
    QFETCH(QString, caption);
    QFETCH(bool, opensInbox);
    QFETCH(QRgb, color);
    const QList<today::TransferLine> lines =
        today::transferLines(today::groupTransfers({transfer}), now);
    // Checked before the indexing below, since QCOMPARE leaves the slot on failure and lines[0]
    // needs at least one entry.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].title, QStringLiteral("Ana ") + transfer.id);
    QCOMPARE(lines[0].caption, caption);
    QCOMPARE(lines[0].amount, QStringLiteral("$15.000"));
    QCOMPARE(lines[0].opensInbox, opensInbox);
    QCOMPARE(lines[0].color, color);
  }
};

// Runs on a core application without a GUI, so nothing used here may need a widget or a screen.
QTEST_GUILESS_MAIN(TestTodayMoneyLogic)
#include "test_today_money_logic.moc"

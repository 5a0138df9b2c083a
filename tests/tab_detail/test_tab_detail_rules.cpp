// The tab's readings and the payment rules, on their own: what the header and status lines
// say by status, which methods are offered, which partial amounts pass, and the receipt text.
#include "screens/tabs/tab_detail_rules.h"
#include "support/test_waits.h"

namespace {

// The name doubles as the id, so two items of one name also share their id.
TabItemOut itemOf(const QString &name, int qty, qint64 lineTotal = 0) {
  TabItemOut item;
  item.id = name;
  item.name = name;
  item.qty = qty;
  item.lineTotalCents = lineTotal;
  return item;
}

// Starts without items or a settlement time; a test that needs them sets them afterwards.
TabOut tabOf(const QString &status, qint64 total, qint64 paid) {
  TabOut tab;
  tab.id = QStringLiteral("t1");
  tab.displayName = QStringLiteral("Lucía Gómez");
  tab.status = status;
  tab.totalCents = total;
  tab.paidCents = paid;
  return tab;
}

} // namespace

// The data tables below use these optionals as column types, and QtTest identifies a column's type
// by its metatype.
Q_DECLARE_METATYPE(std::optional<ClubCheckoutConfigOut>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TabDetailRulesTest : public QObject {
  Q_OBJECT
private slots:
  // The total is 12500 cents in each row. An open tab's header is what is still owed, 12500 - 5000
  // = 7500, and the paid line appears once something was paid. A closed tab's header is the whole
  // total: the voided row has 5000 paid and still reads 12500, with no paid line.
  void readsTheTabByStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<qint64>("header");
    QTest::addColumn<QString>("paidLine");
    QTest::addColumn<QString>("statusLine");
    QTest::newRow("open, part paid")
        << "open" << qint64(5000) << qint64(7500) << "Total $125 · ya pagó $50"
        << "";
    QTest::newRow("open, nothing paid") << "open" << qint64(0) << qint64(12500) << ""
                                        << "";
    QTest::newRow("settled") << "settled" << qint64(12500) << qint64(12500) << ""
                             << "Cuenta cobrada";
    QTest::newRow("voided") << "voided" << qint64(5000) << qint64(12500) << ""
                            << "Cuenta anulada";
  }
  void readsTheTabByStatus() {
    QFETCH(QString, status);
    QFETCH(qint64, paid);
    QFETCH(qint64, header);
    QFETCH(QString, paidLine);
    QFETCH(QString, statusLine);
    const TabOut tab = tabOf(status, 12500, paid);
    QCOMPARE(headerAmountCents(tab), header);
    QCOMPARE(paidSoFarLine(tab), paidLine);
    QCOMPARE(closedStatusLine(tab), statusLine);
  }

  // One is the edge: a single item shows its bare name, and the multiplier begins at two.
  void itemLabelsShowTheQuantityFromTwo_data() {
    QTest::addColumn<int>("qty");
    QTest::addColumn<QString>("label");
    QTest::newRow("one") << 1 << "Gatorade";
    QTest::newRow("two") << 2 << "Gatorade ×2";
    QTest::newRow("three") << 3 << "Gatorade ×3";
  }
  void itemLabelsShowTheQuantityFromTwo() {
    QFETCH(int, qty);
    QFETCH(QString, label);
    QCOMPARE(itemLabel(itemOf("Gatorade", qty)), label);
  }

  // Cash is offered in each row, and each setting that is on adds its method. Settings with both
  // off differ from no settings at all: the first leaves cash alone, while the second offers all
  // three, so that settings which could not be read do not hide a way to pay.
  void methodsFollowTheCheckoutSettings_data() {
    QTest::addColumn<std::optional<ClubCheckoutConfigOut>>("config");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("transfer only")
        << std::optional(ClubCheckoutConfigOut{.mpConfigured = false, .transferEnabled = true})
        << QStringList{"Efectivo", "Transferencia"};
    QTest::newRow("card payments only")
        << std::optional(ClubCheckoutConfigOut{.mpConfigured = true, .transferEnabled = false})
        << QStringList{"Efectivo", "Mercado Pago"};
    QTest::newRow("neither") << std::optional(ClubCheckoutConfigOut{}) << QStringList{"Efectivo"};
    QTest::newRow("no settings") << std::optional<ClubCheckoutConfigOut>()
                                 << QStringList{"Efectivo", "Transferencia", "Mercado Pago"};
  }
  // Labels are compared in order, so the order of the methods is part of the rule. Keys are only
  // checked to be among the three known ones, not against their labels.
  void methodsFollowTheCheckoutSettings() {
    QFETCH(std::optional<ClubCheckoutConfigOut>, config);
    QFETCH(QStringList, labels);
    QStringList offered;
    QStringList keys;
    for (const PaymentMethod &method : methodsFor(config)) {
      offered << method.label;
      keys << method.key;
    }
    QCOMPARE(offered, labels);
    const QStringList allKeys{"cash", "transfer", "mercadopago"};
    for (const QString &key : keys) {
      QVERIFY(allKeys.contains(key));
    }
  }

  // The balance is 7500 cents in each row. The comma starts the centavos and the dot groups
  // thousands, so "75,01" is 7501, one cent over, and "5.000" is five thousand pesos. Zero is
  // answered like text that cannot be read. Rows with an error carry 0 in the cents column because
  // the check yields no amount there.
  void partialAmounts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("error");
    const QString over = QStringLiteral("El saldo es $75: no se puede cobrar de más");
    const QString ceiling = QStringLiteral("El monto máximo es $ 999.999.999,99");
    QTest::newRow("part of it") << "20" << qint64(2000) << "";
    QTest::newRow("the whole balance") << "75" << qint64(7500) << "";
    QTest::newRow("the whole balance with centavos") << "75,00" << qint64(7500) << "";
    QTest::newRow("a cent over") << "75,01" << qint64(0) << over;
    QTest::newRow("thousands over") << "5.000" << qint64(0) << over;
    QTest::newRow("nothing readable")
        << "," << qint64(0) << "No se entiende el monto. Ej: 5000 o 5.000";
    QTest::newRow("zero") << "0" << qint64(0) << "No se entiende el monto. Ej: 5000 o 5.000";
    // Past the ceiling the amount is refused before it is compared with anything.
    QTest::newRow("past the ceiling") << "1.000.000.000" << qint64(0) << ceiling;
    // Times 100 this is 92233720368547758100, which in 64 bits wraps round to 20 cents. That would
    // pass as a small payment within the balance, so the ceiling has to be tested before the
    // multiplication can overflow.
    QTest::newRow("wrapping the cents") << "922.337.203.685.477.581" << qint64(0) << ceiling;
  }
  void partialAmounts() {
    QFETCH(QString, typed);
    QFETCH(qint64, cents);
    QFETCH(QString, error);
    const PartialAmountCheck check = checkPartialAmount(typed, 7500, QStringLiteral("ARS"));
    QCOMPARE(check.error, error);
    QCOMPARE(check.cents.value_or(0), cents);
    // An amount and an error exclude each other: one is present exactly when the other is not. The
    // value_or(0) above could not tell a refusal from an amount of zero.
    QCOMPARE(check.cents.has_value(), error.isEmpty());
  }

  // The time passed as now is invalid, so the date line can only come from settledAt. Unlike the
  // sheet's item labels, the summary puts the quantity in front, "3× Gatorade", and leaves it out
  // for a single item. The lines, 7500 and 12500, add up to the total of 20000.
  void theReceiptSummaryListsTheTab() {
    TabOut tab = tabOf(QStringLiteral("settled"), 20000, 20000);
    tab.settledAt = QDateTime(QDate(2026, 3, 1), QTime(21, 30));
    tab.items = {itemOf("Gatorade", 3, 7500), itemOf("Alquiler de paletas", 1, 12500)};
    QCOMPARE(receiptSummary(QStringLiteral("Club Norte"), tab, QDateTime()),
             QStringLiteral("Club Norte — Consumos de Lucía Gómez\n"
                            "01/03/2026 21:30\n"
                            "\n"
                            "3× Gatorade  $75\n"
                            "Alquiler de paletas  $125\n"
                            "\n"
                            "TOTAL $200"));
    QCOMPARE(receiptSubject(QStringLiteral("Club Norte")),
             QStringLiteral("Consumos en Club Norte"));
  }

  void withoutASettlementTimeTheSummaryTakesNow() {
    TabOut tab = tabOf(QStringLiteral("settled"), 0, 0);
    const QDateTime now(QDate(2026, 5, 2), QTime(8, 5));
    // Section 1 is the second line of the summary, the one with the date. The rest is left out of
    // the comparison.
    QCOMPARE(receiptSummary(QStringLiteral("El club"), tab, now).section('\n', 1, 1),
             QStringLiteral("02/05/2026 08:05"));
  }

  // A number made of blanks counts as no number, so the text ends at the word itself, without a
  // trailing space.
  void theShareTextNamesTheDocument_data() {
    QTest::addColumn<std::optional<QString>>("numero");
    QTest::addColumn<QString>("text");
    QTest::newRow("numbered") << std::optional<QString>("0003-00000042")
                              << "Comprobante 0003-00000042";
    QTest::newRow("without a number") << std::optional<QString>() << "Comprobante";
    QTest::newRow("blank number") << std::optional<QString>("  ") << "Comprobante";
  }
  void theShareTextNamesTheDocument() {
    QFETCH(std::optional<QString>, numero);
    QFETCH(QString, text);
    FiscalDocumentOut document;
    document.numeroLabel = numero;
    QCOMPARE(receiptShareText(document), text);
  }
};

// The rules are plain functions on values, so no GUI application is started for them.
QTEST_GUILESS_MAIN(TabDetailRulesTest)
#include "test_tab_detail_rules.moc"

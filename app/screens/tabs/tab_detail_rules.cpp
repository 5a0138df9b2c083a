/*
 * Works out the amounts, texts and payment choices of a tab from its records alone. The functions
 * keep no state and depend only on their arguments, except that the receipt's time follows the
 * device's time zone. Amounts stay in whole cents until they are formatted with the currency they
 * are given.
 */
#include "screens/tabs/tab_detail_rules.h"

#include "core/format/money_format.h"
#include "core/format/money_input.h"

#include <QStringList>

qint64 balanceCents(const TabOut &tab) {
  // With a total of 12500 and 5000 paid, 7500 is left. Payments above the total would make it
  // negative, so callers compare it and don't just test for zero.
  return tab.totalCents - tab.paidCents;
}

qint64 headerAmountCents(const TabOut &tab) {
  return tab.isOpen() ? balanceCents(tab) : tab.totalCents;
}

QString paidSoFarLine(const TabOut &tab) {
  if (!tab.isOpen() || tab.paidCents <= 0) {
    return QString();
  }
  return QStringLiteral("Total ") + formatMoneyCents(tab.totalCents, tab.currency) +
         QStringLiteral(" · ya pagó ") + formatMoneyCents(tab.paidCents, tab.currency);
}

QString closedStatusLine(const TabOut &tab) {
  if (tab.isOpen()) {
    return QString();
  }
  // Whatever closed status is not "settled" reads as voided.
  return tab.status == u"settled" ? QStringLiteral("Cuenta cobrada")
                                  : QStringLiteral("Cuenta anulada");
}

QString itemLabel(const TabItemOut &item) {
  return item.qty >= 2 ? item.name + QStringLiteral(" ×") + QString::number(item.qty) : item.name;
}

QList<PaymentMethod> methodsFor(const std::optional<ClubCheckoutConfigOut> &config) {
  // Cash goes in first and without a condition, so the list is never empty.
  QList<PaymentMethod> methods{
      {QStringLiteral("payments"), QStringLiteral("cash"), QStringLiteral("Efectivo")}};
  if (!config || config->transferEnabled) {
    methods.append({QStringLiteral("account_balance"), QStringLiteral("transfer"),
                    QStringLiteral("Transferencia")});
  }
  if (!config || config->mpConfigured) {
    methods.append(
        {QStringLiteral("qr_code"), QStringLiteral("mercadopago"), QStringLiteral("Mercado Pago")});
  }
  return methods;
}

PartialAmountCheck checkPartialAmount(const QString &text, qint64 balanceCents,
                                      const QString &currency) {
  const MoneyReading reading = readPriceCents(text);
  const std::optional<qint64> cents = reading.value;
  // Tested before the missing value, so that too large an amount gets its own message and not the
  // one for unreadable text.
  if (reading.aboveCeiling) {
    return {.error = moneyCeilingText()};
  }
  if (!cents) {
    return {.error = QStringLiteral("No se entiende el monto. Ej: 5000 o 5.000")};
  }
  // With 7500 owed, 7500 passes and 7501 is refused.
  if (*cents > balanceCents) {
    return {.error = QStringLiteral("El saldo es ") + formatMoneyCents(balanceCents, currency) +
                     QStringLiteral(": no se puede cobrar de más")};
  }
  return {.cents = cents};
}

QString receiptSubject(const QString &clubName) {
  return QStringLiteral("Consumos en ") + clubName;
}

QString receiptSummary(const QString &clubName, const TabOut &tab, const QDateTime &now) {
  // Converted after the choice, so the settlement time and its substitute both print in local
  // time.
  const QDateTime when = tab.settledAt.value_or(now).toLocalTime();
  // The empty string at the end of the list becomes a blank line between the heading and the
  // items.
  QStringList lines{clubName + QStringLiteral(" — Consumos de ") + tab.displayName,
                    when.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QString()};
  for (const TabItemOut &item : tab.items) {
    const QString quantity =
        item.qty >= 2 ? QString::number(item.qty) + QStringLiteral("× ") : QString();
    lines.append(quantity + item.name + QStringLiteral("  ") +
                 formatMoneyCents(item.lineTotalCents, tab.currency));
  }
  lines.append(QString());
  lines.append(QStringLiteral("TOTAL ") + formatMoneyCents(tab.totalCents, tab.currency));
  return lines.join(QLatin1Char('\n'));
}

QString receiptShareText(const FiscalDocumentOut &document) {
  // Without a number the text would end in the space after the word; trimming removes it.
  return (QStringLiteral("Comprobante ") + document.numeroLabel.value_or(QString())).trimmed();
}

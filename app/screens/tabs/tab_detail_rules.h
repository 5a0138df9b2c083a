#pragma once

#include "models/club_settings_records.h"
#include "models/fiscal_records.h"
#include "models/tab_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// How a tab reads on its detail sheet and which payments it takes; no widgets, so that every
// rule can be checked on its own.

struct PaymentMethod {
  QString icon;
  QString key;
  QString label;

  friend bool operator==(const PaymentMethod &, const PaymentMethod &) = default;
};

// What the tab still owes.
qint64 balanceCents(const TabOut &tab);
// An open tab shows what it still owes; a closed one what it came to.
qint64 headerAmountCents(const TabOut &tab);
// "Total $125 · ya pagó $50" while an open tab has payments on account; empty otherwise.
QString paidSoFarLine(const TabOut &tab);
// "Cuenta cobrada" or "Cuenta anulada" once the tab is closed; empty while open.
QString closedStatusLine(const TabOut &tab);
// The name, with " ×" and the quantity when more than one unit was charged.
QString itemLabel(const TabItemOut &item);

// Cash always; transfer and Mercado Pago as the club has them ready. Without the club's
// checkout settings nothing can be ruled out, so all three are offered.
QList<PaymentMethod> methodsFor(const std::optional<ClubCheckoutConfigOut> &config);

// What the partial amount field says: the amount, or the error to show under it. Paying
// exactly the balance is allowed (it settles the tab); a cent more is not.
struct PartialAmountCheck {
  std::optional<qint64> cents{};
  QString error{};
};
PartialAmountCheck checkPartialAmount(const QString &text, qint64 balanceCents,
                                      const QString &currency);

// The plain-text receipt of a tab that has no invoice, and its subject. `now` stands in for the
// settlement time when the tab has none.
QString receiptSubject(const QString &clubName);
QString receiptSummary(const QString &clubName, const TabOut &tab, const QDateTime &now);
// "Comprobante 0003-00000042", or "Comprobante" alone for a document without a number.
QString receiptShareText(const FiscalDocumentOut &document);

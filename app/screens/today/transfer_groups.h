#pragma once

#include "models/payment_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace today {

// Today's transfers as the desk works them: proofs to check, payments still without a proof,
// and those already credited (newest first). Any other status belongs to no group.
struct TransferGroups {
  QList<TransferActivityOut> toVerify;
  QList<TransferActivityOut> waiting;
  QList<TransferActivityOut> credited;
};

// A tinted pill of the section's header.
struct TransferPill {
  QRgb color;
  QString text;
  QString iconName;

  friend bool operator==(const TransferPill &, const TransferPill &) = default;
};

// One line under the header: a transfer, or the count of many payments waiting for a proof.
struct TransferLine {
  QString key;
  QString iconName;
  QRgb color;
  QString title;
  QString caption;
  QString amount;
  // Only a proof to check leads somewhere: to the inbox where it is confirmed.
  bool opensInbox = false;
};

TransferGroups groupTransfers(const QList<TransferActivityOut> &transfers);
// The person's own choice holds once made; until then the section opens when a proof waits.
bool transfersExpanded(const TransferGroups &groups, std::optional<bool> choice);
QList<TransferPill> transferPills(const TransferGroups &groups);
QList<TransferLine> transferLines(const TransferGroups &groups, const QDateTime &now);
// "HH:mm" on the same calendar day as now, else "dd/MM HH:mm"; local time.
QString transferWhen(const QDateTime &time, const QDateTime &now);

} // namespace today

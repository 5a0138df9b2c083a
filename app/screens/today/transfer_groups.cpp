/*
 * Turns the day's transfers into what the section draws. `groupTransfers` comes first; whether the
 * section is open, its header pills and its lines are then worked out from those groups. Nothing
 * here keeps state: the person's choice and the current moment are passed in by the caller.
 */
#include "screens/today/transfer_groups.h"

#include "core/format/money_format.h"
#include "core/theme/status_colors.h"

#include <algorithm>

namespace today {

namespace {

// More payments than this waiting for a proof show as one line with their count.
constexpr qsizetype waitingRowsLimit = 3;

// Falls back to the creation time when there is no payment time, so the sort and the caption rely
// on the same moment.
QDateTime creditedAt(const TransferActivityOut &transfer) {
  return transfer.paidAt.value_or(transfer.createdAt);
}

// The last branch words whatever remains as credited, so only transfers that groupTransfers put in
// a group may be passed in.
TransferLine lineOf(const TransferActivityOut &transfer, const QDateTime &now) {
  TransferLine line;
  line.key = transfer.id;
  line.title = transfer.displayName();
  line.amount = formatMoneyCents(transfer.amountCents, transfer.currency);
  QString status;
  if (transfer.needsVerification()) {
    status = QStringLiteral("comprobante ") + transferWhen(transfer.createdAt, now);
    line.iconName = QStringLiteral("receipt_long");
    line.color = theme::status::attention;
    line.opensInbox = true;
  } else if (transfer.awaitingProof()) {
    status = QStringLiteral("esperando comprobante");
    line.iconName = QStringLiteral("schedule");
    line.color = theme::status::idle;
  } else {
    status = QStringLiteral("acreditada ") + transferWhen(creditedAt(transfer), now);
    line.iconName = QStringLiteral("check_circle");
    line.color = theme::status::inPlay;
  }
  line.caption = transfer.purposeLabel + QStringLiteral(" · ") + status;
  return line;
}

} // namespace

// The first test that matches wins, so a transfer lands in one group at most. The first two groups
// keep the order of the input.
TransferGroups groupTransfers(const QList<TransferActivityOut> &transfers) {
  TransferGroups groups;
  for (const TransferActivityOut &transfer : transfers) {
    if (transfer.needsVerification())
      groups.toVerify << transfer;
    else if (transfer.awaitingProof())
      groups.waiting << transfer;
    else if (transfer.isPaid())
      groups.credited << transfer;
  }
  std::stable_sort(groups.credited.begin(), groups.credited.end(),
                   [](const TransferActivityOut &a, const TransferActivityOut &b) {
                     return creditedAt(a) > creditedAt(b);
                   });
  return groups;
}

bool transfersExpanded(const TransferGroups &groups, std::optional<bool> choice) {
  // A stored false is a choice too: it keeps the section closed even with proofs to check.
  return choice.value_or(!groups.toVerify.isEmpty());
}

QList<TransferPill> transferPills(const TransferGroups &groups) {
  QList<TransferPill> pills;
  // Payments still waiting are named only when no proof needs checking: 2 to check, 4 waiting and
  // 5 credited give "2 por verificar" and "5".
  if (!groups.toVerify.isEmpty())
    pills << TransferPill{
        theme::status::attention,
        QString::number(groups.toVerify.size()) + QStringLiteral(" por verificar"), QString()};
  else if (!groups.waiting.isEmpty())
    pills << TransferPill{theme::status::idle,
                          QString::number(groups.waiting.size()) + QStringLiteral(" en espera"),
                          QString()};
  if (!groups.credited.isEmpty())
    pills << TransferPill{theme::status::inPlay, QString::number(groups.credited.size()),
                          QStringLiteral("check")};
  return pills;
}

QList<TransferLine> transferLines(const TransferGroups &groups, const QDateTime &now) {
  QList<TransferLine> lines;
  for (const TransferActivityOut &transfer : groups.toVerify)
    lines << lineOf(transfer, now);
  // 3 waiting payments give three lines; 4 give the single line "4 esperando comprobante".
  if (groups.waiting.size() <= waitingRowsLimit) {
    for (const TransferActivityOut &transfer : groups.waiting)
      lines << lineOf(transfer, now);
  } else {
    TransferLine summary;
    // The key is fixed, so this stays the same line while its count changes.
    summary.key = QStringLiteral("awaitingProofSummary");
    summary.iconName = QStringLiteral("schedule");
    summary.color = theme::status::idle;
    summary.title =
        QString::number(groups.waiting.size()) + QStringLiteral(" esperando comprobante");
    lines << summary;
  }
  for (const TransferActivityOut &transfer : groups.credited)
    lines << lineOf(transfer, now);
  return lines;
}

QString transferWhen(const QDateTime &time, const QDateTime &now) {
  const QDateTime local = time.toLocalTime();
  // Both moments are turned to local time first, since near midnight the UTC date can differ from
  // the local one.
  const bool sameDay = local.date() == now.toLocalTime().date();
  return local.toString(sameDay ? QStringLiteral("HH:mm") : QStringLiteral("dd/MM HH:mm"));
}

} // namespace today

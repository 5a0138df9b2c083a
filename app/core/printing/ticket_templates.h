#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The three tickets of the front desk, each the finished ESC/POS stream of one ticket. They do
// no I/O and keep no state: the moment printed and the web address are inputs, so that the
// same inputs always give the same bytes.

// What the templates take from the club's printer settings.
struct TicketPaper {
  int paperWidthMm = 58;
  // Payment tickets open the cash drawer.
  bool kickDrawer = false;

  // Characters per line: 32 below 80 mm, 48 from 80 mm.
  int lineWidth() const { return paperWidthMm < 80 ? 32 : 48; }
};

struct TicketTabItem {
  QString name;
  int qty = 1;
  qint64 lineTotalCents = 0;
};

// The tab as the payment ticket lists it, in the tab's order.
struct TicketTab {
  QString displayName;
  QString currency = QStringLiteral("ARS");
  qint64 totalCents = 0;
  QList<TicketTabItem> items;
};

struct CobroTicketData {
  QDateTime paidAt;
  QString clubName;
  // The payment method's wire value ("cash", "transfer", "mercadopago", ...).
  QString method;
  // This payment, and what the tab still owes after it (0 when it is settled).
  qint64 amountCents = 0;
  qint64 balanceLeftCents = 0;
  TicketTab tab;
  QString webAddress;
};

// The address printed at the foot of payment tickets.
QString ticketWebAddress();

// "Efectivo", "Transferencia", "Mercado Pago"; any other method as it is.
QString methodLabel(const QString &method);

QByteArray buildTestTicket(const TicketPaper &paper, const QString &clubName, const QDateTime &now);
// "comanda": one charged line for the kitchen or the bar. A blank note prints nothing.
QByteArray buildComandaTicket(const TicketPaper &paper, const QString &tabLabel,
                              const QDateTime &chargedAt, const QString &itemName, int quantity,
                              const std::optional<QString> &note);
// "cobro": the tab's lines, its total and how this payment left it.
QByteArray buildCobroTicket(const TicketPaper &paper, const CobroTicketData &data);

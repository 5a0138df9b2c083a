/*
 * Turns the data of a test print, one charged line or a payment into a printer's byte stream. Each
 * of the three builders makes its own EscPosBuilder for the paper's line width, calls init()
 * first, adds the text from top to bottom, then feeds and cuts before it takes the bytes. The
 * builder is the one thing that carries state, so a helper such as paymentLines() prints wherever
 * in the ticket it is called.
 */
#include "core/printing/ticket_templates.h"

#include "core/format/money_format.h"
#include "core/printing/escpos_builder.h"

namespace {

// The hour printed depends on the time zone of the computer that prints, whatever zone the moment
// came in. An invalid moment gives an empty string.
QString dateAndTime(const QDateTime &moment) {
  return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The payment lines: on account with what is still owed, the payment that closes a tab paid in
// part before, or the whole tab paid at once.
void paymentLines(EscPosBuilder &b, const CobroTicketData &data) {
  const QString currency = data.tab.currency;
  const QString label = methodLabel(data.method);
  // The order of the tests matters. On a tab of 10000, paying 4000 with 6000 left is on account;
  // the later 6000 leaves 0 but is below 10000, so it settles the tab; 10000 at once falls to the
  // last case.
  if (data.balanceLeftCents > 0) {
    b.row(QStringLiteral("Pago a cuenta (") + label + u')',
          formatMoneyCents(data.amountCents, currency));
    b.row(QStringLiteral("SALDAN"), formatMoneyCents(data.balanceLeftCents, currency),
          {.bold = true});
  } else if (data.amountCents < data.tab.totalCents) {
    b.row(QStringLiteral("Este pago (") + label + u')',
          formatMoneyCents(data.amountCents, currency));
    b.line(QStringLiteral("Cuenta saldada"), {.bold = true});
  } else {
    b.line(QStringLiteral("Pagado con ") + label, {.bold = true});
  }
}

} // namespace

QString ticketWebAddress() {
  return QStringLiteral("www.korvelclub.com.ar");
}

// The comparison is exact, capitals included: "Cash" is not recognised and comes back as "Cash".
QString methodLabel(const QString &method) {
  if (method == QLatin1StringView("cash")) {
    return QStringLiteral("Efectivo");
  }
  if (method == QLatin1StringView("transfer")) {
    return QStringLiteral("Transferencia");
  }
  if (method == QLatin1StringView("mercadopago")) {
    return QStringLiteral("Mercado Pago");
  }
  return method;
}

QByteArray buildTestTicket(const TicketPaper &paper, const QString &clubName,
                           const QDateTime &now) {
  EscPosBuilder b(paper.lineWidth());
  b.init();
  b.line(QStringLiteral("PRUEBA DE IMPRESION"), {.bold = true, .center = true, .doubleSize = true});
  b.line(clubName, {.center = true});
  b.line(dateAndTime(now), {.center = true});
  b.divider();
  b.line(QStringLiteral("Acentos: áéíóú ñÑ ¡¿ °"));
  b.row(QStringLiteral("Papel"), QString::number(paper.paperWidthMm) + QStringLiteral(" mm"));
  b.row(QStringLiteral("Ancho"), QString::number(b.lineWidth()) + QStringLiteral(" caracteres"));
  // A made-up item of 150000 cents (1500 in whole units) shows how a name and an amount share one
  // row at this width.
  b.row(QStringLiteral("1x Ejemplo de consumo"), formatMoneyCents(150000));
  b.divider();
  b.line(QStringLiteral("Si esto se lee bien, listo."), {.bold = true, .center = true});
  b.feed(2);
  b.cut();
  return b.bytes();
}

QByteArray buildComandaTicket(const TicketPaper &paper, const QString &tabLabel,
                              const QDateTime &chargedAt, const QString &itemName, int quantity,
                              const std::optional<QString> &note) {
  EscPosBuilder b(paper.lineWidth());
  b.init();
  b.line(QStringLiteral("COMANDA"), {.bold = true, .center = true, .doubleSize = true});
  b.line(chargedAt.toLocalTime().toString(QStringLiteral("HH:mm")), {.center = true});
  b.divider();
  // With 3 the line reads "3 x " and the name; 1, or anything lower, prints the bare name.
  b.line(quantity > 1 ? QString::number(quantity) + QStringLiteral(" x ") + itemName : itemName,
         {.bold = true, .tall = true});
  b.divider();
  b.line(QStringLiteral("Cuenta: ") + tabLabel, {.bold = true});
  const QString trimmedNote = note ? note->trimmed() : QString();
  if (!trimmedNote.isEmpty()) {
    b.line(trimmedNote, {.bold = true, .tall = true});
  }
  b.feed(2);
  b.cut();
  return b.bytes();
}

QByteArray buildCobroTicket(const TicketPaper &paper, const CobroTicketData &data) {
  EscPosBuilder b(paper.lineWidth());
  b.init();
  b.line(data.clubName, {.bold = true, .center = true, .doubleSize = b.lineWidth() == 48});
  b.line(QStringLiteral("Consumos de ") + data.tab.displayName, {.center = true});
  b.line(dateAndTime(data.paidAt), {.center = true});
  b.divider();
  for (const TicketTabItem &item : data.tab.items) {
    // The quantity is only text here: the amount beside it is already the total of the line and
    // must not be multiplied again.
    const QString name =
        item.qty >= 2 ? QString::number(item.qty) + QStringLiteral("x ") + item.name : item.name;
    b.row(name, formatMoneyCents(item.lineTotalCents, data.tab.currency));
  }
  b.divider();
  // The total is the tab's own figure, not a sum of the rows above, so the caller has to hand over
  // items and total that agree.
  b.row(QStringLiteral("TOTAL"), formatMoneyCents(data.tab.totalCents, data.tab.currency),
        {.bold = true});
  paymentLines(b, data);
  b.feed(1);
  b.line(QStringLiteral("Comprobante no fiscal"), {.center = true});
  b.line(data.webAddress, {.center = true});
  b.feed(2);
  if (paper.kickDrawer) {
    b.kickDrawer();
  }
  b.cut();
  return b.bytes();
}

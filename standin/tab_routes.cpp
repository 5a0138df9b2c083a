/*
 * Keeps a club's running tabs: charging lines, taking part payments, settling, voiding and
 * reopening. A handler reads a copy of the tab, checks its status, edits the copy and passes it to
 * save, which recomputes the totals and replaces the stored record. Money received is also written
 * as separate payment records, and product charges reduce the product's stock. Checks that fail
 * throw HttpError, which ends the handler before save, so the stored tab keeps its lines and
 * status.
 */
#include "tab_routes.h"

#include "body_reader.h"
#include "club_records.h"
#include "fiscal_routes.h"
#include "resource_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The names in braces, here and in the suffixes added at registration, must match those the
// handlers pass to context.param.
const QString tabsPattern = QStringLiteral("/clubs/{clubId}/tabs");

QString tabsOf(const QString &clubId) {
  return clubPath(clubId, QStringLiteral("tabs"));
}

QString clubIdOf(const RouteContext &context) {
  return context.param(QStringLiteral("clubId"));
}

// Returns a copy, so changes to it reach the store through save and not before. An unknown id ends
// the request with 404.
QJsonObject requireTab(const StandinState &state, const QString &clubId, const QString &tabId) {
  const std::optional<QJsonObject> tab = state.store.get(tabsOf(clubId), tabId);
  if (!tab) {
    throw HttpError(404, QStringLiteral("No existe esa cuenta"));
  }
  return *tab;
}

QString statusOf(const QJsonObject &tab) {
  return tab.value(QStringLiteral("status")).toString();
}

// Guards every handler that changes lines or takes money. Whatever is not exactly "open" is
// refused, including a settled or voided tab and one without a status.
void requireOpen(const QJsonObject &tab) {
  if (statusOf(tab) != u"open") {
    throw HttpError(409, QStringLiteral("La cuenta ya no está abierta"));
  }
}

// $ 999.999.999,99: a unit price at it times the largest quantity still fits in 64 bits.
constexpr qint64 tabCeilingCents = 99'999'999'999;

// What is left to collect: a total of 15000 with 5000 paid gives 10000. It reads the stored total,
// not the lines, so after editing the items it is out of date until withTotals has run.
qint64 balanceOf(const QJsonObject &tab) {
  return tab.value(QStringLiteral("total_cents")).toInteger() -
         tab.value(QStringLiteral("paid_cents")).toInteger();
}

// Totals always follow the lines: the desk never sends them.
QJsonObject withTotals(QJsonObject tab) {
  qint64 total = 0;
  const QJsonArray items = tab.value(QStringLiteral("items")).toArray();
  for (const QJsonValue item : items) {
    // A line without an amount counts as 0, since toInteger falls back to that.
    total += item.toObject().value(QStringLiteral("line_total_cents")).toInteger();
  }
  tab.insert(QStringLiteral("total_cents"), total);
  tab.insert(QStringLiteral("item_count"), items.size());
  return tab;
}

// The one way an edited tab gets back into the store. Callers answer with the returned object, not
// their own copy, because it alone has the recomputed total_cents and item_count.
QJsonObject save(StandinState &state, const QString &clubId, const QJsonObject &tab) {
  const QJsonObject stored = withTotals(tab);
  state.store.replace(tabsOf(clubId), stored.value(QStringLiteral("id")).toString(), stored);
  return stored;
}

// Works on its own copy of the tab, so the stored lines remain. item_count stays in the summary
// and still tells how many there are.
QJsonObject summaryOf(QJsonObject tab) {
  tab.remove(QStringLiteral("items"));
  return tab;
}

// Money the club received, for the day's cash and the analytics.
void recordPayment(StandinState &state, const QString &clubId, const QJsonObject &tab,
                   qint64 amount, const QString &method) {
  // Adds a record and leaves the tab as it is: the caller has to raise paid_cents itself, or the
  // same money would still show as owed.
  state.store.insert(
      clubPath(clubId, QStringLiteral("payments")),
      QJsonObject{{QStringLiteral("club_id"), clubId},
                  {QStringLiteral("user_id"), tab.value(QStringLiteral("user_id"))},
                  {QStringLiteral("amount_cents"), amount},
                  {QStringLiteral("currency"), tab.value(QStringLiteral("currency"))},
                  {QStringLiteral("status"), QStringLiteral("paid")},
                  {QStringLiteral("payment_method"), method},
                  {QStringLiteral("purpose"), QStringLiteral("store_tab")},
                  {QStringLiteral("paid_at"), nowIso()},
                  {QStringLiteral("tab_id"), tab.value(QStringLiteral("id"))}},
      clubId + QStringLiteral("-payment"));
}

// Whom a charge without a tab is for: an open tab of that target, or a new one.
QJsonObject tabForTarget(StandinState &state, const QString &clubId, const BodyReader &body) {
  const QJsonValue userId = body.textOrNull(QStringLiteral("user_id"));
  const QJsonValue bookingId = body.textOrNull(QStringLiteral("booking_id"));
  const QJsonValue tournamentId = body.textOrNull(QStringLiteral("tournament_id"));
  const QJsonValue customer = body.textOrNull(QStringLiteral("customer_name"));
  if (userId.isNull() && bookingId.isNull() && tournamentId.isNull() && customer.isNull()) {
    throw HttpError(422, QStringLiteral("Indicá a quién se le carga el consumo"));
  }
  // The first open tab that matches any one of the given targets is used, so a charge naming both
  // a player and a booking may land on a tab that shares just one of them. Closed tabs are passed
  // over, which gives a returning customer a new one.
  for (const QJsonObject &tab : state.store.list(tabsOf(clubId))) {
    if (statusOf(tab) != u"open") {
      continue;
    }
    // Null must not match: a tab without a booking stores null there, and comparing null with null
    // would join unrelated customers.
    const auto same = [&tab](const char *key, const QJsonValue &value) {
      return !value.isNull() && tab.value(QLatin1StringView(key)) == value;
    };
    // The name counts only when no user id was given, and letter case is ignored, so "ANA" finds
    // the tab of "Ana". With a user id, a namesake's tab is not taken by name.
    if (same("user_id", userId) || same("booking_id", bookingId) ||
        same("tournament_id", tournamentId) ||
        (!customer.isNull() && userId.isNull() &&
         tab.value(QStringLiteral("customer_name"))
                 .toString()
                 .compare(customer.toString().trimmed(), Qt::CaseInsensitive) == 0)) {
      return tab;
    }
  }
  // The displayed name is the first one found: the typed customer name, the player's display name,
  // "Torneo" for a tournament, and at last "Cliente". A user id with no player record leaves the
  // name empty and moves on to the next choice.
  QString name = customer.toString().trimmed();
  if (name.isEmpty() && !userId.isNull()) {
    const std::optional<QJsonObject> player =
        state.store.get(clubPath(clubId, QStringLiteral("players")), userId.toString());
    name = player ? player->value(QStringLiteral("display_name")).toString() : QString();
  }
  if (name.isEmpty() && !tournamentId.isNull()) {
    name = QStringLiteral("Torneo");
  }
  // The stored object is returned, not the literal, because charge builds the line's id from the
  // tab's id.
  return state.store.insert(tabsOf(clubId),
                            QJsonObject{{QStringLiteral("club_id"), clubId},
                                        {QStringLiteral("user_id"), userId},
                                        {QStringLiteral("display_name"),
                                         name.isEmpty() ? QStringLiteral("Cliente") : name},
                                        {QStringLiteral("status"), QStringLiteral("open")},
                                        {QStringLiteral("currency"), QStringLiteral("ARS")},
                                        {QStringLiteral("total_cents"), 0},
                                        {QStringLiteral("paid_cents"), 0},
                                        {QStringLiteral("item_count"), 0},
                                        {QStringLiteral("opened_at"), nowIso()},
                                        {QStringLiteral("settled_at"), QJsonValue::Null},
                                        {QStringLiteral("payment_method"), QJsonValue::Null},
                                        {QStringLiteral("booking_id"), bookingId},
                                        {QStringLiteral("tournament_id"), tournamentId},
                                        {QStringLiteral("customer_name"), customer},
                                        {QStringLiteral("customer_phone"), QJsonValue::Null},
                                        {QStringLiteral("items"), QJsonArray{}}},
                            clubId + QStringLiteral("-tab"));
}

// Adds one line to a tab, for a product or for a free-text item. The quantity, product, stock and
// price are checked before a tab is looked up or opened; the line and the stock change follow once
// the tab has passed its own checks.
StandinResponse charge(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const BodyReader body(context.body);
  const QString name = body.requiredFilledText(QStringLiteral("name"));
  const qint64 qty = body.requiredInteger(QStringLiteral("qty"));
  // The upper limit also keeps the arithmetic below in range: the highest allowed price times 999
  // is about 10^14, far under the 64-bit limit of about 9.2 * 10^18.
  if (qty < 1 || qty > 999) {
    throw HttpError(422, QStringLiteral("La cantidad va de 1 a 999"));
  }
  const std::optional<QString> productId = body.optionalText(QStringLiteral("product_id"));
  std::optional<qint64> unitPrice = body.optionalInteger(QStringLiteral("unit_price_cents"));
  const QString products = clubPath(clubId, QStringLiteral("store-products"));
  std::optional<QJsonObject> product;
  if (productId) {
    product = state.store.get(products, *productId);
    if (!product) {
      throw HttpError(404, QStringLiteral("No existe ese producto"));
    }
    const QJsonValue stock = product->value(QStringLiteral("stock_qty"));
    // Stock is checked just for products that hold a number there. Without one the product is not
    // counted and any quantity passes. With 2 in stock, a charge of 3 is refused with 409.
    if (stock.isDouble() && stock.toInteger() < qty) {
      throw HttpError(409, QStringLiteral("No hay stock suficiente de ") + name);
    }
    // A price sent by the desk wins over the product's own price, which fills in when none was
    // sent.
    unitPrice = unitPrice.value_or(product->value(QStringLiteral("price_cents")).toInteger());
  }
  // Reached without a price when the item is no product and the desk sent none. Zero is accepted,
  // so an item can be given for free.
  if (!unitPrice || *unitPrice < 0) {
    throw HttpError(422, QStringLiteral("Falta el precio del consumo"));
  }
  // A price past the ceiling is a typing slip, and would wrap the tab's totals.
  if (*unitPrice > tabCeilingCents) {
    throw HttpError(422, QStringLiteral("El precio supera el máximo de una cuenta"));
  }
  const std::optional<QString> tabId = body.optionalText(QStringLiteral("tab_id"));
  // A given tab_id decides alone, and the target fields in the body are then not read. That tab
  // may be closed, which is why requireOpen follows; one from tabForTarget is open already.
  QJsonObject tab = tabId ? requireTab(state, clubId, *tabId) : tabForTarget(state, clubId, body);
  requireOpen(tab);
  // The multiplication cannot overflow, because price and quantity were limited above. Example: a
  // total of 99,999,999,000 plus 2 units at 500 makes 100,000,000,000, one cent over the ceiling,
  // and is refused.
  if (tab.value(QStringLiteral("total_cents")).toInteger() + *unitPrice * qty > tabCeilingCents) {
    throw HttpError(422, QStringLiteral("La cuenta superaría el máximo de una cuenta"));
  }
  QJsonArray items = tab.value(QStringLiteral("items")).toArray();
  const int line = items.size() + 1;
  // The line keeps its own copy of name and price, so a later change to the product does not alter
  // what was already charged.
  items.append(QJsonObject{
      {QStringLiteral("id"), tab.value(QStringLiteral("id")).toString() + QStringLiteral("-item-") +
                                 QString::number(line)},
      {QStringLiteral("kind"), productId ? QStringLiteral("product") : QStringLiteral("manual")},
      {QStringLiteral("product_id"), productId ? QJsonValue(*productId) : QJsonValue()},
      {QStringLiteral("name"), name},
      {QStringLiteral("qty"), qty},
      {QStringLiteral("unit_price_cents"), *unitPrice},
      {QStringLiteral("line_total_cents"), *unitPrice * qty},
      {QStringLiteral("created_at"), nowIso()}});
  tab.insert(QStringLiteral("items"), items);
  // Comes after the last check, so a refused charge takes no stock. It subtracts from the amount
  // read at the start: 10 in stock and a quantity of 3 store 7.
  if (product && product->value(QStringLiteral("stock_qty")).isDouble()) {
    state.store.merge(products, *productId,
                      {{QStringLiteral("stock_qty"),
                        product->value(QStringLiteral("stock_qty")).toInteger() - qty}});
  }
  return StandinResponse::json(200, save(state, clubId, tab));
}

// Takes one line off an open tab; save then lowers the total and the count. An id that is not on
// the tab, for example one removed a moment ago from another screen, gives 404.
StandinResponse removeItem(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  QJsonObject tab = requireTab(state, clubId, context.param(QStringLiteral("tabId")));
  requireOpen(tab);
  QJsonArray items = tab.value(QStringLiteral("items")).toArray();
  const QString itemId = context.param(QStringLiteral("itemId"));
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items.at(i).toObject().value(QStringLiteral("id")).toString() == itemId) {
      // Removing shifts the later lines down, so the loop must not go on with the same index;
      // returning straight after avoids that.
      items.removeAt(i);
      tab.insert(QStringLiteral("items"), items);
      return StandinResponse::json(200, save(state, clubId, tab));
    }
  }
  throw HttpError(404, QStringLiteral("Esa línea ya no está en la cuenta"));
}

// Marks a copy as fully paid by setting paid_cents to total_cents, which brings the balance to 0.
// Callers must therefore record the payment before calling it, while the amount owed can still be
// read. The caller also saves the result.
QJsonObject settled(QJsonObject tab, const QString &method) {
  tab.insert(QStringLiteral("status"), QStringLiteral("settled"));
  tab.insert(QStringLiteral("paid_cents"), tab.value(QStringLiteral("total_cents")));
  tab.insert(QStringLiteral("settled_at"), nowIso());
  tab.insert(QStringLiteral("payment_method"), method);
  return tab;
}

// Takes part of what is owed on an open tab. When the payment covers the rest, the tab is settled
// in the same request, and the method of this last payment becomes the tab's own.
StandinResponse partialPayment(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const BodyReader body(context.body);
  QJsonObject tab = requireTab(state, clubId, context.param(QStringLiteral("tabId")));
  requireOpen(tab);
  const qint64 amount = body.requiredInteger(QStringLiteral("amount_cents"));
  const QString method = body.requiredFilledText(QStringLiteral("payment_method"));
  // Accepts from 1 cent up to the open balance, so paid_cents cannot pass total_cents here. With
  // 10000 owed, 10000 is accepted and 10001 is refused.
  if (amount <= 0 || amount > balanceOf(tab)) {
    throw HttpError(422, QStringLiteral("El pago supera lo que falta cobrar"));
  }
  recordPayment(state, clubId, tab, amount, method);
  tab.insert(QStringLiteral("paid_cents"),
             tab.value(QStringLiteral("paid_cents")).toInteger() + amount);
  // The balance is read again from the updated copy: 15000 in total with 5000 paid before and
  // 10000 now gives 0 and closes the tab.
  if (balanceOf(tab) == 0) {
    tab = settled(tab, method);
  }
  return StandinResponse::json(200, save(state, clubId, tab));
}

// Collects the rest of an open tab and closes it. Despite its name, expected_total_cents is
// compared with the balance: for a total of 15000 with 5000 already paid, the desk has to send
// 10000. Any other figure gives 409 and changes nothing.
StandinResponse settle(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  const BodyReader body(context.body);
  QJsonObject tab = requireTab(state, clubId, context.param(QStringLiteral("tabId")));
  requireOpen(tab);
  const QString method = body.requiredFilledText(QStringLiteral("payment_method"));
  // The desk settles what it showed; a line added meanwhile must be seen first.
  if (body.requiredInteger(QStringLiteral("expected_total_cents")) != balanceOf(tab)) {
    throw HttpError(
        409, QStringLiteral("La cuenta cambió mientras la cobrabas. Revisala y cobrá de nuevo."));
  }
  // A tab with nothing owed, such as an empty one or one reopened after full payment, is settled
  // without a payment record of zero.
  if (balanceOf(tab) > 0) {
    recordPayment(state, clubId, tab, balanceOf(tab), method);
  }
  tab = settled(tab, method);
  // invoiceTab is given the tab in its settled form and may return no document. The id is set
  // before save so that status and invoice link are stored together; the receipt route looks the
  // document up by it.
  if (const std::optional<QJsonObject> document = invoiceTab(state, clubId, tab)) {
    tab.insert(QStringLiteral("fiscal_document_id"), document->value(QStringLiteral("id")));
  }
  return StandinResponse::json(200, save(state, clubId, tab));
}

// Cancels a tab by status alone; its lines stay in the record. A settled tab has to go through
// reopen first, and voiding a voided one again leaves it voided.
StandinResponse voidTab(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  QJsonObject tab = requireTab(state, clubId, context.param(QStringLiteral("tabId")));
  if (statusOf(tab) == u"settled") {
    throw HttpError(409, QStringLiteral("Una cuenta cobrada no se puede anular; reabrila primero"));
  }
  tab.insert(QStringLiteral("status"), QStringLiteral("voided"));
  return StandinResponse::json(200, save(state, clubId, tab));
}

// Puts a settled or voided tab back to open. paid_cents is kept, so money already taken still
// counts: a tab settled at 15000 reopens with a balance of 0, and a new line of 2000 leaves just
// 2000 to collect.
StandinResponse reopen(StandinState &state, RouteContext &context) {
  const QString clubId = clubIdOf(context);
  QJsonObject tab = requireTab(state, clubId, context.param(QStringLiteral("tabId")));
  if (statusOf(tab) == u"open") {
    throw HttpError(409, QStringLiteral("La cuenta ya está abierta"));
  }
  tab.insert(QStringLiteral("status"), QStringLiteral("open"));
  tab.insert(QStringLiteral("settled_at"), QJsonValue::Null);
  return StandinResponse::json(200, save(state, clubId, tab));
}

// Lists the club's tabs without their lines, narrowed by two optional filters that both have to
// match when given.
StandinResponse listTabs(StandinState &state, RouteContext &context) {
  const QString status = context.request.queryValue(QStringLiteral("status"));
  const QString since = context.request.queryValue(QStringLiteral("settled_since"));
  // A missing or unreadable date gives an invalid QDateTime, which switches this filter off rather
  // than failing the request.
  const QDateTime from = QDateTime::fromString(since, Qt::ISODateWithMs);
  QJsonArray answer;
  for (const QJsonObject &tab : state.store.list(tabsOf(clubIdOf(context)))) {
    if (!status.isEmpty() && statusOf(tab) != status) {
      continue;
    }
    // A tab not yet settled has null here, which parses to an invalid time. Qt orders that before
    // any valid one, so open tabs drop out when settled_since is given. A tab settled exactly at
    // that moment is kept.
    if (from.isValid() && QDateTime::fromString(tab.value(QStringLiteral("settled_at")).toString(),
                                                Qt::ISODateWithMs) < from) {
      continue;
    }
    answer.append(summaryOf(tab));
  }
  return StandinResponse::json(200, answer);
}

} // namespace

void addTabRoutes(ServiceRouteTable &routes, StandinState &state) {
  // Wraps a plain function into the callable the route table expects, so the handlers can stay
  // free functions. The wrapper copies the function pointer but refers to the state, which must
  // outlive the table.
  const auto handle = [&state](StandinResponse (*handler)(StandinState &, RouteContext &)) {
    return [&state, handler](RouteContext &context) { return handler(state, context); };
  };
  routes.add(QStringLiteral("GET"), tabsPattern, RouteAccess::ClubRead, handle(listTabs));
  routes.add(QStringLiteral("POST"), tabsPattern + QStringLiteral("/charge"),
             RouteAccess::ClubWrite, handle(charge));
  // Answers with the whole tab, lines included, where the list gives summaries.
  routes.add(QStringLiteral("GET"), tabsPattern + QStringLiteral("/{tabId}"), RouteAccess::ClubRead,
             [&state](RouteContext &context) {
               return StandinResponse::json(
                   200,
                   requireTab(state, clubIdOf(context), context.param(QStringLiteral("tabId"))));
             });
  routes.add(QStringLiteral("DELETE"), tabsPattern + QStringLiteral("/{tabId}/items/{itemId}"),
             RouteAccess::ClubWrite, handle(removeItem));
  routes.add(QStringLiteral("POST"), tabsPattern + QStringLiteral("/{tabId}/partial-payment"),
             RouteAccess::ClubWrite, handle(partialPayment));
  routes.add(QStringLiteral("POST"), tabsPattern + QStringLiteral("/{tabId}/settle"),
             RouteAccess::ClubWrite, handle(settle));
  routes.add(QStringLiteral("POST"), tabsPattern + QStringLiteral("/{tabId}/void"),
             RouteAccess::ClubWrite, handle(voidTab));
  routes.add(QStringLiteral("POST"), tabsPattern + QStringLiteral("/{tabId}/reopen"),
             RouteAccess::ClubWrite, handle(reopen));
  routes.add(
      QStringLiteral("GET"), tabsPattern + QStringLiteral("/{tabId}/receipt"),
      RouteAccess::ClubRead, [&state](RouteContext &context) {
        const QString clubId = clubIdOf(context);
        // Read first so that an unknown tab gives 404, while a known tab without an invoice gets
        // the empty answer below.
        const QJsonObject tab = requireTab(state, clubId, context.param(QStringLiteral("tabId")));
        const std::optional<QJsonObject> document = fiscalDocument(
            state, clubId, tab.value(QStringLiteral("fiscal_document_id")).toString());
        // No invoice yet: an empty answer, as the service gives.
        return document ? StandinResponse::json(200, *document) : StandinResponse::noContent();
      });
}

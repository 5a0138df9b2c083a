/*
 * Turns one snapshot of the club's data into the list of warning cards. Each check depends only on
 * what it is given and adds no card when its condition does not hold, so empty inputs give an
 * empty list. The current time also comes with the inputs, and both the silences and the overdue
 * tabs are measured against it. The order of the checks in alertCards is the order of the cards.
 */
#include "screens/today/alert_cards.h"

#include "core/format/money_format.h"
#include "core/theme/status_colors.h"
#include "models/stock_state.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/settings/settings_routes.h"
#include "screens/shop/shop_routes.h"
#include "screens/today/today_money.h"

#include <QStringList>

#include <cmath>

namespace today {

namespace {

// How many names a card lists before it counts the rest.
constexpr qsizetype namesShown = 3;

// Five names A to E give "A, B, C y 2 más"; three or fewer are listed with no tail.
QString namesWithRest(const QStringList &names) {
  QString text = names.mid(0, namesShown).join(QStringLiteral(", "));
  if (names.size() > namesShown)
    text +=
        QStringLiteral(" y ") + QString::number(names.size() - namesShown) + QStringLiteral(" más");
  return text;
}

// A policy not yet loaded raises no warning; an amount of zero or below counts as missing.
bool depositWithoutAmount(const std::optional<ClubPolicyOut> &policy) {
  return policy && policy->paymentMode == QStringLiteral("cash_with_deposit") &&
         policy->depositType == QStringLiteral("fixed") && policy->bookingDepositCents < 1;
}

bool monotributoDue(const FiscalBillingStatus &status, const MonotributoSnooze *silence,
                    const QDateTime &now) {
  if (!silence)
    return true;
  // The limit is inclusive: at exactly 604800 seconds the warning is due again.
  if (silence->at.secsTo(now) >= monotributoSilenceSecs)
    return true;
  // A silence set below the cap ends early once the emitter goes over it. One set when already
  // over holds for the full seven days.
  return !silence->over && isOverCap(status);
}

AlertCardValue monotributoCard(const FiscalBillingStatus &status) {
  const bool over = isOverCap(status);
  AlertCardValue card;
  // The emitter is part of the key, so two emitters near their caps get distinct cards.
  card.key = QStringLiteral("monotributo_") + emitterKey(status);
  card.iconName = QStringLiteral("account_balance_wallet");
  card.color = over ? theme::status::alert : theme::status::attention;
  card.title = QStringLiteral("Monotributo: ") + status.label +
               (over ? QStringLiteral(" superó el tope")
                     : QStringLiteral(" al ") +
                           QString::number(wholePercent(status.percentOfCap.value_or(0.0))) +
                           QStringLiteral("% del tope"));
  card.body = formatMoneyCents(status.total12mCents) + QStringLiteral(" de ") +
              formatMoneyCents(status.capCents.value_or(0)) +
              QStringLiteral(" en los últimos 12 meses");
  card.actionLabel = QStringLiteral("Facturación");
  card.actionRoute = routes::fiscalConfig();
  card.silenceKey = emitterKey(status);
  card.over = over;
  return card;
}

std::optional<AlertCardValue> overdueTabsCard(const QList<TabSummaryOut> &tabs,
                                              const QDateTime &now) {
  // Days are cut at local midnight, not by 24 hours: at 00:10 a tab opened at 23:50 is already
  // overdue, while one opened at 00:00 is not.
  const QDateTime midnight(now.toLocalTime().date(), QTime(0, 0));
  QList<TabSummaryOut> overdue;
  QStringList names;
  for (const TabSummaryOut &tab : tabs) {
    if (tab.openedAt.toLocalTime() < midnight) {
      overdue << tab;
      names << tab.displayName;
    }
  }
  if (overdue.isEmpty())
    return std::nullopt;
  AlertCardValue card;
  card.key = QStringLiteral("overdueTabs");
  card.iconName = QStringLiteral("receipt_long");
  card.color = theme::status::attention;
  card.title = QString::number(overdue.size()) +
               (overdue.size() == 1 ? QStringLiteral(" cuenta") : QStringLiteral(" cuentas")) +
               QStringLiteral(" sin cobrar de días anteriores");
  card.body = namesWithRest(names) + QStringLiteral(" — total ") + tabsTotal(overdue);
  return card;
}

std::optional<AlertCardValue> stockCard(const QList<ProductOut> &products) {
  QStringList names;
  qsizetype out = 0;
  for (const ProductOut &product : products) {
    if (!product.active)
      continue;
    const StockState state = stockStateOf(product);
    if (state != StockState::out && state != StockState::low)
      continue;
    names << product.name;
    // The comparison adds 1 or 0, and the low products are the remainder. With five names and two
    // out, the title reads "Stock: 2 sin stock · 3 por agotarse".
    out += state == StockState::out;
  }
  if (names.isEmpty())
    return std::nullopt;
  QStringList parts;
  if (out > 0)
    parts << QString::number(out) + QStringLiteral(" sin stock");
  if (names.size() - out > 0)
    parts << QString::number(names.size() - out) + QStringLiteral(" por agotarse");
  AlertCardValue card;
  card.key = QStringLiteral("stock");
  card.iconName = QStringLiteral("inventory");
  card.color = out > 0 ? theme::status::alert : theme::status::attention;
  card.title = QStringLiteral("Stock: ") + parts.join(QStringLiteral(" · "));
  card.body = namesWithRest(names);
  card.actionLabel = QStringLiteral("Tienda");
  card.actionRoute = routes::shop();
  return card;
}

} // namespace

QString emitterKey(const FiscalBillingStatus &status) {
  return status.emitterId.value_or(QStringLiteral("main"));
}

// The value is a fraction, so 1.0 is the whole cap and already counts as over; a missing one
// counts as 0.
bool isOverCap(const FiscalBillingStatus &status) {
  return status.percentOfCap.value_or(0.0) >= 1.0;
}

qint64 wholePercent(double fraction) {
  // A fraction such as 0.29 is a hair under it in binary (28.999… per cent): settle the
  // product to a millionth of a per cent before cutting it to its whole part.
  const double percent = std::round(fraction * 100.0 * 1e6) / 1e6;
  // Cutting instead of rounding keeps 0.999 at 99, so the card does not read 100 while the cap is
  // still unreached.
  return qint64(std::floor(percent));
}

QList<FiscalBillingStatus> nearCapEmitters(const QList<FiscalBillingStatus> &billing) {
  QList<FiscalBillingStatus> near;
  for (const FiscalBillingStatus &status : billing)
    if (status.nearCap)
      near << status;
  return near;
}

QList<AlertCardValue> alertCards(const AlertInputs &inputs) {
  QList<AlertCardValue> cards;
  if (depositWithoutAmount(inputs.policy)) {
    AlertCardValue card;
    card.key = QStringLiteral("deposit");
    card.iconName = QStringLiteral("price_change");
    card.color = theme::status::alert;
    card.title = QStringLiteral("Seña sin monto");
    card.body = QStringLiteral(
        "Elegiste cobrar seña al reservar pero el monto está en $0: nadie paga nada por "
        "adelantado. Cargalo en Configuración → Pagos y cobros.");
    card.actionLabel = QStringLiteral("Configurar");
    card.actionRoute = routes::settings();
    cards << card;
  }
  for (const FiscalBillingStatus &status : nearCapEmitters(inputs.billing)) {
    // A missing key means the silence is still unread and the card waits, so it cannot flash up
    // and vanish. A key with an empty value means no silence is stored, and the null pointer
    // passed below makes the warning due.
    const auto silence = inputs.silences.constFind(emitterKey(status));
    if (silence == inputs.silences.constEnd())
      continue;
    if (monotributoDue(status, silence->has_value() ? &**silence : nullptr, inputs.now))
      cards << monotributoCard(status);
  }
  if (auto card = overdueTabsCard(inputs.openTabs, inputs.now))
    cards << *card;
  if (auto card = stockCard(inputs.products))
    cards << *card;
  return cards;
}

} // namespace today

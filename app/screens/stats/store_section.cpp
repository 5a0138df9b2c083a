/*
 * Shows the shop's figures for a period as three tiles, a best-seller list and a restock list,
 * with a note in place of the first two when nothing was sold. The constructor builds the fixed
 * widgets once; update then only switches their visibility and writes new values. Both lists are
 * filled through a KeyedList whose rows are keyed by position. The best-seller closures read
 * currency_, so update has to store it before it hands over the items.
 */
#include "screens/stats/store_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/stats_colors.h"
#include "screens/stats/stats_money.h"
#include "screens/stats/stats_note_card.h"
#include "screens/stats/stats_section_frame.h"
#include "screens/stats/stats_sections_text.h"
#include "widgets/async_content.h"
#include "widgets/dashboard_panel.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/kpi_tile_v2.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

AsyncContentFaces storeFaces() {
  return statsSectionFaces(QStringLiteral("store"),
                           QStringLiteral("No se pudieron cargar las cifras de la tienda"));
}

QFrame *thinLine() {
  auto *line = new QFrame();
  line->setProperty("divider", QStringLiteral("horizontal"));
  return line;
}

QLabel *placeLabel(int position) {
  auto *label = new QLabel(QString::number(position));
  setTextStyle(label, theme::TextStyle::titleSmall);
  setMuted(label);
  return label;
}

// A panel of rows under its heading.
DashboardPanel *listPanel(const QString &iconName, const QString &title, QLabel **titleLabel,
                          QVBoxLayout **rows) {
  // The rows layout goes back to the caller empty; the constructor gives it to a KeyedList, which
  // fills it under the heading.
  auto *body = new QWidget();
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  auto *header = new PanelHeader(iconName, title);
  column->addWidget(header);
  *rows = new QVBoxLayout();
  (*rows)->setContentsMargins(0, 0, 0, 0);
  (*rows)->setSpacing(0);
  column->addLayout(*rows);
  // Only a caller that rewrites the heading later needs its label; the restock panel's title is
  // fixed, so it passes nullptr.
  if (titleLabel) {
    *titleLabel = header->titleLabel();
  }
  return new DashboardPanel(body);
}

} // namespace

// The divider is part of the row and sits above its content, so the lists need no separate line
// widgets. The layouts make the row the parent of lead, which the row then owns.
StoreRow::StoreRow(QWidget *lead, QWidget *parent)
    : QWidget(parent), divider_(thinLine()), lead_(lead), name_(new ElidedLabel()),
      figure_(new QLabel()) {
  setObjectName(QStringLiteral("storeRow"));
  name_->setTextFormat(Qt::PlainText);
  figure_->setTextFormat(Qt::PlainText);
  setMuted(figure_);
  auto *row = new QHBoxLayout();
  row->setContentsMargins(0, theme::spacing::sm, 0, theme::spacing::sm);
  row->setSpacing(theme::spacing::md);
  row->addWidget(lead_);
  row->addWidget(name_, 1);
  row->addWidget(figure_);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(divider_);
  column->addLayout(row);
}

// Leaves lead_ as it was built, so a row stands for one place in its list and cannot be moved to
// another. The first row hides its divider, as nothing stands above it.
void StoreRow::update(const QString &name, const QString &figure, bool first) {
  divider_->setVisible(!first);
  name_->setFullText(name);
  figure_->setText(figure);
}

StoreSection::StoreSection(std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent), tilesRow_(new QWidget()),
      noSales_(new StatsNoteCard(QStringLiteral("Sin ventas de la tienda en este período"))) {
  setObjectName(QStringLiteral("storeSection"));
  auto *tiles = new QHBoxLayout(tilesRow_);
  tiles->setContentsMargins(0, 0, 0, 0);
  tiles->setSpacing(theme::spacing::md);
  // In the order of tiles_, which update addresses by index. The value stays empty here; update
  // takes a copy of each tile's values and replaces only that field, so the icon, colour and label
  // set here last.
  const std::array<KpiTileValues, 3> looks{{
      {QStringLiteral("payments"), theme::color(theme::stats::shopRevenue), QString(),
       QStringLiteral("Ingresos"), std::nullopt},
      {QStringLiteral("receipt"), theme::color(theme::stats::shopOrders), QString(),
       QStringLiteral("Pedidos"), std::nullopt},
      {QStringLiteral("sell"), theme::color(theme::stats::shopAverage), QString(),
       QStringLiteral("Ticket prom."), std::nullopt},
  }};
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i] = new KpiTileV2(looks[i]);
    tiles->addWidget(tiles_[i], 1);
  }
  noSales_->setObjectName(QStringLiteral("noSalesCard"));

  QVBoxLayout *topLayout = nullptr;
  // The heading starts empty because it names the period, which only update knows.
  bestSellers_ =
      listPanel(QStringLiteral("shopping_bag"), QString(), &bestSellersTitle_, &topLayout);
  bestSellers_->setObjectName(QStringLiteral("bestSellersPanel"));
  QVBoxLayout *outLayout = nullptr;
  restock_ = listPanel(QStringLiteral("remove_shopping_cart"), QStringLiteral("Para reponer"),
                       nullptr, &outLayout);
  restock_->setObjectName(QStringLiteral("restockPanel"));
  // The key is the place, not the product. A product that climbs from third to first is written
  // into the row of place 1, whose lead already reads 1; keyed by product, the row would keep its
  // old number, since StoreRow::update does not touch the lead.
  topRows_ = std::make_unique<KeyedList<TopRow, StoreRow>>(
      topLayout, [](const TopRow &row) { return QString::number(row.first); },
      [this](const TopRow &row) {
        auto *made = new StoreRow(placeLabel(row.first));
        made->update(row.second.name, topProductText(row.second, currency_), row.first == 1);
        return made;
      },
      [this](StoreRow *made, const TopRow &row) {
        made->update(row.second.name, topProductText(row.second, currency_), row.first == 1);
      });
  // Positions count from 0 here, as no number is shown, so the first row is 0 and not 1 as in the
  // list above.
  outRows_ = std::make_unique<KeyedList<OutRow, StoreRow>>(
      outLayout, [](const OutRow &row) { return QString::number(row.first); },
      [](const OutRow &row) {
        auto *made = new StoreRow(new IconLabel(QStringLiteral("remove_shopping_cart"),
                                                theme::sizes::smallIcon,
                                                theme::color(theme::stats::restock)));
        made->update(row.second.name, stockoutText(row.second.timesOut), row.first == 0);
        return made;
      },
      [](StoreRow *made, const OutRow &row) {
        made->update(row.second.name, stockoutText(row.second.timesOut), row.first == 0);
      });

  auto *body = new QWidget();
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  column->addWidget(tilesRow_);
  column->addWidget(bestSellers_);
  column->addWidget(noSales_);
  column->addWidget(restock_);
  content_ = new AsyncContent(body, AsyncContent::Size::section, storeFaces());
  content_->setObjectName(QStringLiteral("storeContent"));
  content_->setOnRetry(std::move(onRetry));

  stackUnderTitle(this, QStringLiteral("storefront"), QStringLiteral("Tienda"), content_);
}

StoreSection::~StoreSection() = default;

// Without a record the tiles, both panels and the note are all hidden, and the old texts stay in
// them unseen. The closure borrows periodWord and the other locals by reference, so it must not be
// kept beyond this call.
void StoreSection::update(const AsyncValue<std::optional<StoreStatsOut>> &stats,
                          const QString &periodWord) {
  content_->render(stats, [&](const std::optional<StoreStatsOut> &found) {
    // Three orders with no best sellers still count as sold: the tiles show, and the best-seller
    // panel alone is hidden. Stockouts do not depend on sales, so they can stand under the "no
    // sales" note.
    const bool sold = found && hasSales(*found);
    tilesRow_->setVisible(sold);
    noSales_->setVisible(found && !sold);
    bestSellers_->setVisible(sold && !found->topProducts.isEmpty());
    restock_->setVisible(found && !found->stockouts.isEmpty());
    if (!found) {
      return;
    }
    // Must come before setItems below, whose closures format the amounts with this member.
    currency_ = found->currency;
    KpiTileValues revenue = tiles_[0]->values();
    revenue.value = formatMoney(found->revenueCents, currency_);
    tiles_[0]->setValues(revenue);
    KpiTileValues orders = tiles_[1]->values();
    orders.value = QString::number(found->ordersCount);
    tiles_[1]->setValues(orders);
    KpiTileValues average = tiles_[2]->values();
    average.value = formatMoney(found->avgOrderCents, currency_);
    tiles_[2]->setValues(average);
    bestSellersTitle_->setText(QStringLiteral("Más vendidos · ") + periodWord);
    QList<TopRow> top;
    const QList<StoreTopProduct> five = topFive(found->topProducts);
    // Places are counted from 1, so five products give the keys "1" to "5".
    for (int i = 0; i < five.size(); ++i) {
      top.append({i + 1, five.at(i)});
    }
    topRows_->setItems(top);
    // Unlike the best sellers, the stockouts are not cut to five.
    QList<OutRow> out;
    for (int i = 0; i < found->stockouts.size(); ++i) {
      out.append({i, found->stockouts.at(i)});
    }
    outRows_->setItems(out);
  });
}

QList<StoreRow *> StoreSection::bestSellerRows() const {
  return topRows_->ordered();
}

QList<StoreRow *> StoreSection::restockRows() const {
  return outRows_->ordered();
}

/*
 * Lays out a period's statistics as three figure cards above two titled lists, best sellers and
 * stockouts. The constructor builds the fixed frame once and gives each list a function that makes
 * a row and one that refills it. Each update then writes the figures, hands the numbered lines to
 * the lists, fixes the dividers and hides a list that has no lines. Rows are keyed by their place
 * in the answer, so a key stands for a rank and not for a product.
 */
#include "screens/shop/shop_stats_blocks.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/keyed_list.h"
#include "screens/shop/shop_stats_figure.h"
#include "screens/shop/shop_stats_texts.h"
#include "screens/shop/shop_style.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/section_card.h"
#include "widgets/section_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A line of a list with its place in the answer, which keys it: two lines may name the same
// product.
template <class T> struct Numbered {
  // Counts from 1, since the best sellers show it as their rank; 0 is only the default before a
  // line is numbered.
  int position = 0;
  T value;
};

// Pairs each value with its place: the values A, B, A become 1 A, 2 B, 3 A, so the repeated A
// still has a key of its own.
template <class T> QList<Numbered<T>> numbered(const QList<T> &values) {
  QList<Numbered<T>> lines;
  lines.reserve(values.size());
  for (int i = 0; i < values.size(); ++i) {
    lines.append({i + 1, values.at(i)});
  }
  return lines;
}

template <class T> QString keyOf(const Numbered<T> &line) {
  return QString::number(line.position);
}

// Goes over every row and not just the first, because a row that led the list before may now stand
// lower and need its divider back.
void markFirst(const QList<ShopStatsRow *> &rows) {
  for (int i = 0; i < rows.size(); ++i) {
    rows.at(i)->setFirst(i == 0);
  }
}

// A titled block: the title, an optional text, and a card holding the lines.
QWidget *listSection(const QString &icon, const QString &title, const QString &text,
                     const QString &objectName, QVBoxLayout *&lines) {
  // The widgets here start without a parent; adding them to a layout that is set on a widget gives
  // them one. The returned section itself stays without a parent until the caller places it.
  auto *section = new QWidget();
  section->setObjectName(objectName);
  auto *column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  column->addWidget(new SectionTitle(icon, title));
  if (!text.isEmpty()) {
    auto *note = new QLabel(text);
    note->setWordWrap(true);
    setStyleRole(note, theme::StyleRole::helper);
    column->addWidget(note);
  }
  auto *holder = new QWidget();
  // Handed back through the reference parameter: the caller's list puts its rows into this layout.
  lines = new QVBoxLayout(holder);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(0);
  column->addWidget(new SectionCard(holder, theme::spacing::lg));
  return section;
}

} // namespace

// Stacks the divider over the row of lead, name and figures. The lead comes from the caller, so
// the same row serves a rank number or an icon, and adding it to the layout makes it a child of
// this widget.
ShopStatsRow::ShopStatsRow(QWidget *lead, QWidget *parent)
    : QWidget(parent), lead_(lead), divider_(new QWidget()), name_(new ElidedLabel()),
      figures_(new QLabel()) {
  divider_->setFixedHeight(1);
  // A plain child widget does not paint its own background by default, so without this the palette
  // colour set below would not show.
  divider_->setAutoFillBackground(true);
  QPalette line = divider_->palette();
  line.setColor(QPalette::Window, theme::color(theme::colors::outline));
  divider_->setPalette(line);
  setStyleRole(figures_, theme::StyleRole::helper);
  // Ignoring the size hint keeps a long name from widening the row; with the stretch of 1 the name
  // gets whatever width the lead and the figures leave.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto *row = new QHBoxLayout();
  row->setContentsMargins(0, theme::spacing::sm, 0, theme::spacing::sm);
  row->setSpacing(theme::spacing::md);
  row->addWidget(lead_);
  row->addWidget(name_, 1);
  row->addWidget(figures_);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(divider_);
  column->addLayout(row);
}

void ShopStatsRow::setTexts(const QString &name, const QString &figures) {
  name_->setFullText(name);
  figures_->setText(figures);
}

void ShopStatsRow::setFirst(bool first) {
  // A hidden widget takes no room in the layout, so the first row also loses the divider's pixel
  // of height.
  divider_->setVisible(!first);
}

QString ShopStatsRow::name() const {
  return name_->fullText();
}

QString ShopStatsRow::figures() const {
  return figures_->text();
}

// Defined here so that the header needs nothing of KeyedList; only this file sees the complete
// type.
struct ShopStatsBlocks::Lists {
  KeyedList<Numbered<StoreTopProduct>, ShopStatsRow> top;
  KeyedList<Numbered<StoreStockout>, ShopStatsRow> stockouts;
};

ShopStatsBlocks::ShopStatsBlocks(QWidget *parent)
    : QWidget(parent),
      revenue_(new ShopStatsFigure(QStringLiteral("Ingresos"), QStringLiteral("revenueFigure"))),
      orders_(new ShopStatsFigure(QStringLiteral("Pedidos"), QStringLiteral("ordersFigure"))),
      average_(
          new ShopStatsFigure(QStringLiteral("Ticket prom."), QStringLiteral("averageFigure"))) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xxl);

  auto *figures = new QHBoxLayout();
  figures->setSpacing(theme::spacing::md);
  for (ShopStatsFigure *figure : {revenue_, orders_, average_}) {
    // Equal widths whatever the values say.
    auto *card = new SectionCard(figure, theme::spacing::lg);
    card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    figures->addWidget(card, 1);
  }
  column->addLayout(figures);

  // Filled in by listSection through its reference parameter, and needed further down when the
  // lists are built.
  QVBoxLayout *topLines = nullptr;
  topSection_ = listSection(QStringLiteral("trending_up"), QStringLiteral("Más vendidos"),
                            QString(), QStringLiteral("topProductsSection"), topLines);
  QVBoxLayout *stockoutLines = nullptr;
  stockoutSection_ = listSection(
      QStringLiteral("inventory_2"), QStringLiteral("Se agotan seguido"),
      QStringLiteral("Estos productos se quedaron sin stock en el período. Considerá comprar más "
                     "cantidad."),
      QStringLiteral("stockoutsSection"), stockoutLines);
  column->addWidget(topSection_);
  column->addWidget(stockoutSection_);

  // Used both when a row is made and when it is refilled, so the two cannot drift apart. The cast
  // to QLabel holds because the function that makes best seller rows gives each a QLabel as its
  // lead; stockout rows lead with an icon and have their own function.
  const auto topText = [](ShopStatsRow *row, const Numbered<StoreTopProduct> &line) {
    static_cast<QLabel *>(row->lead())->setText(QString::number(line.position));
    row->setTexts(line.value.name, topProductFigures(line.value.qtySold, line.value.revenueCents));
  };
  const auto stockoutText = [](ShopStatsRow *row, const Numbered<StoreStockout> &line) {
    row->setTexts(line.value.name, stockoutTimesText(line.value.timesOut));
  };
  lists_ = std::make_unique<Lists>(
      Lists{KeyedList<Numbered<StoreTopProduct>, ShopStatsRow>(
                topLines, keyOf<StoreTopProduct>,
                [topText](const Numbered<StoreTopProduct> &line) {
                  auto *position = new QLabel();
                  setTextStyle(position, theme::TextStyle::titleSmall);
                  // A minimum width shared by the rank labels lets the names line up while the
                  // numbers are narrower than it.
                  position->setMinimumWidth(theme::spacing::xxl);
                  auto *row = new ShopStatsRow(position);
                  row->setObjectName(QStringLiteral("topProductRow"));
                  topText(row, line);
                  return row;
                },
                topText),
            KeyedList<Numbered<StoreStockout>, ShopStatsRow>(
                stockoutLines, keyOf<StoreStockout>,
                [stockoutText](const Numbered<StoreStockout> &line) {
                  auto *row = new ShopStatsRow(new IconLabel(QStringLiteral("warning_amber"), 20,
                                                             theme::color(shop_style::lowStock)));
                  row->setObjectName(QStringLiteral("stockoutRow"));
                  stockoutText(row, line);
                  return row;
                },
                stockoutText)});
}

// Has to stand after the definition of Lists: the unique_ptr can only delete a complete type, so
// defaulting it in the header would not compile.
ShopStatsBlocks::~ShopStatsBlocks() = default;

// The lists take their new lines before markFirst runs, since the dividers depend on the order the
// rows end up in. An empty list hides its whole section, title and note included.
void ShopStatsBlocks::update(const StoreStatsOut &stats) {
  revenue_->setValue(shopStatsMoney(stats.revenueCents));
  orders_->setValue(QString::number(stats.ordersCount));
  average_->setValue(shopStatsMoney(stats.avgOrderCents));
  lists_->top.setItems(numbered(stats.topProducts));
  lists_->stockouts.setItems(numbered(stats.stockouts));
  markFirst(lists_->top.ordered());
  markFirst(lists_->stockouts.ordered());
  topSection_->setVisible(!stats.topProducts.isEmpty());
  stockoutSection_->setVisible(!stats.stockouts.isEmpty());
}

QList<ShopStatsRow *> ShopStatsBlocks::topRows() const {
  return lists_->top.ordered();
}

QList<ShopStatsRow *> ShopStatsBlocks::stockoutRows() const {
  return lists_->stockouts.ordered();
}

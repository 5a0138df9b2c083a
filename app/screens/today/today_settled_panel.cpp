/*
 * Draws the foldable list of tabs settled today, with their count and total in the header.
 * update() replaces the tabs and toggle() flips the fold; both end in redraw(), which derives the
 * whole panel from settled_ and unfolded_. Rows are kept by tab id in a KeyedList, and a row's
 * activation leaves the panel as tabOpened.
 */
#include "screens/today/today_settled_panel.h"

#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "screens/today/today_money.h"
#include "widgets/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QMargins smallInset(12, 8, 12, 8);

QLabel *boldLabel(QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  setTextStyle(label, theme::TextStyle::titleSmall);
  return label;
}

} // namespace

TodaySettledRow::TodaySettledRow(const TabSummaryOut &tab, QWidget *parent)
    : TodayListRow(parent), name_(new ElidedLabel(this)), method_(new QLabel(this)),
      total_(boldLabel(this)) {
  setObjectName(QStringLiteral("todaySettledRow"));
  setTappable(true);
  QHBoxLayout *content = row();
  content->setSpacing(theme::spacing::sm);
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  content->addWidget(name_, 1);
  method_->setTextFormat(Qt::PlainText);
  setTextStyle(method_, theme::TextStyle::bodySmall);
  setMuted(method_);
  content->addWidget(method_);
  content->addWidget(total_);
  setTab(tab);
}

// Serves both the constructor and the refresh of an existing row, so each part is set again: a tab
// without a payment method clears and hides a label that an earlier tab had filled. The accessible
// name comes last because it reads the text of total_.
void TodaySettledRow::setTab(const TabSummaryOut &tab) {
  tab_ = tab;
  name_->setFullText(tab.displayName);
  method_->setText(tab.paymentMethod ? today::paymentMethodLabel(*tab.paymentMethod) : QString());
  method_->setVisible(tab.paymentMethod.has_value());
  total_->setText(formatMoneyCents(tab.totalCents, tab.currency));
  setAccessibleName(tab.displayName + QStringLiteral(", ") + total_->text());
}

// Members are initialized in the order the class declares them: header_ must precede title_ and
// total_, and body_ must precede rowsLayout_, as each is passed to the later ones.
TodaySettledPanel::TodaySettledPanel(QWidget *parent)
    : TodayPanel(parent, smallInset),
      header_(new TodayFoldHeader(QStringLiteral("check_circle"), theme::status::inPlay, this)),
      title_(new QLabel(header_)), total_(boldLabel(header_)), body_(new QWidget(this)),
      rowsLayout_(new QVBoxLayout(body_)) {
  setObjectName(QStringLiteral("todaySettledPanel"));
  header_->setObjectName(QStringLiteral("todaySettledHeader"));
  connect(header_, &TodayFoldHeader::toggleRequested, this, &TodaySettledPanel::toggle);
  QHBoxLayout *head = header_->content();
  title_->setTextFormat(Qt::PlainText);
  head->addWidget(title_);
  head->addStretch(1);
  head->addWidget(total_);
  column()->setSpacing(0);
  column()->addWidget(header_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  column()->addWidget(body_);
  rows_ = std::make_unique<KeyedList<TabSummaryOut, TodaySettledRow>>(
      rowsLayout_, [](const TabSummaryOut &tab) { return tab.id; },
      [this](const TabSummaryOut &tab) {
        auto *row = new TodaySettledRow(tab, body_);
        // Reads the id from the row at the click, so a row refreshed through setTab() reports the
        // tab it shows now.
        connect(row, &TodaySettledRow::activated, this,
                [this, row] { emit tabOpened(row->tab().id); });
        return row;
      },
      [](TodaySettledRow *row, const TabSummaryOut &tab) { row->setTab(tab); });
  // Nothing shows until update() brings at least one tab.
  hide();
}

void TodaySettledPanel::update(const QList<TabSummaryOut> &settled) {
  settled_ = settled;
  redraw();
}

void TodaySettledPanel::toggle() {
  unfolded_ = !unfolded_;
  redraw();
}

QList<TodaySettledRow *> TodaySettledPanel::rows() const {
  return rows_->ordered();
}

// The header counts and sums the whole list whether folded or not, but rows exist only while
// unfolded. Three tabs while folded give "Cobradas hoy · 3" and an empty rows(). An empty list
// hides the panel but leaves unfolded_ as it was.
void TodaySettledPanel::redraw() {
  setVisible(!settled_.isEmpty());
  const QString title = QStringLiteral("Cobradas hoy · ") + QString::number(settled_.size());
  title_->setText(title);
  total_->setText(today::tabsTotal(settled_, false));
  header_->setAccessibleName(title);
  header_->setOpen(unfolded_);
  rows_->setItems(unfolded_ ? settled_ : QList<TabSummaryOut>{});
  body_->setVisible(unfolded_);
}

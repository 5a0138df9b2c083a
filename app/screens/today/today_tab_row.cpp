/*
 * Shows one open tab as a tappable line with initial, name, item count and balance. The
 * constructor builds the fixed layout and then fills it through setTab(), which can be called
 * again to show newer data in the same widgets.
 */
#include "screens/today/today_tab_row.h"

#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "screens/today/today_initial_badge.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int badgeDiameter = 36;

// Only exactly one is singular: 1 gives "1 ítem", while 0 and 3 give "0 ítems" and "3 ítems".
QString itemCountText(int count) {
  return count == 1 ? QStringLiteral("1 ítem") : QString::number(count) + QStringLiteral(" ítems");
}

} // namespace

TodayTabRow::TodayTabRow(const TabSummaryOut &tab, QWidget *parent)
    : TodayListRow(parent),
      badge_(new TodayInitialBadge(
          theme::withAlpha(theme::status::tabInitial, theme::status::tintOpacity),
          theme::color(theme::status::tournament), badgeDiameter, this)),
      name_(new ElidedLabel(this)), count_(new QLabel(this)), balance_(new QLabel(this)) {
  setObjectName(QStringLiteral("todayTabRow"));
  setTappable(true);
  QHBoxLayout *content = row();
  content->addWidget(badge_);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  setTextStyle(name_, theme::TextStyle::titleSmall);
  // The name's width hint is ignored, so a long name is cut before it can push the balance out.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  count_->setTextFormat(Qt::PlainText);
  setTextStyle(count_, theme::TextStyle::bodySmall);
  setMuted(count_);
  texts->addWidget(name_);
  texts->addWidget(count_);
  content->addLayout(texts, 1);
  balance_->setTextFormat(Qt::PlainText);
  setTextStyle(balance_, theme::TextStyle::titleSmall);
  content->addWidget(balance_);
  content->addWidget(new IconLabel(QStringLiteral("chevron_right"), theme::sizes::smallIcon,
                                   theme::color(theme::colors::secondaryText), this));
  setTab(tab);
}

// The accessible name is built after the balance is set, since it reads that label's text; earlier
// it would announce the previous amount.
void TodayTabRow::setTab(const TabSummaryOut &tab) {
  tab_ = tab;
  badge_->setName(tab.displayName);
  name_->setFullText(tab.displayName);
  count_->setText(itemCountText(tab.itemCount));
  // Shows the remainder, not the total: 90000 cents with 30000 paid leaves 60000.
  balance_->setText(formatMoneyCents(tab.totalCents - tab.paidCents, tab.currency));
  setAccessibleName(tab.displayName + QStringLiteral(", ") + balance_->text());
}

/*
 * Builds a fixed two-sided card once and afterwards only rewrites its texts and fills. The
 * constructor gives the panel an empty child widget and lays the average, stars and total on its
 * left and five rating rows on its right. update() then walks the same rows by index, and both
 * loops turn row i into rating 5 - i, so they have to stay in step.
 */
#include "screens/stats/review_summary_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/stats_colors.h"
#include "screens/common/rating_text.h"
#include "screens/stats/review_paint.h"
#include "screens/stats/stats_sections_text.h"
#include "widgets/icon_label.h"
#include "widgets/meter_bar.h"
#include "widgets/star_row.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int barHeight = 7;
constexpr int starSize = 20;

MeterBarMetrics barMetrics() {
  MeterBarMetrics metrics;
  metrics.height = barHeight;
  metrics.track = theme::color(theme::colors::pageBackground);
  return metrics;
}

} // namespace

ReviewSummaryCard::ReviewSummaryCard(QWidget *parent)
    : DashboardPanel(new QWidget(), dashboardPanelPadding, parent), average_(new QLabel()),
      stars_(new StarRow(starSize)), total_(new QLabel()) {
  setObjectName(QStringLiteral("reviewSummaryCard"));
  average_->setObjectName(QStringLiteral("reviewAverageLabel"));
  setTextStyle(average_, theme::TextStyle::headlineLarge);
  total_->setObjectName(QStringLiteral("reviewTotalLabel"));
  setMuted(total_);
  auto *left = new QVBoxLayout();
  left->setSpacing(theme::spacing::xs);
  left->addWidget(average_);
  left->addWidget(stars_);
  left->addWidget(total_);
  left->addStretch(1);

  auto *grid = new QGridLayout();
  grid->setHorizontalSpacing(theme::spacing::sm);
  grid->setVerticalSpacing(theme::spacing::xs);
  for (int i = 0; i < 5; ++i) {
    const int rating = 5 - i;
    auto *digit = new QLabel(QString::number(rating));
    setMuted(digit);
    grid->addWidget(digit, i, 0);
    grid->addWidget(
        new IconLabel(QStringLiteral("star"), 14, theme::color(theme::stats::reviewBars)), i, 1);
    bars_[std::size_t(i)] = new MeterBar(0, theme::color(theme::stats::reviewBars), barMetrics());
    grid->addWidget(bars_[std::size_t(i)], i, 2, Qt::AlignVCenter);
    counts_[std::size_t(i)] = new QLabel();
    counts_[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(counts_[std::size_t(i)], i, 3);
  }
  // The meters' column takes the spare width, so the digits, stars and counts keep their own size
  // beside it.
  grid->setColumnStretch(2, 1);

  auto *row = new QHBoxLayout(child());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::xxl);
  row->addLayout(left);
  row->addLayout(grid, 1);
}

// The left side is written from the summary and the right side from the distribution; nothing here
// reconciles the two, so the caller decides that they belong together.
void ReviewSummaryCard::update(const ReviewSummary &summary, const QMap<int, int> &distribution) {
  average_->setText(summary.averageRating ? ratingText(*summary.averageRating)
                                          : QStringLiteral("-"));
  // Without an average the text reads "-" and the stars go to 0, which also clears what an earlier
  // call left.
  stars_->setAverage(summary.averageRating.value_or(0));
  total_->setText(reviewsCountText(summary.totalReviews));
  for (int i = 0; i < 5; ++i) {
    // Row 0 shows rating 5 and row 4 rating 1, as laid out in the constructor.
    const int rating = 5 - i;
    bars_[std::size_t(i)]->setValue(distributionFill(distribution, rating),
                                    theme::color(theme::stats::reviewBars));
    // A rating nobody gave is absent from the map, and QMap::value then yields 0.
    counts_[std::size_t(i)]->setText(QString::number(distribution.value(rating)));
  }
}

/*
 * Shows the club's average rating as a figure and as stars, with a line on the review count and a
 * button that leads to the full list. The constructor builds the panel once and puts it in an
 * AsyncContent, which gets the retry callback; update() only rewrites the texts and the stars. The
 * button's callback is given at construction and stays the same for the section's life.
 */
#include "screens/stats/ratings_section.h"

#include "core/theme/app_theme.h"
#include "screens/common/rating_text.h"
#include "screens/stats/stats_section_frame.h"
#include "screens/stats/stats_sections_text.h"
#include "widgets/async_content.h"
#include "widgets/dashboard_panel.h"
#include "widgets/material_button.h"
#include "widgets/star_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int starSize = 20;

AsyncContentFaces ratingsFaces() {
  return statsSectionFaces(QStringLiteral("ratings"),
                           QStringLiteral("No se pudieron cargar las calificaciones"));
}

} // namespace

RatingsSection::RatingsSection(std::function<void()> onRetry, std::function<void()> onSeeAll,
                               QWidget *parent)
    : QWidget(parent), average_(new QLabel()), stars_(new StarRow(starSize)), count_(new QLabel()),
      seeAll_(textButton(QStringLiteral("Ver todas"), QStringLiteral("seeAllReviewsButton"))) {
  setObjectName(QStringLiteral("ratingsSection"));
  average_->setObjectName(QStringLiteral("ratingsAverageLabel"));
  setTextStyle(average_, theme::TextStyle::headlineMedium);
  count_->setObjectName(QStringLiteral("ratingsCountLabel"));
  setMuted(count_);
  seeAll_->setIconName(QStringLiteral("chevron_right"));
  // Mirrors the button so that the chevron comes after the words instead of before them.
  seeAll_->setLayoutDirection(Qt::RightToLeft);
  // onSeeAll is called without a check, so the caller has to pass a callable function: an empty
  // one throws on the click.
  connect(seeAll_, &QPushButton::clicked, this, [onSeeAll = std::move(onSeeAll)] { onSeeAll(); });

  auto *starsColumn = new QVBoxLayout();
  starsColumn->setSpacing(theme::spacing::xs);
  starsColumn->addWidget(stars_);
  starsColumn->addWidget(count_);
  auto *panelBody = new QWidget();
  auto *row = new QHBoxLayout(panelBody);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::lg);
  row->addWidget(average_);
  row->addLayout(starsColumn);
  // Takes the spare width, so the button sits at the right edge of the panel.
  row->addStretch(1);
  row->addWidget(seeAll_, 0, Qt::AlignVCenter);
  auto *panel = new DashboardPanel(panelBody);
  panel->setObjectName(QStringLiteral("ratingsPanel"));

  content_ = new AsyncContent(panel, AsyncContent::Size::section, ratingsFaces());
  content_->setObjectName(QStringLiteral("ratingsContent"));
  content_->setOnRetry(std::move(onRetry));
  stackUnderTitle(this, QStringLiteral("star_outline"), QStringLiteral("Calificaciones"), content_);
}

void RatingsSection::update(const AsyncValue<std::optional<ReviewSummary>> &summary) {
  // No test for emptiness is passed here: a missing summary is handled inside the panel's own
  // texts.
  content_->render(summary, [&](const std::optional<ReviewSummary> &found) {
    // A missing summary and a summary without an average end up the same: a dash for the figure
    // and 0 for the stars.
    const std::optional<double> average = found ? found->averageRating : std::nullopt;
    average_->setText(average ? ratingText(*average) : QStringLiteral("—"));
    stars_->setAverage(average.value_or(0));
    count_->setText(ratingsSummaryLine(found));
  });
}

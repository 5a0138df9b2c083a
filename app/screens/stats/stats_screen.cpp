/*
 * Gathers the club's figures for a chosen period and spreads them over a hero, four tiles, two
 * charts and three sections. The constructor builds the widgets without data; after that a change
 * of period or of window width only schedules a render. render() settles the layout, works out the
 * current range from period_ and watches the providers with it, so the period is the one input
 * that decides which data is shown. refresh() rebuilds the same keys to invalidate them, and must
 * be kept in line with what the render functions watch.
 */
#include "screens/stats/stats_screen.h"

#include "core/format/date_format.h"
#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/stats_colors.h"
#include "core/theme/theme_tokens.h"
#include "providers/bookings_state_providers.h"
#include "providers/club_providers.h"
#include "providers/court_providers.h"
#include "providers/match_providers.h"
#include "providers/player_providers.h"
#include "providers/shop_providers.h"
#include "screens/stats/court_occupancy.h"
#include "screens/stats/player_leaderboard_section.h"
#include "screens/stats/ratings_section.h"
#include "screens/stats/stats_figures.h"
#include "screens/stats/stats_header.h"
#include "screens/stats/stats_money.h"
#include "screens/stats/stats_routes.h"
#include "screens/stats/store_section.h"
#include "widgets/async_content.h"
#include "widgets/dashboard_hero.h"
#include "widgets/kpi_tile_v2.h"
#include "widgets/material_button.h"
#include "widgets/occupancy_by_court_panel.h"
#include "widgets/page.h"
#include "widgets/refresh_action.h"
#include "widgets/segmented_button.h"
#include "widgets/sparkline_panel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <cmath>
#include <limits>

namespace {

// The page is never wider than this, whatever the window.
constexpr int pageMaxWidth = 1100;
// The last week's chart and the courts' occupancy share a wide row in this ratio.
constexpr int sparklineStretch = 14;
constexpr int occupancyStretch = 10;
constexpr qint64 daySeconds = 24 * 60 * 60;

const QString notLoaded = QStringLiteral("no se pudo cargar");
const QString noValue = QStringLiteral("—");

// A figure whose data failed before any value came: it has nothing true to show.
template <class T> bool failedWithoutValue(const AsyncValue<T> &value) {
  return value.hasError() && !value.hasValue();
}

// A figure shown from an earlier read because its latest read failed.
template <class T> bool failedOverValue(const AsyncValue<T> &value) {
  return value.hasError() && value.hasValue();
}

// The value the data holds now or held last; none while it first loads, after a failure with
// nothing before, or without a club.
template <class T> std::optional<T> lastValue(const AsyncValue<std::optional<T>> &value) {
  // A null pointer means that no value was ever held, while a held but empty optional passes
  // through as it is. Both end as none, so a caller that has to tell a failure apart also asks
  // failedWithoutValue().
  const std::optional<T> *held = value.valueOrNull();
  return held ? *held : std::nullopt;
}
template <class T> QList<T> lastList(const AsyncValue<QList<T>> &value) {
  // An empty list here stands both for no value and for a value without items.
  const QList<T> *held = value.valueOrNull();
  return held ? *held : QList<T>();
}

QString labelWithHint(const QString &label, bool failed) {
  // A failed "Partidos auto" reads "Partidos auto · no se pudo cargar".
  return failed ? label + QStringLiteral(" · ") + notLoaded : label;
}

QString wholeNumber(double value) {
  return QString::number(std::llround(value));
}

SegmentedButton *periodSelector(const QString &objectName) {
  QStringList labels;
  // The order is that of the enum, because the selected index is cast straight to StatsPeriod and
  // back.
  for (const StatsPeriod period : {StatsPeriod::today, StatsPeriod::week, StatsPeriod::month}) {
    labels.append(statsPeriodWords(period).label);
  }
  auto *selector = new SegmentedButton(labels);
  selector->setObjectName(objectName);
  selector->setAccessibleName(QStringLiteral("Período"));
  selector->setCurrentIndex(0);
  return selector;
}

// A day from 5 May 00:00 to 6 May 00:00 gives 5 May at both ends. Refreshing and rendering both
// build the key here, so that they reach the same entry.
BookingsDateRange bookingsKey(const DateRange &range) {
  // The bookings are asked for by days, the last one included: the range's last day.
  return {range.from, range.to.addSecs(-daySeconds)};
}

} // namespace

StatsScreen::StatsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("statsScreen"));
  // Values that scroll; wide windows greet the club with the period and the refresh in the
  // header's place, compact ones show the top bar and the period below it.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::values,
                            .name = QStringLiteral("stats"),
                            .title = QStringLiteral("Estadísticas"),
                            .maxWidth = pageMaxWidth,
                            .watches = [this](WidgetRef &) { refresh(); }});
  page_->refresh()->setToolTip(QStringLiteral("Refrescar"));

  // Both selectors exist at all times, one in the page's column and one in the header. Each
  // reports to onPeriodChanged(), and render() sets both to period_, so the hidden one is already
  // right when the window changes size.
  compactSelector_ = periodSelector(QStringLiteral("statsCompactPeriodSelector"));
  wideSelector_ = periodSelector(QStringLiteral("statsPeriodSelector"));
  for (SegmentedButton *selector : {compactSelector_, wideSelector_}) {
    connect(selector, &SegmentedButton::currentIndexChanged, this,
            [this](int index) { onPeriodChanged(StatsPeriod(index)); });
  }
  // Made without a parent; the header's layout adopts it, along with the wide selector.
  QToolButton *headerRefresh = page_->refresh()->makeButton(nullptr);
  headerRefresh->setObjectName(QStringLiteral("statsRefreshButton"));
  headerRefresh->setAccessibleName(QStringLiteral("Refrescar"));
  header_ = new StatsHeader(wideSelector_, headerRefresh);
  page_->replaceHeader(header_);
  staleNotice_ = new StaleNotice(QStringLiteral("statsStaleRetryButton"));
  staleNotice_->titleLabel()->setText(QStringLiteral("No se pudieron actualizar las estadísticas"));
  staleNotice_->setObjectName(QStringLiteral("statsStaleNotice"));
  staleNotice_->hide();
  connect(staleNotice_->actionButton(), &QPushButton::clicked, this, [this] { refresh(); });

  hero_ = new DashboardHero();
  // The fixed looks of the tiles, with no value yet. renderFigures() later reads these values back
  // and replaces only what changes, by position: 0 free slots, 1 automatic matches, 2 no-shows, 3
  // ratings. The names below follow the same order.
  const std::array<KpiTileValues, 4> tileLooks{{
      {QStringLiteral("event_available"), theme::color(theme::stats::freeSlots), QString(),
       QStringLiteral("Turnos libres"), std::nullopt},
      {QStringLiteral("auto_awesome"), theme::color(theme::stats::autoMatches), QString(),
       QStringLiteral("Partidos auto"), std::nullopt},
      {QStringLiteral("person_off"), theme::color(theme::stats::noShows), QString(),
       QStringLiteral("No-shows"), std::nullopt},
      {QStringLiteral("star"), theme::color(theme::stats::ratings), QString(),
       QStringLiteral("Reseñas (0)"), std::nullopt},
  }};
  const std::array<QString, 4> tileNames{
      QStringLiteral("freeSlotsTile"), QStringLiteral("autoMatchesTile"),
      QStringLiteral("noShowsTile"), QStringLiteral("ratingsTile")};
  auto *tilesBox = new QWidget();
  tilesGrid_ = new QGridLayout(tilesBox);
  tilesGrid_->setContentsMargins(0, 0, 0, 0);
  tilesGrid_->setSpacing(theme::spacing::md);
  // The tiles are created but not placed here; arrange() puts them in the grid once the width is
  // known.
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i] = new KpiTileV2(tileLooks[i]);
    tiles_[i]->setObjectName(tileNames[i]);
  }

  sparkline_ = new SparklinePanel();
  occupancy_ = new OccupancyByCourtPanel();
  auto *charts = new QWidget();
  chartsRow_ = new QBoxLayout(QBoxLayout::LeftToRight, charts);
  chartsRow_->setContentsMargins(0, 0, 0, 0);
  chartsRow_->setSpacing(theme::spacing::md);
  chartsRow_->addWidget(sparkline_, sparklineStretch);
  chartsRow_->addWidget(occupancy_, occupancyStretch);

  // The retry works out its key when it is called, so it re-reads the period chosen at that moment
  // and not the one at construction.
  leaderboards_ = new PlayerLeaderboardSection(
      [this] { ref().invalidate(playerLeaderboardProvider(rangeFor(period_))); });
  ratings_ = new RatingsSection([this] { ref().invalidate(clubReviewSummaryProvider); },
                                [this] { Router::of(this).go(routes::reviews()); });
  // The shop's data is keyed by a number of days and not by a range, so its retry asks the
  // period's words for that number.
  store_ = new StoreSection(
      [this] { ref().invalidate(storeStatsProvider(statsPeriodWords(period_).shopDays)); });

  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::lg);
  column->addWidget(compactSelector_, 0, Qt::AlignLeft);
  column->addWidget(staleNotice_);
  column->addWidget(hero_);
  column->addWidget(tilesBox);
  column->addWidget(charts);
  column->addWidget(leaderboards_);
  column->addWidget(ratings_);
  column->addWidget(store_);
  column->addStretch(1);

  // The width alone can change the arrangement, so it leads to a render even when no data has
  // moved.
  connect(page_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });
}

// Only the period changes here and nothing is invalidated: the next render watches the keys of the
// new ranges, so data already held for them can be used again.
void StatsScreen::onPeriodChanged(StatsPeriod period) {
  if (period == period_) {
    return;
  }
  period_ = period;
  scheduleRender();
}

// Invalidates the entries of the chosen period and of the span before it, along with those that
// have no period. Ranges of the other periods are not touched.
void StatsScreen::refresh() {
  const DateRange current = rangeFor(period_);
  const DateRange previous = previousRangeFor(period_);
  ref().invalidate(dashboardProvider);
  ref().invalidate(occupancyProvider(current));
  ref().invalidate(revenueProvider(current));
  ref().invalidate(revenueProvider(previous));
  ref().invalidate(noShowProvider(current));
  ref().invalidate(noShowProvider(previous));
  ref().invalidate(last7DaysRevenueProvider);
  ref().invalidate(bookingsForRangeProvider(bookingsKey(current)));
  ref().invalidate(playerLeaderboardProvider(current));
  ref().invalidate(clubReviewSummaryProvider);
  // The reviews page reads this list next to the summary, so the two are renewed together.
  ref().invalidate(clubReviewsProvider);
  ref().invalidate(storeStatsProvider(statsPeriodWords(period_).shopDays));
}

void StatsScreen::arrange(bool compact) {
  // Runs on every render, so the grid is rebuilt only when the mode really changes. On the first
  // call compact_ holds no mode, which matches neither true nor false.
  if (compact_ == compact) {
    return;
  }
  compact_ = compact;
  compactSelector_->setVisible(compact);
  // Four tiles in a row on wide windows, two rows of two on compact ones.
  const int perRow = compact ? 2 : 4;
  // The tiles are all taken out before any goes back, so none is left in its old cell. Removing a
  // widget from a layout neither hides nor deletes it.
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tilesGrid_->removeWidget(tiles_[i]);
  }
  // All four columns are set each time: a grid remembers the stretch of a column with nothing in
  // it, and columns 2 and 3 would otherwise keep half of a compact row empty.
  for (int c = 0; c < 4; ++c) {
    tilesGrid_->setColumnStretch(c, c < perRow ? 1 : 0);
  }
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    // The third tile, i = 2, lands in row 1, column 0 with two per row and in row 0, column 2 with
    // four.
    tilesGrid_->addWidget(tiles_[i], int(i) / perRow, int(i) % perRow);
  }
  chartsRow_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // Stacked charts drop the ratio, which would now divide their heights and not their widths.
  chartsRow_->setStretchFactor(sparkline_, compact ? 0 : sparklineStretch);
  chartsRow_->setStretchFactor(occupancy_, compact ? 0 : occupancyStretch);
}

void StatsScreen::render() {
  // Comes first, because renderFigures() reads compact_ to decide whether the hero greets.
  arrange(page_->isCompact());
  page_->showSections(false);
  for (SegmentedButton *selector : {compactSelector_, wideSelector_}) {
    // Keeps this synchronisation from being reported as a choice of the user.
    const QSignalBlocker quiet(selector);
    selector->setCurrentIndex(int(period_));
  }
  // The range is worked out once and handed to both functions, so the figures and the leaderboards
  // ask for the same span.
  const DateRange current = rangeFor(period_);
  renderFigures(current, previousRangeFor(period_));
  renderSections(current);
}

// Each value is watched outside the callback, so the page follows it whatever renderSection() does
// with the update. The sections receive the whole state, errors included, and not just the last
// value.
void StatsScreen::renderSections(const DateRange &current) {
  const auto board = ref().watch(playerLeaderboardProvider(current));
  renderSection(leaderboards_, [&] { leaderboards_->update(board); });
  const auto summary = ref().watch(clubReviewSummaryProvider);
  renderSection(ratings_, [&] { ratings_->update(summary); });
  const StatsPeriodWords words = statsPeriodWords(period_);
  // Keyed by 1, 7 or 30 days, while the section is titled with the period's word.
  const auto shop = ref().watch(storeStatsProvider(words.shopDays));
  renderSection(store_, [&] { store_->update(shop, words.word); });
}

// Reads every figure in the same way: a value held from before is shown even if its latest read
// failed, a failure with nothing before shows a dash or a note, and a first load shows zeros or
// empty texts.
void StatsScreen::renderFigures(const DateRange &current, const DateRange &previous) {
  const StatsPeriodWords words = statsPeriodWords(period_);
  const auto club = lastValue(ref().watch(clubDetailProvider));
  // Stands in while the club loads, after a failure without a value, or without a club.
  const QString clubName = club ? club->name : QStringLiteral("tu club");
  header_->setClubName(clubName);
  header_->setDateText(statsDateLine(Clock::today()));

  // The hero: the period's revenue against the span before and the service's occupancy.
  const auto revenueNow = ref().watch(revenueProvider(current));
  const auto revenueBefore = ref().watch(revenueProvider(previous));
  const auto occupancy = ref().watch(occupancyProvider(current));
  const std::optional<RevenueOut> revenue = lastValue(revenueNow);
  // Taken from the current period and used for the trend and the last week's chart as well, so
  // these compare and plot one currency.
  const QString currency = revenueCurrency(revenue);
  const std::optional<QMap<QString, qint64>> totals = revenueTotals(revenue);
  const std::optional<QMap<QString, qint64>> totalsBefore = revenueTotals(lastValue(revenueBefore));
  DashboardHeroValues hero;
  hero.clubName = clubName;
  hero.periodLabel = words.word;
  // Compact windows do not show the header with its greeting, so the hero carries it.
  hero.greeting = compact_.value_or(false);
  // Only the first load counts: a re-read over a held value leaves the amount on screen.
  hero.loading = !revenueNow.hasValue() && !revenueNow.hasError();
  // Has to be tested before the totals, because a missing revenue adds up to an empty map and
  // would read as "$0".
  if (failedWithoutValue(revenueNow)) {
    hero.revenue = noValue;
    hero.note = notLoaded;
  } else if (!totals) {
    hero.revenue = QStringLiteral("Monto fuera de rango");
  } else {
    hero.revenue = revenueTotalsText(*totals);
    // Also none when no entry brought money, so a period at zero has no note.
    hero.note = revenue ? revenueBreakdown(revenue->totals) : std::nullopt;
    // The change is of the first currency's money against the same currency's before.
    if (revenue && totalsBefore && !failedWithoutValue(revenueBefore)) {
      // A currency missing from the earlier totals yields 0, for which revenueTrend() gives none.
      // The same happens while the previous span is still loading, since its totals are then an
      // empty map.
      hero.changePercent = revenueTrend(totals->value(currency), totalsBefore->value(currency));
    }
  }
  hero.changeSuffix = words.trendLabel;
  if (failedWithoutValue(occupancy)) {
    // Keeps an unknown occupancy apart from a real 0, which is also what a first load shows.
    hero.occupancy = std::numeric_limits<double>::quiet_NaN();
  } else {
    const std::optional<OccupancyOut> rate = lastValue(occupancy);
    hero.occupancy = rate ? rate->occupancyRate : 0.0;
  }
  hero_->setValues(hero);

  // The tiles.
  const auto dashboard = ref().watch(dashboardProvider);
  const std::optional<DashboardOut> day = lastValue(dashboard);
  const bool dayFailed = failedWithoutValue(dashboard);
  // Starts from the tile's present values so that its icon and colour carry over; only the value
  // and the label are replaced.
  KpiTileValues freeSlots = tiles_[0]->values();
  // A dash marks a failure, while data still loading counts as 0.
  freeSlots.value = dayFailed ? noValue : QString::number(day ? day->freeSlotsToday : 0);
  freeSlots.label = labelWithHint(QStringLiteral("Turnos libres"), dayFailed);
  tiles_[0]->setValues(freeSlots);
  KpiTileValues autoMatches = tiles_[1]->values();
  autoMatches.value =
      dayFailed ? noValue : QString::number(day ? day->autogeneratedMatchesToday : 0);
  autoMatches.label = labelWithHint(QStringLiteral("Partidos auto"), dayFailed);
  tiles_[1]->setValues(autoMatches);

  const auto noShowNow = ref().watch(noShowProvider(current));
  const auto noShowBefore = ref().watch(noShowProvider(previous));
  const std::optional<NoShowOut> noShows = lastValue(noShowNow);
  const std::optional<NoShowOut> noShowsBefore = lastValue(noShowBefore);
  const bool noShowFailed = failedWithoutValue(noShowNow);
  KpiTileValues noShowTile = tiles_[2]->values();
  noShowTile.value = noShowFailed ? noValue : QString::number(noShows ? noShows->noShowCount : 0);
  noShowTile.label = labelWithHint(QStringLiteral("No-shows"), noShowFailed);
  // The values come from the previous render, so without this the badge of another period would
  // stay when no comparison is possible.
  noShowTile.badge.reset();
  // A change needs both counts: against a count not yet at hand it would be made up.
  if (noShows && noShowsBefore) {
    // The change is a difference of counts and not a percentage: 5 against 3 gives 2. A rise is
    // marked as bad, since it means more people who did not turn up.
    noShowTile.badge =
        TrendBadgeValues{.change = double(noShows->noShowCount - noShowsBefore->noShowCount),
                         .onDark = false,
                         .suffix = QString(),
                         .formatter = wholeNumber,
                         .riseIsGood = false};
  }
  tiles_[2]->setValues(noShowTile);

  const auto summaryValue = ref().watch(clubReviewSummaryProvider);
  const std::optional<ReviewSummary> summary = lastValue(summaryValue);
  const bool summaryFailed = failedWithoutValue(summaryValue);
  KpiTileValues ratings = tiles_[3]->values();
  // Gives the dash by itself when there is no average, so a failure only has to be told in the
  // label.
  ratings.value = averageRatingText(summary);
  ratings.label =
      labelWithHint(QStringLiteral("Reseñas (") +
                        QString::number(summary ? summary->totalReviews : 0) + QStringLiteral(")"),
                    summaryFailed);
  tiles_[3]->setValues(ratings);

  // The last week and the courts.
  const auto week = ref().watch(last7DaysRevenueProvider);
  const QList<DailyRevenue> days = lastList(week);
  // Without this branch a failed read would draw the seven zeros of an empty week.
  if (failedWithoutValue(week)) {
    sparkline_->setValues({{}, {}, noValue + QStringLiteral(" · ") + notLoaded});
  } else {
    // The values, labels and total come from the same days and currency, so the points and the
    // figure agree.
    sparkline_->setValues(
        {sparklineValues(days, currency), sparklineLabels(days), sparklineTotal(days, currency)});
  }

  const auto courts = ref().watch(courtsListProvider);
  const auto bookings = ref().watch(bookingsForRangeProvider(bookingsKey(current)));
  // The rows combine both reads, so one failure is enough to withhold them.
  const bool courtsFailed = failedWithoutValue(courts) || failedWithoutValue(bookings);
  // Without the bookings every court would read as empty: a failure shows no rows at all.
  occupancy_->setRows(courtsFailed
                          ? QList<CourtOccupancy>()
                          : occupancyByCourt(lastList(courts), lastList(bookings), current));
  occupancy_->emptyLabel()->setText(
      labelWithHint(QStringLiteral("Sin datos de ocupación"), courtsFailed));

  // Concerns only figures that still show an older value; those that failed with nothing before
  // are marked in their own place. One notice covers them all, and its button re-reads through
  // refresh().
  staleNotice_->setVisible(failedOverValue(revenueNow) || failedOverValue(revenueBefore) ||
                           failedOverValue(occupancy) || failedOverValue(dashboard) ||
                           failedOverValue(noShowNow) || failedOverValue(noShowBefore) ||
                           failedOverValue(summaryValue) || failedOverValue(week) ||
                           failedOverValue(courts) || failedOverValue(bookings));
}

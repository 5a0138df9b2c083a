/*
 * Lays out the progress card once and then only changes its figures. The constructor stacks a
 * header, a row of three tiles and a row with caption, bar and percentage inside one panel.
 * update() writes all the figures from a single MatchProgress, so tiles, bar and percentage agree
 * with each other. The card keeps no copy of that progress: the text getters read back what the
 * widgets show.
 */
#include "screens/tournaments/detail/tournament_progress_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/tournament_colors.h"
#include "screens/tournaments/detail/match_progress.h"
#include "widgets/dashboard_panel.h"
#include "widgets/kpi_tile_v2.h"
#include "widgets/meter_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int progressBarHeight = 8;

// Starts at "0", so a tile has a figure before the first update(). It has no parent here; the
// layout it is added to gives it one.
KpiTileV2 *tile(const QString &icon, QRgb colour, const QString &label, const QString &objectName) {
  auto *made = new KpiTileV2(KpiTileValues{.icon = icon,
                                           .color = theme::color(colour),
                                           .value = QStringLiteral("0"),
                                           .label = label,
                                           .badge = std::nullopt});
  made->setObjectName(objectName);
  return made;
}

} // namespace

TournamentProgressCard::TournamentProgressCard(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tournamentProgressCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *inside = new QWidget();
  auto *column = new QVBoxLayout(inside);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  column->addWidget(
      new PanelHeader(QStringLiteral("task_alt"), QStringLiteral("Avance del torneo")));
  auto *tiles = new QHBoxLayout();
  tiles->setSpacing(theme::spacing::md);
  namespace colors = theme::tournament;
  total_ = tile(QStringLiteral("sports_tennis"), colors::totalMatches, QStringLiteral("Partidos"),
                QStringLiteral("totalMatchesTile"));
  played_ = tile(QStringLiteral("check_circle"), colors::playedMatches, QStringLiteral("Jugados"),
                 QStringLiteral("playedMatchesTile"));
  pending_ = tile(QStringLiteral("schedule"), colors::pendingMatches, QStringLiteral("Pendientes"),
                  QStringLiteral("pendingMatchesTile"));
  // The same stretch for the three tiles shares the width evenly between them.
  for (KpiTileV2 *made : {total_, played_, pending_}) {
    tiles->addWidget(made, 1);
  }
  column->addLayout(tiles);
  auto *phase = new QHBoxLayout();
  phase->setSpacing(theme::spacing::md);
  auto *caption = new QLabel(QStringLiteral("Fase"), inside);
  setMuted(caption);
  phase->addWidget(caption);
  MeterBarMetrics metrics;
  metrics.height = progressBarHeight;
  metrics.track = theme::color(colors::progressTrack);
  bar_ = new MeterBar(0, theme::color(colors::progressFill), metrics, inside);
  bar_->setObjectName(QStringLiteral("tournamentProgressBar"));
  // Only the bar stretches, so it takes the width that the caption and the percentage leave.
  phase->addWidget(bar_, 1);
  // Stays without text until the first update(), unlike the tiles.
  percent_ = new QLabel(inside);
  percent_->setObjectName(QStringLiteral("tournamentProgressPercent"));
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setTextStyle(percent_, theme::TextStyle::labelLarge);
  phase->addWidget(percent_);
  column->addLayout(phase);
  outer->addWidget(new DashboardPanel(inside, 16));
}

void TournamentProgressCard::update(const MatchProgress &progress) {
  // Takes the tile's current values, changes the figure and hands the whole set back, so icon,
  // colour and label stay as the constructor made them.
  const auto show = [](KpiTileV2 *tileOf, int value) {
    KpiTileValues values = tileOf->values();
    values.value = QString::number(value);
    tileOf->setValues(values);
  };
  show(total_, progress.total);
  show(played_, progress.played);
  show(pending_, progress.pending());
  // The bar takes the fraction and the label the percentage of the same progress; setValue() is
  // given the colour along with the value, so the fill colour is repeated here.
  bar_->setValue(progress.fraction(), theme::color(theme::tournament::progressFill));
  percent_->setText(QString::number(progress.percent()) + QLatin1Char('%'));
}

// These getters return the text on display, so before the first update() the three tiles give "0"
// and the percentage gives an empty text.
QString TournamentProgressCard::totalText() const {
  return total_->values().value;
}
QString TournamentProgressCard::playedText() const {
  return played_->values().value;
}
QString TournamentProgressCard::pendingText() const {
  return pending_->values().value;
}
QString TournamentProgressCard::percentText() const {
  return percent_->text();
}

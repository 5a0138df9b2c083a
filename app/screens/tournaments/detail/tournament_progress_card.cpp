#include "screens/tournaments/detail/tournament_progress_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/tournament_colors.h"
#include "screens/tournaments/detail/match_progress.h"
#include "widgets/dashboard_panel.h"
#include "widgets/meter_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int progressBarHeight = 8;

// A value large in its colour over its caption.
QLabel *tile(const QString &caption, QRgb colour, const QString &objectName, QBoxLayout *row) {
  auto *box = new QWidget();
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xxs);
  auto *value = new QLabel(box);
  value->setObjectName(objectName);
  setTextStyle(value, theme::TextStyle::headlineSmall);
  QPalette palette = value->palette();
  palette.setColor(QPalette::WindowText, theme::color(colour));
  value->setPalette(palette);
  value->setAlignment(Qt::AlignCenter);
  column->addWidget(value);
  auto *label = new QLabel(caption, box);
  setMuted(label);
  setTextStyle(label, theme::TextStyle::labelMedium);
  label->setAlignment(Qt::AlignCenter);
  column->addWidget(label);
  row->addWidget(box, 1);
  return value;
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
  namespace colors = theme::tournament;
  total_ = tile(QStringLiteral("Partidos"), colors::totalMatches,
                QStringLiteral("totalMatchesLabel"), tiles);
  played_ = tile(QStringLiteral("Jugados"), colors::playedMatches,
                 QStringLiteral("playedMatchesLabel"), tiles);
  pending_ = tile(QStringLiteral("Pendientes"), colors::pendingMatches,
                  QStringLiteral("pendingMatchesLabel"), tiles);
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
  phase->addWidget(bar_, 1);
  percent_ = new QLabel(inside);
  percent_->setObjectName(QStringLiteral("tournamentProgressPercent"));
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setTextStyle(percent_, theme::TextStyle::labelLarge);
  phase->addWidget(percent_);
  column->addLayout(phase);
  outer->addWidget(new DashboardPanel(inside, 16));
}

void TournamentProgressCard::update(const MatchProgress &progress) {
  total_->setText(QString::number(progress.total));
  played_->setText(QString::number(progress.played));
  pending_->setText(QString::number(progress.pending()));
  bar_->setValue(progress.fraction(), theme::color(theme::tournament::progressFill));
  percent_->setText(QString::number(progress.percent()) + QLatin1Char('%'));
}

QString TournamentProgressCard::totalText() const {
  return total_->text();
}
QString TournamentProgressCard::playedText() const {
  return played_->text();
}
QString TournamentProgressCard::pendingText() const {
  return pending_->text();
}
QString TournamentProgressCard::percentText() const {
  return percent_->text();
}

/*
 * Fills three cards about a player: activity counts, behaviour in the club, and the averages other
 * players gave. Each constructor builds its widgets once, and update() then only writes values and
 * switches visibility, so it can run again with fresh data without rebuilding anything. The
 * activity card reads the whole PlayerDetail, while the other two take optional club figures and
 * swap to a placeholder line when there is nothing to show. Until the first update() neither of
 * those two has chosen between its figures and that line.
 */
#include "screens/players/player_record_cards.h"

#include "core/theme/app_theme.h"
#include "core/theme/player_colors.h"
#include "screens/common/rating_text.h"
#include "screens/players/player_labels.h"
#include "screens/players/players_style.h"
#include "widgets/star_row.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The label comes back without a parent, so the caller has to add it to a card's layout, which
// takes it over.
QLabel *faintLine(const QString &text, const QString &objectName) {
  auto *label = new QLabel(text);
  label->setObjectName(objectName);
  setMuted(label);
  return label;
}

} // namespace

PlayerActivityCard::PlayerActivityCard(QWidget *parent)
    : PlayerCard(QStringLiteral("sports_tennis"), QStringLiteral("Actividad"), nullptr, parent) {
  setObjectName(QStringLiteral("playerActivityCard"));
  auto *grid = new QGridLayout();
  grid->setSpacing(players_style::tileGap);
  // Fills row by row: tile 2 lands at row 2 / 2 = 1, column 2 % 2 = 0. update() counts on this
  // order to keep matches above tournaments and the club's own figures on the left.
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i] = new MetricTile();
    grid->addWidget(tiles_[i], int(i) / 2, int(i) % 2);
  }
  column()->addLayout(grid);
}

void PlayerActivityCard::update(const PlayerDetail &detail) {
  const auto count = [](int value) { return QString::number(value); };
  tiles_[0]->setValues({QStringLiteral("Partidos en el club"), count(detail.matchesInClub),
                        theme::color(theme::player::brand), QStringLiteral("sports_tennis"),
                        std::nullopt});
  tiles_[1]->setValues({QStringLiteral("Partidos fuera del club"), count(detail.matchesOtherClubs),
                        theme::color(theme::player::neutral), QStringLiteral("travel_explore"),
                        std::nullopt});
  tiles_[2]->setValues({QStringLiteral("Torneos en el club"), count(detail.tournamentsInClub),
                        theme::color(theme::player::level), QStringLiteral("emoji_events"),
                        std::nullopt});
  tiles_[3]->setValues(
      {QStringLiteral("Torneos en otros clubes"), count(detail.tournamentsOtherClubs),
       theme::color(theme::player::reputation), QStringLiteral("military_tech"), std::nullopt});
}

PlayerBehaviourCard::PlayerBehaviourCard(QWidget *parent)
    : PlayerCard(QStringLiteral("bar_chart"), QStringLiteral("Comportamiento"), nullptr, parent),
      tilesRow_(new QWidget()),
      noData_(faintLine(QStringLiteral("Sin datos"), QStringLiteral("behaviourNoDataLabel"))) {
  setObjectName(QStringLiteral("playerBehaviourCard"));
  auto *row = new QHBoxLayout(tilesRow_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(players_style::tileGap);
  // The loop variable is a reference to the array's pointer; a plain copy would leave tiles_ null
  // for update() to dereference. Equal stretch gives both tiles the same share of the width.
  for (MetricTile *&tile : tiles_) {
    tile = new MetricTile();
    row->addWidget(tile, 1);
  }
  column()->addWidget(tilesRow_);
  column()->addWidget(noData_);
}

void PlayerBehaviourCard::update(const std::optional<PlayerClubStats> &stats) {
  // Exactly one of the two widgets shows. Zero counts are still data: figures with no no-shows
  // give a tile reading "0", not "Sin datos".
  tilesRow_->setVisible(stats.has_value());
  noData_->setVisible(!stats);
  // The hidden tiles keep their former numbers, which are rewritten in the same call that shows
  // them again.
  if (!stats) {
    return;
  }
  tiles_[0]->setValues({QStringLiteral("No-shows"), QString::number(stats->noShowCount),
                        theme::color(theme::player::noShows), QStringLiteral("person_off"),
                        std::nullopt});
  tiles_[1]->setValues(
      {QStringLiteral("Cancelaciones tardías"), QString::number(stats->lateCancelCount),
       theme::color(theme::player::lateCancellations), QStringLiteral("event_busy"), std::nullopt});
}

PlayerRatingRow::PlayerRatingRow(const QString &label, QWidget *parent)
    : QWidget(parent), stars_(new StarRow(players_style::starSize)), average_(new QLabel()) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, theme::spacing::xs, 0, theme::spacing::xs);
  row->setSpacing(theme::spacing::sm);
  row->addWidget(new QLabel(label), 1);
  row->addWidget(stars_);
  average_->setTextFormat(Qt::PlainText);
  row->addWidget(average_);
}

void PlayerRatingRow::setAverage(const std::optional<double> &average) {
  stars_->setVisible(average.has_value());
  if (average) {
    stars_->setAverage(*average);
  }
  // Text, style and muting are all set on every call, because a row may go from a number to "—"
  // and back and must not keep the look of its former state.
  average_->setText(average ? ratingText(*average) : QStringLiteral("—"));
  setTextStyle(average_, average ? theme::TextStyle::titleSmall : theme::TextStyle::bodyMedium);
  setMuted(average_, !average);
}

// PlayerCard takes the count label in its constructor, before count_ can be initialised.
// Delegating gives the new label a name that can go both to the base class and to the member.
PlayerRatingsCard::PlayerRatingsCard(QWidget *parent) : PlayerRatingsCard(new QLabel(), parent) {
}

PlayerRatingsCard::PlayerRatingsCard(QLabel *count, QWidget *parent)
    : PlayerCard(QStringLiteral("star"), QStringLiteral("Calificaciones de otros jugadores"), count,
                 parent),
      count_(count), noRatings_(faintLine(QStringLiteral("Aún no recibió calificaciones"),
                                          QStringLiteral("noRatingsLabel"))) {
  setObjectName(QStringLiteral("playerRatingsCard"));
  count_->setObjectName(QStringLiteral("ratingCountLabel"));
  setMuted(count_);
  const std::array<QString, 3> labels{QStringLiteral("Habilidad"), QStringLiteral("Fair play"),
                                      QStringLiteral("Puntualidad")};
  // Labels and rows share their index, and update() writes the averages by the same positions, so
  // a change of order has to be made in both places.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i] = new PlayerRatingRow(labels[i]);
    column()->addWidget(rows_[i]);
  }
  column()->addWidget(noRatings_);
}

void PlayerRatingsCard::update(const std::optional<PlayerClubStats> &stats) {
  count_->setVisible(stats.has_value());
  count_->setText(stats ? QString::number(stats->ratingCount) : QString());
  // Three cases follow: without figures the count is hidden and the placeholder shows; with a
  // count of 0 both "0" and the placeholder show; from 1 on the rows replace the placeholder.
  const bool rated = stats && stats->ratingCount > 0;
  noRatings_->setVisible(!rated);
  for (PlayerRatingRow *row : rows_) {
    row->setVisible(rated);
  }
  if (rated) {
    rows_[0]->setAverage(stats->avgSkillRating);
    rows_[1]->setAverage(stats->avgFairPlayRating);
    rows_[2]->setAverage(stats->avgPunctualityRating);
  }
}

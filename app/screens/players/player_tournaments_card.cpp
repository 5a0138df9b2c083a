/*
 * Lists a player's tournament results as tiles with a badge, texts and a position pill. The card
 * numbers the results it is given and passes the pairs to a KeyedList, whose create and update
 * functions both end in the tile's own update(). A tile therefore stands for a place in the list
 * rather than for a tournament, and its update() has to rewrite everything that depends on the
 * result.
 */
#include "screens/players/player_tournaments_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/player_colors.h"
#include "screens/players/player_labels.h"
#include "widgets/icon_badge.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The icon points at a string literal, which lives as long as the program, so the struct can be
// copied freely without owning it.
struct MarkLook {
  QRgb color;
  const char *icon;
};

MarkLook lookOf(ResultMark mark) {
  switch (mark) {
  case ResultMark::first:
    return {theme::player::level, "emoji_events"};
  case ResultMark::podium:
    return {theme::player::brand, "military_tech"};
  case ResultMark::other:
    return {theme::player::neutral, "workspace_premium"};
  // Leaves the switch for the last return, which also answers for a value outside the enum.
  case ResultMark::pending:
    break;
  }
  return {theme::player::neutral, "hourglass_empty"};
}

} // namespace

PlayerTournamentResultTile::PlayerTournamentResultTile(QWidget *parent)
    : QWidget(parent), divider_(playerDivider()),
      mark_(new IconBadge(QStringLiteral("hourglass_empty"), theme::color(theme::player::neutral))),
      title_(new QLabel()), subtitle_(new QLabel()), participants_(new QLabel()),
      position_(new Pill(QString(), theme::color(theme::player::neutral))) {
  setObjectName(QStringLiteral("tournamentResultTile"));
  // Plain text keeps QLabel from detecting markup, so a tournament named "<b>Open</b>" shows
  // exactly those characters.
  for (QLabel *label : {title_, subtitle_, participants_}) {
    label->setTextFormat(Qt::PlainText);
  }
  setTextStyle(title_, theme::TextStyle::titleSmall);
  setMuted(subtitle_);
  setMuted(participants_);
  position_->setObjectName(QStringLiteral("tournamentPositionPill"));

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  texts->addWidget(participants_);
  auto *row = new QHBoxLayout();
  row->setSpacing(theme::spacing::md);
  row->addWidget(mark_, 0, Qt::AlignVCenter);
  row->addLayout(texts, 1);
  row->addWidget(position_, 0, Qt::AlignVCenter);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  column->addWidget(divider_);
  column->addLayout(row);
}

void PlayerTournamentResultTile::update(const PlayerTournamentResult &result, bool first) {
  // The line sits above its tile, so the first tile hides it: three results show two lines.
  divider_->setVisible(!first);
  const MarkLook look = lookOf(resultMark(result));
  mark_->setColor(theme::color(look.color));
  mark_->setIconName(QString::fromLatin1(look.icon));
  title_->setText(result.name);
  const QString subtitle = tournamentSubtitle(result);
  subtitle_->setText(subtitle);
  // A hidden label leaves the layout, so a result without a subtitle has no blank line between its
  // name and the participants.
  subtitle_->setVisible(!subtitle.isEmpty());
  // The leading :: is needed: inside the class, the getter of the same name hides the free
  // function.
  participants_->setText(::participantsLabel(result));
  position_->setColor(theme::color(look.color));
  position_->setText(positionLabel(result));
}

PlayerTournamentsCard::PlayerTournamentsCard(QWidget *parent)
    : PlayerCard(QStringLiteral("workspace_premium"), QStringLiteral("Resultados en torneos"),
                 nullptr, parent),
      rows_(new QVBoxLayout()) {
  setObjectName(QStringLiteral("playerTournamentsCard"));
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(theme::spacing::sm);
  column()->addLayout(rows_);
  // The key is the position, so two results of the same tournament cannot clash. When another
  // result takes place 0 the key stays "0", and only the update function brings the new content
  // in.
  list_ = std::make_unique<KeyedList<Numbered, PlayerTournamentResultTile>>(
      rows_, [](const Numbered &item) { return QString::number(item.first); },
      [](const Numbered &item) {
        auto *tile = new PlayerTournamentResultTile();
        tile->update(item.second, item.first == 0);
        return tile;
      },
      [](PlayerTournamentResultTile *tile, const Numbered &item) {
        tile->update(item.second, item.first == 0);
      });
}

// Members are destroyed before the base class deletes the child widgets, so list_ goes while the
// card's children still exist.
PlayerTournamentsCard::~PlayerTournamentsCard() = default;

void PlayerTournamentsCard::update(const QList<PlayerTournamentResult> &results) {
  QList<Numbered> numbered;
  for (int i = 0; i < results.size(); ++i) {
    numbered.append({i, results.at(i)});
  }
  list_->setItems(numbered);
}

QList<PlayerTournamentResultTile *> PlayerTournamentsCard::tiles() const {
  return list_->ordered();
}

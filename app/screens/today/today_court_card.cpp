/*
 * Shows one court as free or in play by switching between two parts built once in the constructor:
 * the free line and the occupied block. update stores the court and booking, sets what both states
 * share, and fills the occupied block only when there is a booking. Within that block either the
 * tournament tag, the player chips or a plain name appears, never two of them together. A tap
 * reports the stored pair through opened.
 */
#include "screens/today/today_court_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "screens/today/today_live_courts_rules.h"
#include "screens/today/today_text.h"
#include "widgets/elided_label.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"
#include "widgets/pill.h"
#include "widgets/status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int dotSize = 10;
constexpr double inPlayBorderOpacity = 0.45;

CardMetrics cardMetrics(bool inPlay) {
  CardMetrics metrics;
  metrics.padding = QMargins(14, 14, 14, 14);
  metrics.border = inPlay ? theme::withAlpha(theme::status::inPlay, inPlayBorderOpacity)
                          : theme::color(theme::colors::outline);
  return metrics;
}

} // namespace

// The initialisers rely on the order in which the members are declared: occupied_ has to exist
// before the labels, tag and players_ that take it as parent, and players_ before playersRow_.
// Reordering the fields would pass on uninitialised pointers.
TodayCourtCard::TodayCourtCard(QWidget *parent)
    : TodayPanel(parent), dot_(new IconLabel(QStringLiteral("circle"), dotSize, QColor(), this)),
      name_(new ElidedLabel(this)),
      pill_(new StatusBadge(QString(), theme::color(theme::status::idle), false,
                            StatusBadgeMetrics(), this)),
      available_(new QLabel(QStringLiteral("Disponible"), this)), occupied_(new QWidget(this)),
      times_(new QLabel(occupied_)), minutes_(new QLabel(occupied_)),
      tag_(new Pill(QString(), theme::color(theme::status::tournament), theme::pills::tag,
                    occupied_)),
      players_(new QWidget(occupied_)), playersRow_(new FlowLayout(players_, 6, 6)),
      plainName_(new QLabel(occupied_)) {
  setObjectName(QStringLiteral("todayCourtCard"));
  auto *top = new QHBoxLayout();
  top->setSpacing(8);
  top->addWidget(dot_);
  name_->setObjectName(QStringLiteral("todayCourtName"));
  setTextStyle(name_, theme::TextStyle::titleSmall);
  top->addWidget(name_, 1);
  pill_->setObjectName(QStringLiteral("todayCourtStatus"));
  top->addWidget(pill_);
  column()->addLayout(top);

  available_->setObjectName(QStringLiteral("todayCourtAvailable"));
  setMuted(available_);
  column()->addWidget(available_);

  auto *body = new QVBoxLayout(occupied_);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(8);
  auto *timeRow = new QHBoxLayout();
  timeRow->setSpacing(6);
  timeRow->addWidget(new IconLabel(QStringLiteral("schedule"), 16,
                                   theme::color(theme::colors::secondaryText), occupied_));
  times_->setObjectName(QStringLiteral("todayCourtTimes"));
  minutes_->setObjectName(QStringLiteral("todayCourtMinutesLeft"));
  setMuted(minutes_);
  timeRow->addWidget(times_);
  timeRow->addWidget(minutes_);
  timeRow->addStretch(1);
  body->addLayout(timeRow);
  tag_->setObjectName(QStringLiteral("todayCourtTournamentTag"));
  tag_->setIconName(QStringLiteral("emoji_events"));
  body->addWidget(tag_, 0, Qt::AlignLeft);
  players_->setObjectName(QStringLiteral("todayCourtPlayers"));
  playersRow_->setContentsMargins(0, 0, 0, 0);
  body->addWidget(players_);
  plainName_->setObjectName(QStringLiteral("todayCourtBookingName"));
  plainName_->setTextFormat(Qt::PlainText);
  body->addWidget(plainName_);
  column()->addWidget(occupied_);

  connect(this, &TodayPanel::activated, this, [this] {
    // booking_ is empty while the court is free, and dereferencing it then would be undefined.
    if (booking_)
      emit opened(*booking_, court_);
  });
}

void TodayCourtCard::update(const CourtOut &court, const std::optional<BookingOut> &inPlay,
                            const QDateTime &now) {
  court_ = court;
  booking_ = inPlay;
  const bool playing = inPlay.has_value();
  const QColor state = theme::color(playing ? theme::status::inPlay : theme::status::idle);
  dot_->setColor(state);
  name_->setFullText(court.name);
  pill_->setValues(playing ? QStringLiteral("En juego") : QStringLiteral("Libre"), state, false);
  setMetrics(cardMetrics(playing));
  setTappable(playing);
  setAccessibleName(court.name);
  available_->setVisible(!playing);
  occupied_->setVisible(playing);
  // The occupied block keeps the last booking's texts and chips here. They stay out of sight
  // because the block is hidden, and the next booking brings them up to date.
  if (!playing)
    return;

  times_->setText(today::hhmm(inPlay->startsAt) + QStringLiteral("–") +
                  today::hhmm(inPlay->endsAt));
  const std::optional<int> left = today::minutesLeft(*inPlay, now);
  minutes_->setText(left ? today::minutesLeftText(*left) : QString());
  minutes_->setVisible(left.has_value());

  const bool tournament = inPlay->tournamentId.has_value();
  const QStringList players = today::bookingPlayers(*inPlay);
  tag_->setVisible(tournament);
  if (tournament)
    tag_->setText(inPlay->tournamentName.value_or(QStringLiteral("Torneo")));
  // A tournament passes an empty list, which hides the row even if the booking names players.
  showPlayers(tournament ? QStringList() : players);
  // With two named players the chips show and this label stays hidden; with none, and no
  // tournament, the booking's display name stands in.
  plainName_->setVisible(!tournament && players.isEmpty());
  plainName_->setText(inPlay->displayName());
}

// isVisibleTo asks whether the row would show if the card did, so the answer holds before the card
// is on screen. It also takes the hidden occupied block into account, which is why a free court
// gives no names although shownPlayers_ may still hold the last ones.
QStringList TodayCourtCard::playerChips() const {
  return players_->isVisibleTo(this) ? shownPlayers_ : QStringList();
}

void TodayCourtCard::showPlayers(const QStringList &names) {
  // Has to come before the early return: a first empty list equals the initial shownPlayers_, and
  // the empty row would otherwise not be hidden.
  players_->setVisible(!names.isEmpty());
  if (names == shownPlayers_)
    return;
  shownPlayers_ = names;
  // takeAt only detaches the item, so the item and its widget are both deleted here, the widget
  // first because it is reached through the item.
  while (QLayoutItem *item = playersRow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const QString &name : names) {
    auto *player =
        new Pill(name, theme::color(theme::colors::secondaryText), theme::pills::tag, players_);
    player->setIconName(QStringLiteral("person"));
    playersRow_->addWidget(player);
  }
}

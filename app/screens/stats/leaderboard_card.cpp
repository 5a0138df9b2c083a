/*
 * Shows a ranked list of players as a titled card whose rows carry place, avatar, name and figure.
 * LeaderboardCard::update() stores the function that words the figures, numbers the players from 1
 * and hands the pairs to a KeyedList, whose functions create or refill LeaderboardRow widgets.
 * Those functions read the stored wording through the card, so it has to be set before the items
 * are.
 */
#include "screens/stats/leaderboard_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "screens/common/person_avatar.h"
#include "screens/stats/stats_sections_text.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The avatar of a leaderboard's row.
constexpr int avatarRadius = 16;

} // namespace

LeaderboardRow::LeaderboardRow(QWidget *parent)
    : QWidget(parent), position_(new QLabel()), avatar_(new PersonAvatar(avatarRadius)),
      name_(new ElidedLabel()), value_(new QLabel()) {
  setObjectName(QStringLiteral("leaderboardRow"));
  setTextStyle(position_, theme::TextStyle::titleSmall);
  setMuted(position_);
  name_->setTextFormat(Qt::PlainText);
  value_->setTextFormat(Qt::PlainText);
  setStyleRole(value_, theme::StyleRole::cardAmount);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, theme::spacing::xs, 0, theme::spacing::xs);
  row->setSpacing(theme::spacing::md);
  row->addWidget(position_);
  row->addWidget(avatar_);
  // The name takes the spare width, which pushes the figure to the right edge.
  row->addWidget(name_, 1);
  row->addWidget(value_);
}

void LeaderboardRow::update(int position, const PlayerLeaderboardItem &item, const QString &value) {
  position_->setText(QString::number(position));
  avatar_->update(leaderboardInitial(item.displayName), item.avatarUrl.value_or(QString()));
  name_->setFullText(item.displayName);
  value_->setText(value);
}

LeaderboardCard::LeaderboardCard(const QString &iconName, const QString &title,
                                 const QColor &accent, QWidget *parent)
    : DashboardPanel(new QWidget(), dashboardPanelPadding, parent), rows_(new QVBoxLayout()),
      empty_(new QLabel(QStringLiteral("Sin datos"))) {
  setObjectName(QStringLiteral("leaderboardCard"));
  auto *column = new QVBoxLayout(child());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  auto *heading = new QHBoxLayout();
  heading->setSpacing(theme::spacing::sm);
  heading->addWidget(new IconLabel(iconName, theme::sizes::smallIcon, accent));
  auto *titleLabel = new QLabel(title);
  titleLabel->setObjectName(QStringLiteral("leaderboardTitleLabel"));
  setTextStyle(titleLabel, theme::TextStyle::titleSmall);
  heading->addWidget(titleLabel, 1);
  column->addLayout(heading);
  empty_->setObjectName(QStringLiteral("leaderboardEmptyLabel"));
  setMuted(empty_);
  column->addWidget(empty_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  column->addLayout(rows_);
  // The key is the place, not the player: when the ranking changes, the row of place 2 is refilled
  // with whoever is second now instead of moving along with its player.
  list_ = std::make_unique<KeyedList<Numbered, LeaderboardRow>>(
      rows_, [](const Numbered &item) { return QString::number(item.first); },
      [this](const Numbered &item) {
        auto *row = new LeaderboardRow();
        row->update(item.first, item.second, valueText_(item.second.value));
        return row;
      },
      [this](LeaderboardRow *row, const Numbered &item) {
        row->update(item.first, item.second, valueText_(item.second.value));
      });
}

LeaderboardCard::~LeaderboardCard() = default;

void LeaderboardCard::update(const QList<PlayerLeaderboardItem> &items,
                             const ValueText &valueText) {
  // Must come before setItems: the row functions call valueText_, and calling an empty
  // std::function throws.
  valueText_ = valueText;
  QList<Numbered> numbered;
  for (int i = 0; i < items.size(); ++i) {
    // The place is the position in the list plus one, so players with equal figures still get
    // different places, such as 1, 2 and 3.
    numbered.append({i + 1, items.at(i)});
  }
  list_->setItems(numbered);
  // The note has its own spot above the rows and shows just when there are none.
  empty_->setVisible(items.isEmpty());
}

QList<LeaderboardRow *> LeaderboardCard::rows() const {
  return list_->ordered();
}

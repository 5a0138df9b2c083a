/*
 * Builds the cards that describe the player: the header, the list of facts and the biography. Each
 * constructor creates its widgets once, and update() only refills them, so it can run again
 * whenever the player is reloaded. The wording comes from the label functions, where nullopt means
 * there is nothing to show: the header hides the widget concerned, while the fact rows receive the
 * nullopt and stay in place. The cards keep no copy of the player.
 */
#include "screens/players/player_profile_cards.h"

#include "core/theme/app_theme.h"
#include "core/theme/player_colors.h"
#include "screens/common/person_avatar.h"
#include "screens/players/player_labels.h"
#include "screens/players/players_style.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PlayerProfileHeader::PlayerProfileHeader(QWidget *parent)
    : PlayerCard(QString(), QString(), nullptr, parent),
      avatar_(new PersonAvatar(players_style::avatarRadius)), name_(new ElidedLabel()),
      badge_(new Pill(QString(), theme::color(theme::player::brand))), locationRow_(new QWidget()),
      location_(new QLabel()) {
  setObjectName(QStringLiteral("playerProfileHeader"));
  name_->setObjectName(QStringLiteral("playerNameLabel"));
  // Names are typed by people, so they are shown literally instead of being read as markup.
  name_->setTextFormat(Qt::PlainText);
  setTextStyle(name_, theme::TextStyle::headlineSmall);
  badge_->setObjectName(QStringLiteral("playerCategoryBadge"));
  location_->setObjectName(QStringLiteral("playerLocationLabel"));
  location_->setTextFormat(Qt::PlainText);
  setMuted(location_);

  auto *nameRow = new QHBoxLayout();
  nameRow->setSpacing(theme::spacing::sm);
  nameRow->addWidget(name_);
  nameRow->addWidget(badge_, 0, Qt::AlignVCenter);
  // The stretch takes up the spare width, which keeps the badge next to the name and not at the
  // right edge.
  nameRow->addStretch(1);
  // The line is a widget and not a bare layout, so that update() can hide the icon and the text
  // together.
  auto *locationLine = new QHBoxLayout(locationRow_);
  locationLine->setContentsMargins(0, 0, 0, 0);
  locationLine->setSpacing(theme::spacing::xs);
  locationLine->addWidget(
      new IconLabel(QStringLiteral("place"), 16, theme::color(theme::colors::secondaryText)));
  locationLine->addWidget(location_, 1);

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xs);
  texts->addLayout(nameRow);
  texts->addWidget(locationRow_);
  auto *row = new QHBoxLayout();
  row->setSpacing(theme::spacing::lg);
  row->addWidget(avatar_, 0, Qt::AlignVCenter);
  row->addLayout(texts, 1);
  column()->addLayout(row);
}

void PlayerProfileHeader::update(const PlayerDetail &detail) {
  // One name feeds both the avatar and the label, so they agree: without a display name they show
  // "J" and "Jugador".
  const QString name = playerName(detail);
  avatar_->update(playerInitial(name), detail.avatarUrl.value_or(QString()));
  name_->setFullText(name);
  // Missing club stats and stats without a level end the same way, with the badge hidden.
  const std::optional<int> level =
      detail.clubStats ? detail.clubStats->computedCategoryLevel : std::nullopt;
  badge_->setVisible(level.has_value());
  // The text is left alone without a level, as the badge is hidden then. Level 3 reads "3ª".
  if (level) {
    badge_->setText(QString::number(*level) + QStringLiteral("ª"));
  }
  // The `::` is needed: inside this class the plain name finds the getter locationLabel(), which
  // hides the free function.
  const std::optional<QString> where = ::locationLabel(detail);
  locationRow_->setVisible(where.has_value());
  location_->setText(where.value_or(QString()));
}

PlayerInfoCard::PlayerInfoCard(QWidget *parent)
    : PlayerCard(QStringLiteral("badge"), QStringLiteral("Información del jugador"), nullptr,
                 parent) {
  setObjectName(QStringLiteral("playerInfoCard"));
  // The order here fixes the indexes that update() writes to, so a change of order has to be made
  // in both places. There must be an entry for each element of `rows_`.
  const std::array<std::pair<const char *, const char *>, 5> entries{{
      {"shield", "Categoría"},
      {"place", "Ciudad"},
      {"person", "Género"},
      {"back_hand", "Mano hábil"},
      {"sports_tennis", "Lado preferido"},
  }};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Dividers go between rows only: five rows get four.
    if (i > 0) {
      column()->addWidget(playerDivider());
    }
    rows_[i] =
        new InfoEntryRow(QString::fromUtf8(entries[i].first), QString::fromUtf8(entries[i].second));
    column()->addWidget(rows_[i]);
  }
}

void PlayerInfoCard::update(const PlayerDetail &detail) {
  rows_[0]->setValue(categoryLabel(detail.clubStats));
  // The row titled "Ciudad" also carries the province when there is one.
  rows_[1]->setValue(::locationLabel(detail));
  rows_[2]->setValue(genderLabel(detail.gender));
  rows_[3]->setValue(handLabel(detail.dominantHand));
  rows_[4]->setValue(sideLabel(detail.preferredSide));
}

PlayerBioCard::PlayerBioCard(QWidget *parent)
    : PlayerCard(QStringLiteral("info"), QStringLiteral("Sobre"), nullptr, parent),
      bio_(new QLabel()) {
  setObjectName(QStringLiteral("playerBioCard"));
  bio_->setObjectName(QStringLiteral("playerBioLabel"));
  bio_->setTextFormat(Qt::PlainText);
  bio_->setWordWrap(true);
  // Lets the reader select and copy the text, which a QLabel does not allow by default.
  bio_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column()->addWidget(bio_);
}

// Changes the text only. An empty biography leaves the card visible, so hiding it is up to the
// caller.
void PlayerBioCard::update(const QString &bio) {
  bio_->setText(bio);
}

#pragma once

#include "models/player_records.h"
#include "screens/players/player_card_parts.h"

#include <array>

class ElidedLabel;
class Pill;
class PersonAvatar;
class QLabel;

// The top of the player's page: the avatar, the name with the category badge, and where the
// player lives.
class PlayerProfileHeader : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerProfileHeader(QWidget *parent = nullptr);

  void update(const PlayerDetail &detail);
  PersonAvatar *avatar() const { return avatar_; }
  ElidedLabel *nameLabel() const { return name_; }
  // Hidden without a computed category.
  Pill *categoryBadge() const { return badge_; }
  // Hidden without a city or a province.
  QLabel *locationLabel() const { return location_; }

private:
  PersonAvatar *avatar_;
  ElidedLabel *name_;
  Pill *badge_;
  QWidget *locationRow_;
  QLabel *location_;
};

// "Información del jugador": category, city, gender, hand and side, "—" for what is missing.
class PlayerInfoCard : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerInfoCard(QWidget *parent = nullptr);

  void update(const PlayerDetail &detail);
  // In the order shown.
  const std::array<InfoEntryRow *, 5> &rows() const { return rows_; }

private:
  std::array<InfoEntryRow *, 5> rows_{};
};

// "Sobre": the player's biography as written.
class PlayerBioCard : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerBioCard(QWidget *parent = nullptr);

  void update(const QString &bio);
  QLabel *bioLabel() const { return bio_; }

private:
  QLabel *bio_;
};

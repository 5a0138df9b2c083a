#pragma once

#include "core/ui/keyed_list.h"
#include "models/player_records.h"
#include "widgets/dashboard_panel.h"

#include <QColor>

#include <functional>
#include <memory>
#include <utility>

class ElidedLabel;
class PersonAvatar;
class QLabel;

// One player of a leaderboard: the place, the avatar, the name and the figure.
class LeaderboardRow : public QWidget {
  Q_OBJECT
public:
  explicit LeaderboardRow(QWidget *parent = nullptr);

  void update(int position, const PlayerLeaderboardItem &item, const QString &value);
  QLabel *positionLabel() const { return position_; }
  ElidedLabel *nameLabel() const { return name_; }
  QLabel *valueLabel() const { return value_; }

private:
  QLabel *position_;
  PersonAvatar *avatar_;
  ElidedLabel *name_;
  QLabel *value_;
};

// One leaderboard: its icon in its accent and its title, then its players numbered from 1 in
// the service's order, or "Sin datos".
class LeaderboardCard : public DashboardPanel {
  Q_OBJECT
public:
  using ValueText = std::function<QString(double)>;

  LeaderboardCard(const QString &iconName, const QString &title, const QColor &accent,
                  QWidget *parent = nullptr);
  ~LeaderboardCard() override;

  void update(const QList<PlayerLeaderboardItem> &items, const ValueText &valueText);
  QList<LeaderboardRow *> rows() const;
  QLabel *emptyLabel() const { return empty_; }

private:
  using Numbered = std::pair<int, PlayerLeaderboardItem>;
  QVBoxLayout *rows_;
  QLabel *empty_;
  ValueText valueText_;
  std::unique_ptr<KeyedList<Numbered, LeaderboardRow>> list_;
};

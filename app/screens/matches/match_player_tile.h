#pragma once

#include "models/player_records.h"

#include <QColor>
#include <QWidget>

#include <optional>

class IconBadge;
class PersonAvatar;
class QLabel;
class QToolButton;

// One of the four positions of a match: empty, "Jugador 1" with a search mark; filled, the
// player's initial, name and e-mail with a button that empties it. A click anywhere else on
// the row asks to pick the position's player.
class MatchPlayerTile : public QWidget {
  Q_OBJECT
public:
  MatchPlayerTile(const QString &label, const QColor &pairColor, QWidget *parent = nullptr);

  void setPlayer(const std::optional<PlayerSearchResult> &player);
  QLabel *titleLabel() const { return title_; }
  QLabel *subtitleLabel() const { return subtitle_; }
  QToolButton *clearButton() const { return clear_; }

signals:
  void pickRequested();
  void clearRequested();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  QString label_;
  IconBadge *emptyBadge_;
  PersonAvatar *avatar_;
  QLabel *title_;
  QLabel *subtitle_;
  QLabel *search_;
  QToolButton *clear_;
};

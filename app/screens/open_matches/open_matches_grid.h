#pragma once

#include "models/match_records.h"
#include "widgets/kit_list_view.h"

#include <QList>
#include <QString>

#include <optional>

namespace open_match {
struct CardValues;
}

// The open matches as cards in rows of `columns`, painted by one delegate however many there
// are, in the order given. A card does not open on a tap: its "Agregar jugadores" button (or
// Enter on a card with places left) asks to add players, and a player's face opens the player.
class OpenMatchesGrid : public KitListView {
  Q_OBJECT
public:
  explicit OpenMatchesGrid(QWidget *parent = nullptr);

  void setMatches(const QList<OpenMatchOut> &matches, int columns);
  int columns() const { return columns_; }
  // The values of a match's card, or null when it is not shown.
  const open_match::CardValues *cardOf(const QString &matchId) const;
  // Where a shown match's card, its i-th face and its button lie in the viewport; empty when
  // the match is not shown (or has no such face or button).
  QRect cardRectOf(const QString &matchId) const;
  QRect avatarRectOf(const QString &matchId, int i) const;
  QRect addButtonRectOf(const QString &matchId) const;

signals:
  void addPlayersRequested(const QString &matchId);
  void playerOpened(const QString &userId);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  // What lies under a point of the viewport that reacts to a tap.
  struct Target {
    QString matchId{};
    QString userId{};
    bool addButton = false;
  };
  Target targetAt(const QPoint &point) const;
  void activated(const QString &matchId);

  int columns_ = 1;
  std::optional<Target> pressed_;
};

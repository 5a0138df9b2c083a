#pragma once

#include "core/ui/action.h"
#include "models/player_records.h"
#include "screens/players/player_card_parts.h"
#include "screens/players/player_write_target.h"

#include <memory>
#include <optional>

class MaterialButton;
class QLabel;
class QVBoxLayout;
template <class Item, class W, class Key> class KeyedList;

// Another club's opinion at its place in the service's order (opinions carry no id).
struct PlacedClubCategory {
  int place = 0;
  PlayerClubCategory category;
};

// One opinion of a player's category: the label in grey and "Cat. N" at the right, or "—".
class PlayerCategoryRow : public QWidget {
  Q_OBJECT
public:
  explicit PlayerCategoryRow(const QString &label, QWidget *parent = nullptr);

  void setValues(const QString &label, const std::optional<int> &level);
  QLabel *labelLabel() const { return label_; }
  QLabel *levelLabel() const { return level_; }

private:
  QLabel *label_;
  QLabel *level_;
};

// "Categoría": the player's own category, this club's opinion with its "Opinar"/"Editar"
// button, and other clubs' opinions in the order the service sends them. The club's opinion is
// written through the picker; the card emits `written` once the service took it.
class PlayerCategoryCard : public PlayerCard {
  Q_OBJECT
public:
  explicit PlayerCategoryCard(QWidget *parent = nullptr);
  ~PlayerCategoryCard() override;

  void update(const PlayerDetail &detail, const PlayerWriteTarget &target);

  PlayerCategoryRow *selfRow() const { return self_; }
  QLabel *clubLevelLabel() const { return clubLevelLabel_; }
  MaterialButton *assignButton() const { return assign_; }
  QList<PlayerCategoryRow *> otherClubRows() const;
  bool isSaving() const { return saving_.isBusy(); }

signals:
  void written();

private:
  void openAssignSheet();
  void save(int level);
  void syncButton();

  PlayerCategoryRow *self_;
  QLabel *clubLevelLabel_;
  MaterialButton *assign_;
  QVBoxLayout *others_;
  std::unique_ptr<KeyedList<PlacedClubCategory, PlayerCategoryRow, int>> otherRows_;
  PlayerWriteTarget target_;
  std::optional<int> clubLevel_;
  ActionBusy asking_;
  ActionBusy saving_;
};

/*
 * Shows a player's category as the player, this club and other clubs see it, and lets this club
 * record its own opinion. update() brings in the record and the write target, fills the rows and
 * sets the button. A tap opens the picker, a chosen level goes to save(), and a successful write
 * emits written() so the owner can load the player again. The new level is not put on the card by
 * the save itself: it arrives with the next update().
 */
#include "screens/players/player_category_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/keyed_list.h"
#include "core/ui/lasting_action.h"
#include "providers/player_providers.h"
#include "repositories/players_repository.h"
#include "screens/players/player_category_picker.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A level of 4 reads "Cat. 4"; no level reads as a dash.
QString levelText(const std::optional<int> &level) {
  return level ? QStringLiteral("Cat. ") + QString::number(*level) : QStringLiteral("—");
}

// A level in bold, or the faint dash of none.
void showLevel(QLabel *label, const std::optional<int> &level, theme::StyleRole role) {
  // Text, style, role and muting are all set on each call, because one label is reused for a level
  // and for none and would keep the look of its last state.
  label->setText(levelText(level));
  setTextStyle(label, level ? theme::TextStyle::titleSmall : theme::TextStyle::bodyMedium);
  setStyleRole(label, level ? role : theme::StyleRole::none);
  setMuted(label, !level);
}

// Plain text matters for the club names, which come from data: markup in a name is shown as typed.
QLabel *greyLabel(const QString &text) {
  auto *label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  setMuted(label);
  return label;
}

} // namespace

PlayerCategoryRow::PlayerCategoryRow(const QString &label, QWidget *parent)
    : QWidget(parent), label_(greyLabel(label)), level_(new QLabel()) {
  setObjectName(QStringLiteral("playerCategoryRow"));
  label_->setObjectName(QStringLiteral("categoryRowLabel"));
  level_->setObjectName(QStringLiteral("categoryRowLevel"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, theme::spacing::xs, 0, theme::spacing::xs);
  row->addWidget(label_, 1);
  row->addWidget(level_);
  // Starts as the dash, so the row has a defined look before setValues() is called.
  showLevel(level_, std::nullopt, theme::StyleRole::none);
}

void PlayerCategoryRow::setValues(const QString &label, const std::optional<int> &level) {
  label_->setText(label);
  showLevel(level_, level, theme::StyleRole::none);
}

PlayerCategoryCard::PlayerCategoryCard(QWidget *parent)
    : PlayerCard(QStringLiteral("shield"), QStringLiteral("Categoría"), nullptr, parent),
      self_(new PlayerCategoryRow(QStringLiteral("Categoría del jugador"))),
      clubLevelLabel_(new QLabel()),
      assign_(textButton(QStringLiteral("Opinar"), QStringLiteral("assignCategoryButton"))),
      others_(new QVBoxLayout()) {
  // The order of the additions to column() is the order on screen: own category, divider, this
  // club's opinion, then the other clubs.
  setObjectName(QStringLiteral("playerCategoryCard"));
  self_->setObjectName(QStringLiteral("selfCategoryRow"));
  column()->addWidget(self_);
  column()->addWidget(playerDivider());
  auto *opinions = greyLabel(QStringLiteral("Opiniones de clubes"));
  setTextStyle(opinions, theme::TextStyle::labelSmall);
  column()->addWidget(opinions);

  auto *clubRow = new QHBoxLayout();
  clubRow->setContentsMargins(0, 0, 0, 0);
  clubRow->addWidget(greyLabel(QStringLiteral("Este club")), 1);
  clubLevelLabel_->setObjectName(QStringLiteral("clubCategoryLevelLabel"));
  clubRow->addWidget(clubLevelLabel_);
  clubRow->addWidget(assign_);
  column()->addLayout(clubRow);
  // With the card as context the connection ends with the card, so the lambda cannot run on a
  // deleted one.
  connect(assign_, &QPushButton::clicked, this, [this] { openAssignSheet(); });

  others_->setContentsMargins(0, 0, 0, 0);
  others_->setSpacing(0);
  column()->addLayout(others_);
  // Other clubs' opinions carry no id: each keeps its place in the service's order.
  otherRows_ = std::make_unique<KeyedList<PlacedClubCategory, PlayerCategoryRow, int>>(
      others_, [](const PlacedClubCategory &placed) { return placed.place; },
      [](const PlacedClubCategory &placed) {
        // The new row is given its level here as well as its name, so it is complete as soon as it
        // is created.
        auto *row = new PlayerCategoryRow(placed.category.clubName);
        row->setObjectName(QStringLiteral("otherClubCategoryRow"));
        row->setValues(placed.category.clubName, placed.category.categoryLevel);
        return row;
      },
      [](PlayerCategoryRow *row, const PlacedClubCategory &placed) {
        row->setValues(placed.category.clubName, placed.category.categoryLevel);
      });
  // Shows the dash until the first update() brings a level.
  showLevel(clubLevelLabel_, std::nullopt, theme::StyleRole::doneCount);
}

// Defined here because the header just declares KeyedList, and unique_ptr needs the complete type
// to delete it.
PlayerCategoryCard::~PlayerCategoryCard() = default;

QList<PlayerCategoryRow *> PlayerCategoryCard::otherClubRows() const {
  return otherRows_->ordered();
}

// Stores the target before anything else, as syncButton() at the end reads its club. May be called
// again at any time, also while a save is running: the button then stays off because saving_ is
// looked at too.
void PlayerCategoryCard::update(const PlayerDetail &detail, const PlayerWriteTarget &target) {
  target_ = target;
  self_->setValues(QStringLiteral("Categoría del jugador"), detail.selfDeclaredCategory);
  // No club statistics and statistics without an assigned level both end as none, which also turns
  // the button's text back to "Opinar".
  clubLevel_ = detail.clubStats ? detail.clubStats->clubAssignedCategoryLevel : std::nullopt;
  showLevel(clubLevelLabel_, clubLevel_, theme::StyleRole::doneCount);
  assign_->setText(clubLevel_ ? QStringLiteral("Editar") : QStringLiteral("Opinar"));
  QList<PlacedClubCategory> others;
  for (const PlayerClubCategory &category : detail.otherClubCategories) {
    // The size before the append is the place, so three opinions get 0, 1 and 2. The key therefore
    // belongs to the position and not to the club: if the first opinion goes away, the others move
    // up a place and the rows take on their new names and levels.
    others.append({int(others.size()), category});
  }
  otherRows_->setItems(others);
  syncButton();
}

void PlayerCategoryCard::syncButton() {
  // Depends on saving_ and target_, so it has to be called after either of them changes.
  assign_->setEnabled(!saving_.isBusy() && target_.clubId.has_value());
}

// Checks the conditions itself, the repository included, which the enabled state of the button
// does not cover.
void PlayerCategoryCard::openAssignSheet() {
  if (!target_.clubId || !target_.repository || saving_.isBusy()) {
    return;
  }
  // The picker gets a copy of the level held at the tap, so an update() while it is open does not
  // change its opening choice. An answer without a level means the user backed out, and nothing is
  // written.
  askThen(
      this, asking_,
      [current = clubLevel_](QWidget *anchor) { return pickClubCategory(anchor, current); },
      [this](const std::optional<int> &level) {
        if (level) {
          save(*level);
        }
      },
      [](const ActionFailure &) {});
}

// Takes a copy of the target and checks it again, because update() may have replaced target_ while
// the picker was open.
void PlayerCategoryCard::save(int level) {
  const PlayerWriteTarget target = target_;
  if (!target.clubId || !target.repository) {
    return;
  }
  // The player is read again whether or not the page is still open; after an answer that was
  // lost, before the category can be set again.
  LastingEffects<bool> effects;
  // Without a container there is nothing to reload through, so the effects stay empty and the
  // write goes ahead all the same.
  if (target.container) {
    effects = reloadEffects<bool>(*target.container, playerDetailProvider(target.userId));
  }
  runLastingAction(
      this, saving_,
      [target, level] {
        // Captures the copied target and the level but not the card, so the request does not
        // depend on the card's life or on a later change of target_.
        return answeredTrue(
            target.repository->setClubCategory(*target.clubId, target.userId, level));
      },
      std::move(effects),
      [this, level](bool) {
        // Both outcomes set the button again; just a success emits written().
        syncButton();
        emit written();
        showSnackBar(this, QStringLiteral("Categoría asignada: ") + QString::number(level));
      },
      [this](const ActionFailure &failure) {
        // The label keeps the level it had. The message has separate wordings because a failed
        // answer may still have been saved by the service.
        syncButton();
        showSnackBar(this, writeFailureText(failure,
                                            QStringLiteral("Puede que la categoría se haya "
                                                           "guardado: revisala antes de volver "
                                                           "a intentarlo."),
                                            QStringLiteral("No se pudo guardar: ")));
      });
  // Comes after the start of the action, so that a busy saving_ turns the button off at once and
  // not at the next update().
  syncButton();
}

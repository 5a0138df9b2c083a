/*
 * Shows one pair and reports each edit of either place as a complete new pair. The owner pushes
 * values in through update(); the slots' signals come back through the handlers set in wire(), and
 * report() stores the pair and passes it on with the position last given.
 */
#include "screens/tournaments/quick_pair_card.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/player_slot.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/card_frame.h"

#include <QLabel>
#include <QVBoxLayout>

QuickPairCard::QuickPairCard(std::function<void(int, const quick_create::Pair &)> changed,
                             QWidget *parent)
    : QWidget(parent), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("quickPairCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *card = new CardFrame(CardMetrics::section(16));
  outer->addWidget(card);
  auto *column = new QVBoxLayout(card);
  column->setSpacing(theme::spacing::sm);
  title_ = setup_parts::heading(QString(), QStringLiteral("pairTitleLabel"));
  column->addWidget(title_);
  first_ = new PlayerSlot(QStringLiteral("Jugador 1"));
  second_ = new PlayerSlot(QStringLiteral("Jugador 2"));
  column->addWidget(first_);
  column->addWidget(second_);
  wire(first_, &quick_create::Pair::first);
  wire(second_, &quick_create::Pair::second);
}

// The position counts from 0 and the title from 1, so index 0 reads "Pareja 1". This name hides
// QWidget::update(), so a repaint has to be requested with the base class named.
void QuickPairCard::update(int index, const quick_create::Pair &pair) {
  index_ = index;
  pair_ = pair;
  title_->setText(QStringLiteral("Pareja ") + QString::number(index + 1));
  first_->setPlace(pair.first);
  second_->setPlace(pair.second);
}

void QuickPairCard::report(const quick_create::Pair &next) {
  // Kept at once: the other place may change before the owner hands the pair back.
  pair_ = next;
  changed_(index_, next);
}

// The pointer to member lets the same three handlers serve both places. Each copies pair_ when its
// signal fires, not when it is connected, so the other place keeps its latest value.
void QuickPairCard::wire(PlayerSlot *slot, quick_create::Place quick_create::Pair::*place) {
  connect(slot, &PlayerSlot::userChosen, this, [this, place](const PlayerDirectoryItem &user) {
    quick_create::Pair next = pair_;
    // A chosen user empties the name, and a typed name below drops the user, so a place never
    // holds both.
    next.*place = {user, QString()};
    report(next);
  });
  connect(slot, &PlayerSlot::nameEdited, this, [this, place](const QString &name) {
    quick_create::Pair next = pair_;
    next.*place = {std::nullopt, name};
    report(next);
  });
  connect(slot, &PlayerSlot::cleared, this, [this, place] {
    quick_create::Pair next = pair_;
    next.*place = {};
    report(next);
  });
}

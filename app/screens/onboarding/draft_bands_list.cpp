/*
 * Draws the price bands of a court being described and reports clicks through two callbacks,
 * without keeping the bands itself. The owner changes its own list when a callback arrives and
 * then passes the whole list to update, which replaces the cards.
 */
#include "screens/onboarding/draft_bands_list.h"

#include "core/theme/theme_tokens.h"
#include "widgets/card_frame.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"

#include <QLabel>
#include <QVBoxLayout>

DraftBandsList::DraftBandsList(std::function<void()> onAdd, std::function<void(int)> onRemove,
                               QWidget *parent)
    : QWidget(parent), onRemove_(std::move(onRemove)) {
  setObjectName(QStringLiteral("draftBandsList"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);

  CardMetrics tint;
  tint.background = theme::color(theme::colors::successTint);
  // Border and background share one colour, so the note shows as a plain tinted block without an
  // outline.
  tint.border = theme::color(theme::colors::successTint);
  tint.padding =
      QMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::lg, theme::spacing::md);
  auto *note = new CardFrame(tint, this);
  note->setObjectName(QStringLiteral("noBandsNote"));
  auto *noteColumn = new QVBoxLayout(note);
  noteColumn->setContentsMargins(0, 0, 0, 0);
  auto *noteText = new QLabel(QStringLiteral("Agregá al menos una franja con su precio."), note);
  noteText->setWordWrap(true);
  noteColumn->addWidget(noteText);
  emptyNote_ = note;
  column->addWidget(note);

  cardsColumn_ = new QVBoxLayout();
  cardsColumn_->setSpacing(theme::spacing::sm);
  column->addLayout(cardsColumn_);

  addButton_ =
      outlinedButton(QStringLiteral("Agregar franja"), QStringLiteral("addBandButton"), this);
  addButton_->setIconName(QStringLiteral("add"));
  connect(addButton_, &QPushButton::clicked, this, std::move(onAdd));
  column->addWidget(addButton_, 0, Qt::AlignLeft);
}

// Must be called after each change to the bands, since the cards carry positions in the list given
// here.
void DraftBandsList::update(const QList<DraftRule> &bands) {
  emptyNote_->setVisible(bands.isEmpty());
  // A card may be the one whose delete button is still reporting its click.
  for (ListTileCard *card : cards_) {
    // Hidden now because the deletion happens later, and the old card would otherwise stay visible
    // beside its replacement.
    card->hide();
    card->deleteLater();
  }
  cards_.clear();
  for (int index = 0; index < bands.size(); ++index) {
    // The captured index is what onRemove_ receives. After band 0 of 2 is removed, the former band
    // 1 needs a new card that reports 0.
    auto *card = new ListTileCard(
        QStringLiteral("sell"), theme::color(theme::colors::primary),
        QStringLiteral("Eliminar franja"), [this, index] { onRemove_(index); }, this);
    card->setObjectName(QStringLiteral("bandCard%1").arg(index));
    card->setTexts(draftRuleTitle(bands[index]), draftRuleTimes(bands[index]));
    cards_.append(card);
    cardsColumn_->addWidget(card);
  }
}

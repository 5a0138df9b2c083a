/*
 * Compares the chosen number of rounds with a suggested one and offers to take the suggestion. The
 * constructor builds the widgets with an empty text and button label, so update() has to run
 * before the card says anything. A tap only passes the suggested number to the callback; the card
 * changes when its owner calls update() again with the new rounds.
 */
#include "screens/tournaments/rounds_suggestion_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/card_frame.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Metrics are made afresh for each state, since update() replaces the frame's whole look instead
// of patching one colour.
CardMetrics cardLook(bool complete) {
  CardMetrics look;
  look.background =
      theme::color(complete ? theme::colors::successTint : theme::colors::pageBackground);
  look.border = theme::color(theme::colors::outline);
  look.radius = theme::radii::listTile;
  look.padding = QMargins(12, 12, 12, 12);
  return look;
}

} // namespace

RoundsSuggestionCard::RoundsSuggestionCard(std::function<void(int)> useRounds, QWidget *parent)
    : QWidget(parent), useRounds_(std::move(useRounds)) {
  setObjectName(QStringLiteral("roundsSuggestionCard"));
  card_ = new CardFrame(cardLook(false), this);
  auto *row = new QHBoxLayout(card_);
  row->setSpacing(theme::spacing::sm);
  icon_ =
      new IconLabel(QStringLiteral("lightbulb_outline"), theme::sizes::smallIcon, QColor(), card_);
  row->addWidget(icon_, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xs);
  text_ = new QLabel(card_);
  text_->setObjectName(QStringLiteral("roundsSuggestionLabel"));
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  setTextStyle(text_, theme::TextStyle::bodySmall);
  texts->addWidget(text_);
  use_ = textButton(QString(), QStringLiteral("useSuggestedRoundsButton"), card_);
  // The Maximum policy stops the button from growing past its own width hint.
  use_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // The number is read at the moment of the click, so the latest update() counts. The callback is
  // called unchecked and must not be empty.
  connect(use_, &QPushButton::clicked, this, [this] { useRounds_(suggested_); });
  texts->addWidget(use_, 0, Qt::AlignLeft);
  row->addLayout(texts, 1);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card_);
}

void RoundsSuggestionCard::update(const RoundsSuggestion &suggestion, int currentRounds) {
  suggested_ = suggestion.rounds;
  complete_ = suggestion.completeWith(currentRounds);
  card_->setMetrics(cardLook(complete_));
  icon_->setIconName(complete_ ? QStringLiteral("check_circle")
                               : QStringLiteral("lightbulb_outline"));
  icon_->setColor(theme::color(complete_ ? theme::colors::primary : theme::colors::secondaryText));
  text_->setText(suggestion.text(currentRounds));
  const QString label =
      QStringLiteral("Usar ") + QString::number(suggested_) + QStringLiteral(" rondas");
  use_->setText(label);
  use_->setAccessibleName(label);
  // The button depends on equality, not on completeness. With 7 suggested it hides at 7 rounds but
  // shows at 5 and also at 9, where it offers to go down.
  use_->setVisible(currentRounds != suggested_);
}

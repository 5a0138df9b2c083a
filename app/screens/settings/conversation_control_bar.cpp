/*
 * Shows who answers a chat and offers the button that passes it on. Both buttons exist from
 * construction and are wired to the owner's callbacks; the update call picks the text, the visible
 * button and its busy state from the band. The bar changes no state of its own on a click, so the
 * owner has to call update again once the chat has changed hands.
 */
#include "screens/settings/conversation_control_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>

// Shared with the composer, so a change here alters both bands. Fields not set here keep the
// defaults of CardMetrics.
CardMetrics conversationBandMetrics() {
  CardMetrics metrics;
  metrics.radius = 0;
  metrics.borderWidth = 0;
  metrics.padding =
      QMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::lg, theme::spacing::md);
  return metrics;
}

ConversationControlBar::ConversationControlBar(std::function<void()> onTakeOver,
                                               std::function<void()> onHandBack, QWidget *parent)
    : CardFrame(conversationBandMetrics(), parent) {
  setObjectName(QStringLiteral("conversationControlBar"));
  auto *row = new QHBoxLayout(this);
  row->setSpacing(theme::spacing::md);
  text_ = new QLabel();
  text_->setObjectName(QStringLiteral("controlBarLabel"));
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  setTextStyle(text_, theme::TextStyle::bodyMedium);
  row->addWidget(text_, 1);
  takeOver_ = filledButton(QStringLiteral("Tomar el control"), QStringLiteral("takeOverButton"));
  takeOver_->setIconName(QStringLiteral("pan_tool"));
  connect(takeOver_, &QPushButton::clicked, this, std::move(onTakeOver));
  row->addWidget(takeOver_);
  handBack_ = outlinedButton(QStringLiteral("Devolver al bot"), QStringLiteral("handBackButton"));
  handBack_->setIconName(QStringLiteral("smart_toy"));
  connect(handBack_, &QPushButton::clicked, this, std::move(onHandBack));
  row->addWidget(handBack_);
}

void ConversationControlBar::update(ConversationBand band, bool acting) {
  setVisible(band != ConversationBand::none);
  switch (band) {
  case ConversationBand::none:
    // The text and buttons keep their last state while the bar is hidden. That does no harm,
    // because a call with another band sets them again.
    return;
  case ConversationBand::takeOver:
    text_->setText(QStringLiteral("El bot está respondiendo este chat automáticamente. Tomá el "
                                  "control para responder vos."));
    break;
  case ConversationBand::handBack:
    text_->setText(QStringLiteral(
        "Tomaste el control de este chat. El bot está en pausa y vos respondés a mano."));
    break;
  case ConversationBand::closed:
    text_->setText(QStringLiteral("Esta conversación está cerrada."));
    break;
  }
  takeOver_->setVisible(band == ConversationBand::takeOver);
  // The busy mark goes to the button on show. With acting true and the band at handBack, handBack_
  // is busy and takeOver_ is not; with closed, neither is.
  takeOver_->setBusy(band == ConversationBand::takeOver && acting);
  handBack_->setVisible(band == ConversationBand::handBack);
  handBack_->setBusy(band == ConversationBand::handBack && acting);
}

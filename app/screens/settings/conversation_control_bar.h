#pragma once

#include "screens/settings/conversation_rules.h"
#include "widgets/card_frame.h"

#include <functional>

class MaterialButton;
class QLabel;

// The bands over and under a conversation's messages: white, square, unbordered.
CardMetrics conversationBandMetrics();

// The white band over a conversation's messages: who answers the chat now, and the button that
// passes it to the other (the club's person or the assistant). An archived chat only says so.
class ConversationControlBar : public CardFrame {
  Q_OBJECT
public:
  ConversationControlBar(std::function<void()> onTakeOver, std::function<void()> onHandBack,
                         QWidget *parent = nullptr);

  // `acting`: a take-over, hand-back or archive is on its way.
  void update(ConversationBand band, bool acting);
  QLabel *textLabel() const { return text_; }
  MaterialButton *takeOverButton() const { return takeOver_; }
  MaterialButton *handBackButton() const { return handBack_; }

private:
  QLabel *text_;
  MaterialButton *takeOver_;
  MaterialButton *handBack_;
};

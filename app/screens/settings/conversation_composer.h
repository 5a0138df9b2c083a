#pragma once

#include "screens/settings/conversation_rules.h"
#include "widgets/card_frame.h"

#include <QString>

#include <functional>

class MaterialButton;
class MultiLineField;
class QLabel;
class QWidget;

// The white band at the foot of a conversation: the reply field and its send button while a
// person of the club has the chat, else a hint with the button that takes it over. Only the
// button sends; Enter starts a new line.
class ConversationComposer : public CardFrame {
  Q_OBJECT
public:
  ConversationComposer(std::function<void()> onSend, std::function<void()> onTakeOver,
                       QWidget *parent = nullptr);

  // `sending` a reply is on its way; `acting` a take-over, hand-back or archive.
  void update(ComposerFace face, bool sending, bool acting);
  QString text() const;
  void clear();
  MultiLineField *field() const { return field_; }
  MaterialButton *sendButton() const { return send_; }
  MaterialButton *takeOverButton() const { return takeOver_; }

private:
  QWidget *reply_;
  MultiLineField *field_;
  MaterialButton *send_;
  QWidget *hint_;
  MaterialButton *takeOver_;
};

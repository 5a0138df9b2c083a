#pragma once

#include "models/whatsapp_records.h"
#include "widgets/kit_list_view.h"

#include <QList>

class ConversationBubbleDelegate;

// The messages of one WhatsApp conversation as painted bubbles of one list, in the order
// given and kept by id across reloads. Each row is as high as its text laid out at the list's
// width, so a change of width lays the rows out again.
class ConversationMessageList : public KitListView {
  Q_OBJECT
public:
  explicit ConversationMessageList(QWidget *parent = nullptr);

  void setMessages(const QList<WhatsappMessageOut> &messages);
  ConversationBubbleDelegate *bubbles() const { return bubbles_; }
  // Once the rows given last are laid out, shows the end of the list, without animation.
  void jumpToEnd();
  // Shows the end and has no jump still on its way, which would move the view again.
  bool isAtEnd() const;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void followWidth();

  ConversationBubbleDelegate *bubbles_;
  int pendingJumps_ = 0;
};

#pragma once

#include "models/whatsapp_records.h"
#include "widgets/kit_list_view.h"

#include <functional>

// The club's WhatsApp conversations as painted rows of one list, in the service's order and
// kept by id across reloads; a click, Enter or Space opens one.
class ConversationList : public KitListView {
  Q_OBJECT
public:
  explicit ConversationList(std::function<void(const QString &conversationId)> onOpen,
                            QWidget *parent = nullptr);

  void setConversations(const QList<WhatsappConversationOut> &conversations);
  // The key of a conversation's row.
  static QString keyOf(const QString &conversationId);

private:
  std::function<void(const QString &)> onOpen_;
};

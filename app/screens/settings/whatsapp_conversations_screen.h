#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/whatsapp_records.h"

#include <QList>

#include <optional>

class AsyncContent;
class ConversationList;
class QTimer;
class Page;

// "Conversaciones": the club's WhatsApp chats with its assistant, in the service's order, each
// opening its conversation; back from one, the list is read again. It also reads the list
// quietly every 30 seconds, except while a load or another poll runs.
class WhatsappConversationsScreen : public Screen {
  Q_OBJECT

public:
  explicit WhatsappConversationsScreen(QWidget *parent = nullptr);

  // The timer's tick: a quiet reload, skipped while a load or a poll runs.
  void poll();
  bool isLoading() const { return loading_.isBusy(); }
  bool isPolling() const { return polling_.isBusy(); }
  const QList<WhatsappConversationOut> &conversations() const { return conversations_; }
  ConversationList *list() const { return list_; }
  void open(const QString &conversationId);

protected:
  void render() override;

private:
  void load(bool silent);

  Page *frame_;
  AsyncContent *content_;
  ConversationList *list_;
  QTimer *timer_;

  QList<WhatsappConversationOut> conversations_;
  // The first answer came: until then the page shows only its ring.
  bool loaded_ = false;
  // Why the last visible load failed, until one succeeds.
  std::optional<QString> failure_;
  ActionBusy loading_;
  ActionBusy polling_;
  ActionBusy opening_;
};

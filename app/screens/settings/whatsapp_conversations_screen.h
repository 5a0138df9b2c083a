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
// quietly every 30 seconds, except while a load or another poll runs. The list is the one the
// day view shows too (whatsappTodayConversationsProvider): a change made on either reaches the
// other.
class WhatsappConversationsScreen : public Screen {
  Q_OBJECT

public:
  explicit WhatsappConversationsScreen(QWidget *parent = nullptr);

  // The timer's tick: a quiet reload, skipped while a load or a poll runs.
  void poll();
  bool isLoading() const { return visibleLoad_ && reading_; }
  bool isPolling() const { return polling_; }
  const QList<WhatsappConversationOut> &conversations() const { return conversations_; }
  ConversationList *list() const { return list_; }
  void open(const QString &conversationId);

protected:
  void render() override;

private:
  // Reads the list again with the ring (F5, "Reintentar", back from a conversation).
  void load();

  Page *frame_;
  AsyncContent *content_;
  ConversationList *list_;
  QTimer *timer_;

  QList<WhatsappConversationOut> conversations_;
  // The first answer came: until then the page shows only its ring.
  bool loaded_ = false;
  // Why the last visible load failed, until one succeeds.
  std::optional<QString> failure_;
  // A read of the list is on its way; it shows its ring unless it is a quiet poll.
  bool reading_ = true;
  bool visibleLoad_ = true;
  bool polling_ = false;
  ActionBusy opening_;
};

/*
 * Feeds a conversation's messages to the bubble delegate and keeps its width in step with the
 * viewport. Setting messages swaps the rows without scrolling, so a caller that wants the newest
 * in view asks for the jump afterwards. The jump is deferred, and a counter of jumps still on
 * their way makes the end test answer no until they have run.
 */
#include "screens/settings/conversation_message_list.h"

#include "core/theme/theme_tokens.h"
#include "screens/settings/conversation_bubble_delegate.h"
#include "screens/settings/whatsapp_date.h"
#include "widgets/kit_list_model.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

namespace {

// Who wrote it, when, and what.
QString describe(const KitListRow &row, int role) {
  const auto *message = KitListModel::valueAs<WhatsappMessageOut>(row.value);
  if (!message) {
    return {};
  }
  if (role == Qt::AccessibleTextRole) {
    return message->content;
  }
  return (message->isOutgoing() ? QStringLiteral("Enviado, ") : QStringLiteral("Recibido, ")) +
         whatsappDateText(message->createdAt);
}

} // namespace

ConversationMessageList::ConversationMessageList(QWidget *parent)
    : KitListView(parent), bubbles_(new ConversationBubbleDelegate(this)) {
  setObjectName(QStringLiteral("messageList"));
  setAccessibleName(QStringLiteral("Mensajes"));
  setItemDelegate(bubbles_);
  // Messages are read, not opened or chosen.
  setSelectionMode(QAbstractItemView::NoSelection);
  rows()->setDescriber(describe);
  setContentRoom(theme::spacing::lg, theme::spacing::md, theme::spacing::md);
  // Gives the delegate a first width, since its own starts at 0.
  followWidth();
}

void ConversationMessageList::setMessages(const QList<WhatsappMessageOut> &messages) {
  QList<KitListRow> list;
  list.reserve(messages.size());
  // One row a key: a message the service lists twice keeps both rows.
  QSet<QString> keys;
  for (const WhatsappMessageOut &message : messages) {
    QString key = QStringLiteral("message:") + message.id;
    // Repeats are numbered from 2: three messages with id "a" get the keys "message:a",
    // "message:a#2" and "message:a#3".
    for (int copy = 2; keys.contains(key); ++copy) {
      key = QStringLiteral("message:%1#%2").arg(message.id).arg(copy);
    }
    keys.insert(key);
    list.append({key, KitListRow::Kind::item, QVariant::fromValue(message)});
  }
  rows()->setRows(std::move(list));
}

void ConversationMessageList::jumpToEnd() {
  ++pendingJumps_;
  // Runs once control is back in the event loop, and is dropped if the list is destroyed first.
  // The pending layout is forced before the scroll bar is read, as its maximum would otherwise
  // still belong to the old rows.
  QTimer::singleShot(0, this, [this] {
    --pendingJumps_;
    executeDelayedItemsLayout();
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->maximum());
  });
}

bool ConversationMessageList::isAtEnd() const {
  const QScrollBar *bar = verticalScrollBar();
  return pendingJumps_ == 0 && bar->value() == bar->maximum();
}

void ConversationMessageList::resizeEvent(QResizeEvent *event) {
  KitListView::resizeEvent(event);
  // A change of height alone wraps no text differently, so the rows stay as measured.
  if (event->size().width() != event->oldSize().width()) {
    followWidth();
  }
}

void ConversationMessageList::followWidth() {
  const int width = viewport()->width();
  // Skips the relayout when the delegate already has this width.
  if (width == bubbles_->listWidth()) {
    return;
  }
  bubbles_->setListWidth(width);
  // The heights the view holds were measured at the old width.
  scheduleDelayedItemsLayout();
}

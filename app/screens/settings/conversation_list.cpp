/*
 * Turns conversation records into keyed rows and turns an activated row back into a conversation
 * id. The key carries the id behind a prefix: keyOf writes it when the rows are set, and the
 * activation handler strips it before calling the owner's callback. The delegate paints the rows,
 * while the describer supplies their text for assistive tools.
 */
#include "screens/settings/conversation_list.h"

#include "core/theme/theme_tokens.h"
#include "screens/settings/conversation_row_delegate.h"
#include "screens/settings/status_chip.h"
#include "widgets/kit_list_model.h"

namespace {

const QString conversationPrefix = QStringLiteral("conversation:");

// As the card reads: who and the status, then the last message.
QString describe(const KitListRow &row, int role) {
  const auto conversation = row.value.value<WhatsappConversationOut>();
  if (role == Qt::AccessibleTextRole) {
    return conversation.displayName() + QStringLiteral(", ") +
           conversationStatusLook(conversation.status).label;
  }
  // A missing preview and one of blanks alone both read as no messages.
  const QString preview = conversation.lastMessagePreview.value_or(QString()).trimmed();
  return preview.isEmpty() ? QStringLiteral("Sin mensajes") : preview;
}

} // namespace

ConversationList::ConversationList(std::function<void(const QString &)> onOpen, QWidget *parent)
    : KitListView(parent), onOpen_(std::move(onOpen)) {
  setObjectName(QStringLiteral("conversationList"));
  setAccessibleName(QStringLiteral("Conversaciones"));
  auto *delegate = new ConversationRowDelegate(this);
  delegate->setRowSpacing(theme::spacing::sm);
  setItemDelegate(delegate);
  rows()->setDescriber(describe);
  setContentRoom(0, 0, theme::spacing::md);
  connect(this, &KitListView::itemActivated, this, [this](const QString &key) {
    // An empty std::function throws when called, so it is tested first. The key "conversation:42"
    // passes "42" on.
    if (key.startsWith(conversationPrefix) && onOpen_) {
      onOpen_(key.mid(conversationPrefix.size()));
    }
  });
}

QString ConversationList::keyOf(const QString &conversationId) {
  return conversationPrefix + conversationId;
}

// Replaces the whole set of rows; the order given is the order shown.
void ConversationList::setConversations(const QList<WhatsappConversationOut> &conversations) {
  QList<KitListRow> list;
  list.reserve(conversations.size());
  for (const WhatsappConversationOut &conversation : conversations) {
    list.append(
        {keyOf(conversation.id), KitListRow::Kind::item, QVariant::fromValue(conversation)});
  }
  rows()->setRows(std::move(list));
}

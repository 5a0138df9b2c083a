/*
 * Turns the list of conversations into the button's icon, colours, tooltip and count, in one pass
 * that keeps two separate tallies.
 */
#include "screens/today/today_whatsapp_rules.h"

#include "core/theme/status_colors.h"

namespace today {

WhatsappButtonLook whatsappButtonLook(const QList<WhatsappConversationOut> &conversations,
                                      const QDateTime &startOfToday) {
  int waiting = 0;
  int activeToday = 0;
  for (const WhatsappConversationOut &conversation : conversations) {
    if (conversation.isHandoff())
      ++waiting;
    // A conversation without a last message is not counted; one with a message exactly at
    // `startOfToday` is.
    if (!conversation.isClosed() && conversation.lastMessageAt &&
        conversation.lastMessageAt->toLocalTime() >= startOfToday)
      ++activeToday;
  }
  // Waiting customers take over the whole look: 2 waiting and 5 active show 2, not 7.
  if (waiting > 0) {
    const QString tooltip =
        waiting == 1 ? QStringLiteral("Un cliente espera atención del club en WhatsApp")
                     : QString::number(waiting) +
                           QStringLiteral(" clientes esperan atención del club en WhatsApp");
    return {QStringLiteral("support_agent"), theme::status::alert, tooltip, waiting,
            theme::status::alert};
  }
  return {QStringLiteral("chat"), theme::status::whatsapp,
          QStringLiteral("Conversaciones de WhatsApp"), activeToday, theme::status::whatsappBadge};
}

} // namespace today

/*
 * Turns a conversation's status into an icon, words and a colour, and paints a pill with them.
 */
#include "screens/settings/status_chip.h"

#include "core/theme/shared_shades.h"
#include "core/theme/theme_tokens.h"

ConversationStatusLook conversationStatusLook(const QString &status) {
  if (status == u"handoff") {
    return {QStringLiteral("support_agent"), QStringLiteral("En pausa"), theme::shades::amber};
  }
  if (status == u"closed") {
    return {QStringLiteral("lock"), QStringLiteral("Cerrada"), theme::colors::hint};
  }
  // An unknown or empty status also ends here, so the chip is never left blank.
  return {QStringLiteral("smart_toy"), QStringLiteral("Bot activo"), theme::colors::primary};
}

// The pill starts with no text and no colour; setStatus() fills both, so the first status and
// later ones take the same path.
StatusChip::StatusChip(const QString &status, QWidget *parent)
    : Pill(QString(), QColor(), theme::pills::status, parent) {
  setObjectName(QStringLiteral("statusChip"));
  setStatus(status);
}

void StatusChip::setStatus(const QString &status) {
  status_ = status;
  const ConversationStatusLook look = conversationStatusLook(status);
  setText(look.label);
  setIconName(look.iconName);
  setColor(theme::color(look.color));
  setAccessibleName(look.label);
}

#pragma once

#include "models/whatsapp_records.h"

#include <QDateTime>
#include <QList>
#include <QRgb>

namespace today {
// How the WhatsApp button shows the day's conversations.
struct WhatsappButtonLook {
  QString iconName;
  QRgb background;
  QString tooltip;
  // Drawn only above 0.
  int badge = 0;
  QRgb badgeColor;

  friend bool operator==(const WhatsappButtonLook &, const WhatsappButtonLook &) = default;
};

// Red with the number of customers waiting for a person while any waits; else green with the
// number of conversations still open that had a message since `startOfToday`.
WhatsappButtonLook whatsappButtonLook(const QList<WhatsappConversationOut> &conversations,
                                      const QDateTime &startOfToday);
} // namespace today

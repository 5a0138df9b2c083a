#pragma once

#include "repositories/clubs_repository.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

// The assistant's settings as the page holds them when a save starts: the two switches' values
// and the four texts as typed.
struct WhatsappConfigForm {
  bool enabled = false;
  bool waitlistNotices = false;
  QString phoneNumberId;
  QString displayPhoneNumber;
  QString agentDisplayName;
  QString greeting;
};

// Why the typed phone_number_id cannot be one Meta gave, or none; nothing typed is no id.
std::optional<QString> phoneNumberIdProblem(const QString &text);

// What is sent for the form: each text trimmed, and null when nothing is left of it; or, when
// the form may not be stored, why. The assistant and the WhatsApp waitlist notices both need
// the number's id, checked in that order.
std::variant<WhatsappConfigInput, QString> whatsappConfigToSave(const WhatsappConfigForm &form);

// What the person reads after the service tested the number, and the number it reported when
// the test worked (to show in the visible number's field), if any.
struct WhatsappTestOutcome {
  QString message;
  std::optional<QString> displayPhoneNumber;

  friend bool operator==(const WhatsappTestOutcome &, const WhatsappTestOutcome &) = default;
};
WhatsappTestOutcome whatsappTestOutcome(const QJsonObject &answer);

// The words of a number connected through Meta's sign-up, naming the number when there is one.
QString connectedNumberText(const QString &displayPhoneNumber);

#pragma once

#include "models/notification_records.h"

#include <QString>
#include <QWidget>

#include <functional>

class MaterialButton;
class QLabel;

// A customer who asked the assistant for a person: the number (or "Cliente de WhatsApp"),
// when, what they said, and the ways to answer or to mark it seen.
class HandoffCard : public QWidget {
  Q_OBJECT
public:
  HandoffCard(std::function<void(const QString &phone)> onReply,
              std::function<void(const ClubNotificationOut &)> onSeen, QWidget *parent = nullptr);

  void update(const ClubNotificationOut &notification);
  MaterialButton *replyButton() const { return reply_; }
  MaterialButton *seenButton() const { return seen_; }

private:
  std::function<void(const QString &)> onReply_;
  std::function<void(const ClubNotificationOut &)> onSeen_;
  ClubNotificationOut notification_;
  QLabel *title_;
  QLabel *when_;
  QLabel *body_;
  MaterialButton *reply_;
  MaterialButton *seen_;
};

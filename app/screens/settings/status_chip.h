#pragma once

#include "widgets/pill.h"

#include <QRgb>
#include <QString>

// How a conversation's status looks: its icon, its words and its colour. Any status but
// "handoff" and "closed" is the assistant's.
struct ConversationStatusLook {
  QString iconName;
  QString label;
  QRgb color = 0;

  friend bool operator==(const ConversationStatusLook &, const ConversationStatusLook &) = default;
};
ConversationStatusLook conversationStatusLook(const QString &status);

// The status badge of a WhatsApp conversation, on the list and on the conversation's page.
class StatusChip : public Pill {
  Q_OBJECT
public:
  explicit StatusChip(const QString &status, QWidget *parent = nullptr);

  void setStatus(const QString &status);
  QString status() const { return status_; }

private:
  QString status_;
};

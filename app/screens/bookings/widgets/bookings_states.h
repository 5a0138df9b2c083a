#pragma once

#include <QWidget>

class QLabel;

// What a view of the bookings hub shows in place of its content when there is nothing to show
// for how it is looked at (no court, no hours, no booking that day); its loading and failure
// faces come from AsyncContent.

// A large grey icon, the title and, when given, a message in small type, all centred.
class BookingsEmptyState : public QWidget {
  Q_OBJECT
public:
  BookingsEmptyState(const QString &iconName, const QString &title,
                     const QString &message = QString(), QWidget *parent = nullptr);

  QLabel *titleLabel() const { return title_; }
  // Null when no message was given.
  QLabel *messageLabel() const { return message_; }

private:
  QLabel *title_;
  QLabel *message_ = nullptr;
};

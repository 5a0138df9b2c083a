#pragma once

#include <QFrame>

class MaterialButton;
class QLabel;

// A tinted band across the top of the content: an icon, a bold title, a line of text and one
// text button. Green for an invitation that is good news, amber for something pending.
class Banner : public QFrame {
  Q_OBJECT
public:
  enum class Tone { success, warning };

  struct Content {
    Tone tone = Tone::success;
    QString iconName;
    QString title;
    QString message;
    QString actionLabel;
    // The action button's object name of purpose ("resendVerificationButton").
    QString actionObjectName;
  };

  explicit Banner(const Content &content, QWidget *parent = nullptr);

  Tone tone() const { return tone_; }
  QLabel *titleLabel() const { return title_; }
  QLabel *messageLabel() const { return message_; }
  MaterialButton *actionButton() const { return action_; }

private:
  Tone tone_;
  QLabel *title_;
  QLabel *message_;
  MaterialButton *action_;
};

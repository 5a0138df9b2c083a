#pragma once

#include <QFrame>

#include <optional>

class QLabel;

// The red-tinted box inside the sign-in and registration forms that holds the failure of the
// last attempt: an error icon and the text, shown as plain text since it may come from the
// service. Hidden while there is no error.
class AuthErrorPanel : public QFrame {
  Q_OBJECT
public:
  explicit AuthErrorPanel(QWidget *parent = nullptr);

  void update(const std::optional<QString> &error);
  QString text() const;

private:
  QLabel *text_;
};

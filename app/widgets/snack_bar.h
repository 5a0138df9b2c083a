#pragma once

#include "core/theme/theme_tokens.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class IconLabel;
class QLabel;
class QPushButton;

struct SnackBarAction {
  QString label;
  std::function<void()> onPressed;
};

struct SnackBarMessage {
  QString text;
  std::chrono::milliseconds duration = theme::durations::snackBar;
  std::optional<SnackBarAction> action;
  // Green, with a check mark: something the person did went through.
  bool success = false;
  // Red: something happened that needs the desk's attention now.
  bool error = false;
};

// The transient message bar of a window: floating above the bottom of the content with rounded
// corners. Messages queue up and show one after the other, each for its own duration.
class SnackBarHost : public QFrame {
  Q_OBJECT
public:
  // The host of the widget's window, created on first use (nullptr only for a null widget when
  // `create` is false).
  static SnackBarHost *of(QWidget *anyWidgetOfWindow, bool create = true);

  void enqueue(const SnackBarMessage &message);
  // The message on screen (empty when none) and the ones waiting their turn.
  QString currentText() const;
  QStringList pendingTexts() const;
  bool isShowing() const { return current_.has_value(); }
  // Ends the current message now; the next one, if any, follows.
  void dismissCurrent();

signals:
  void messageShown(const QString &text);
  void messageHidden(const QString &text);

protected:
  bool eventFilter(QObject *object, QEvent *event) override;

private:
  explicit SnackBarHost(QWidget *window);
  void showNext();
  void place();

  QLabel *label_;
  IconLabel *icon_;
  QPushButton *actionButton_;
  QTimer timer_;
  std::optional<SnackBarMessage> current_;
  QList<SnackBarMessage> queue_;
};

// Shows a message on the window of `context` (any widget of it), after those already queued.
void showSnackBar(QWidget *context, const QString &text,
                  std::chrono::milliseconds duration = theme::durations::snackBar,
                  std::optional<SnackBarAction> action = std::nullopt);
// The green message with a check mark.
void showSuccessSnackBar(QWidget *context, const QString &text,
                         std::chrono::milliseconds duration = theme::durations::snackBar);

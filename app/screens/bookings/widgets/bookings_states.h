#pragma once

#include <QWidget>

#include <functional>

class MaterialButton;
class QLabel;

// What a view of the bookings hub shows in place of its content: nothing to show, a failed
// load with a retry, or a load under way.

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

// "Error al cargar" under a large red icon, the failure's text on at most three lines and
// "Reintentar".
class BookingsErrorState : public QWidget {
  Q_OBJECT
public:
  explicit BookingsErrorState(std::function<void()> onRetry, QWidget *parent = nullptr);

  void setError(const QString &text);
  QLabel *errorLabel() const { return error_; }
  MaterialButton *retryButton() const { return retry_; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void showError();

  QString text_;
  QLabel *error_;
  MaterialButton *retry_;
};

// A centred progress ring.
class BookingsLoadingState : public QWidget {
  Q_OBJECT
public:
  explicit BookingsLoadingState(QWidget *parent = nullptr);
};

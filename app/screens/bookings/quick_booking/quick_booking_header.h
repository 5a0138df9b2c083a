#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;

// "Nueva reserva" over the day being booked, with the close button.
class QuickBookingHeader : public QFrame {
  Q_OBJECT
public:
  QuickBookingHeader(const QString &dateText, std::function<void()> onClose,
                     QWidget *parent = nullptr);

  QToolButton *closeButton() const { return close_; }
  QLabel *dateLabel() const { return date_; }

private:
  QLabel *date_;
  QToolButton *close_;
};

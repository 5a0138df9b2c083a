#pragma once

#include "widgets/status_badge.h"

// A booking's status as a pill tinted with the status's colour; a status the panel does not
// know is shown as it comes, in grey.
class BookingStatusBadge : public StatusBadge {
  Q_OBJECT
public:
  explicit BookingStatusBadge(const QString &status, QWidget *parent = nullptr);

  void setStatus(const QString &status);
};

#pragma once

#include "widgets/status_badge.h"

#include <optional>

// A booking's deposit as a pill: the deposit status's label and, when there is one, the amount
// in whole pesos ("Seña pagada $1500").
class BookingDepositBadge : public StatusBadge {
  Q_OBJECT
public:
  BookingDepositBadge(const QString &status, std::optional<qint64> amountCents,
                      QWidget *parent = nullptr);

  void setDeposit(const QString &status, std::optional<qint64> amountCents);
};

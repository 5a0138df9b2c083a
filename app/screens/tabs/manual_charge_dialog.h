#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// A line at a typed price ("Otro consumo").
struct ManualCharge {
  qint64 cents = 0;
  QString name{};
};

// What the two fields say: the line when both can be read, else the error of each field.
struct ManualChargeCheck {
  std::optional<ManualCharge> charge{};
  QString descriptionError{};
  QString priceError{};
};

ManualChargeCheck checkManualCharge(const QString &description, const QString &price);

// Asks a description and a price in pesos; nothing when cancelled.
QCoro::Task<std::optional<ManualCharge>> askManualCharge(QWidget *anchor);

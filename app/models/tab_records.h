#pragma once

#include "core/json/record_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Tabs ("cuentas") of what customers consume at the club until they pay. The service owns the
// totals; the panel only shows them. Times without a zone are the club's wall-clock time.

// One tab in a list of tabs.
struct TabSummaryOut {
  QString id;
  std::optional<QString> userId;
  QString displayName = QStringLiteral("Cliente");
  QString currency = QStringLiteral("ARS");
  qint64 totalCents = 0;
  qint64 paidCents = 0;
  int itemCount = 0;
  QDateTime openedAt;
  std::optional<QString> paymentMethod;
  std::optional<QString> bookingId;
  std::optional<QString> customerName;

  static const RecordFields<TabSummaryOut> &fields();
  static TabSummaryOut fromJson(const QJsonObject &json);

  friend bool operator==(const TabSummaryOut &, const TabSummaryOut &) = default;
};

// One line of a tab.
struct TabItemOut {
  QString id;
  QString name;
  int qty = 1;
  qint64 lineTotalCents = 0;
  QDateTime createdAt;

  static const RecordFields<TabItemOut> &fields();
  static TabItemOut fromJson(const QJsonObject &json);

  friend bool operator==(const TabItemOut &, const TabItemOut &) = default;
};

// One tab with its lines.
struct TabOut {
  QString id;
  std::optional<QString> userId;
  QString displayName = QStringLiteral("Cliente");
  // "open" while consumption can be added, "settled" once paid; anything else is voided.
  QString status = QStringLiteral("open");
  QString currency = QStringLiteral("ARS");
  qint64 totalCents = 0;
  qint64 paidCents = 0;
  std::optional<QDateTime> settledAt;
  QList<TabItemOut> items;

  bool isOpen() const { return status == u"open"; }

  static const RecordFields<TabOut> &fields();
  static TabOut fromJson(const QJsonObject &json);

  friend bool operator==(const TabOut &, const TabOut &) = default;
};

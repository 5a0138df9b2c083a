#pragma once

#include "core/http/http_client.h"
#include "models/court_records.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The ten values a court is created or replaced with; every key is always sent, a court
// without a price of its own sends its price as null.
struct CourtInput {
  QString name{};
  bool isCovered = false;
  bool hasSyntheticGrass = true;
  bool hasBlindex = true;
  QString surfaceType = QStringLiteral("synthetic_grass");
  std::optional<qint64> pricePerSlotCents{};
  bool isActive = true;
  QString firstSlotTime = QStringLiteral("08:00");
  int slotDurationMinutes = 90;
  QString lastSlotEndTime = QStringLiteral("23:00");

  friend bool operator==(const CourtInput &, const CourtInput &) = default;
};

class CourtsRepository {
public:
  explicit CourtsRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<CourtOut>> listCourts(const QString &clubId) const;
  // Asked by the day's own calendar date, so a late evening never asks for tomorrow.
  QCoro::Task<CourtAvailableSlotsOut> getAvailableSlots(const QString &clubId,
                                                        const QString &courtId, QDate day) const;
  QCoro::Task<CourtOut> createCourt(const QString &clubId, const CourtInput &court) const;
  QCoro::Task<CourtOut> updateCourt(const QString &clubId, const QString &courtId,
                                    const CourtInput &court) const;
  QCoro::Task<> deleteCourt(const QString &clubId, const QString &courtId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};

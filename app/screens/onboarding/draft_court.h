#pragma once

#include "repositories/courts_repository.h"
#include "repositories/pricing_repository.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTime>

#include <optional>

// One price band of a court still to be created: a weekday (0 is Monday) and its times.
struct DraftRule {
  int day = 0;
  QTime start{8, 0};
  QTime end{23, 0};
  qint64 priceCents = 0;

  friend bool operator==(const DraftRule &, const DraftRule &) = default;
};

// A court the wizard creates when its step is left; it lives only in the wizard until then.
struct DraftCourt {
  QString name{};
  bool covered = true;
  bool syntheticGrass = true;
  bool blindex = true;
  QString surface = QStringLiteral("synthetic_grass");
  // None when the court is priced by its bands.
  std::optional<qint64> singlePriceCents{};
  QTime firstSlot{8, 0};
  int slotMinutes = 90;
  QTime closing{23, 0};
  QList<DraftRule> bands{};

  friend bool operator==(const DraftCourt &, const DraftCourt &) = default;
};

Q_DECLARE_METATYPE(DraftCourt)
Q_DECLARE_METATYPE(DraftRule)

// A draft court on its way to the service: once the court exists its id is kept, and the bands
// already created are counted, so that "Continuar" after a failure sends only what is missing.
struct PendingCourt {
  DraftCourt court{};
  std::optional<QString> createdId{};
  int bandsCreated = 0;
};

CourtInput courtInputOf(const DraftCourt &court);
// A band ending at "00:00" runs to the end of its day.
PricingRuleInput ruleInputOf(const QString &courtId, const DraftRule &band);

// "08:00 → 23:00 · 90 min".
QString courtHoursText(const QString &firstSlot, const QString &closing, int slotMinutes);
// "Lunes · $5000": whole pesos, truncated, without separators.
QString draftRuleTitle(const DraftRule &band);
// "22:00 - 00:00".
QString draftRuleTimes(const DraftRule &band);

#pragma once

#include "core/storage/monotributo_snooze_store.h"
#include "models/club_settings_records.h"
#include "models/fiscal_records.h"
#include "models/shop_records.h"
#include "models/tab_records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace today {

// What the alerts are drawn from. Data still loading or failed comes as empty (no policy).
struct AlertInputs {
  std::optional<ClubPolicyOut> policy;
  QList<FiscalBillingStatus> billing;
  // The silence of each emitter key read so far; a key not yet read holds its card back.
  QHash<QString, std::optional<MonotributoSnooze>> silences;
  QList<TabSummaryOut> openTabs;
  QList<ProductOut> products;
  QDateTime now;
};

// One card of the alerts section.
struct AlertCardValue {
  QString key;
  QString iconName;
  QRgb color;
  QString title;
  QString body;
  QString actionLabel;
  QString actionRoute;
  // The emitter a close button silences, and whether it is over its cap now.
  std::optional<QString> silenceKey;
  bool over = false;
};

// How long a silenced monotributo warning stays hidden.
inline constexpr qint64 monotributoSilenceSecs = 7 * 24 * 3600;

// The emitter's key in the preferences: its id, or "main" for the club's own.
QString emitterKey(const FiscalBillingStatus &status);
bool isOverCap(const FiscalBillingStatus &status);
// The whole per cent of a fraction of the cap: 0.29 is 29, 0.857 is 85.
qint64 wholePercent(double fraction);
// The emitters whose warning is due; also those whose silence must be read first.
QList<FiscalBillingStatus> nearCapEmitters(const QList<FiscalBillingStatus> &billing);
// The cards in the order the page shows them.
QList<AlertCardValue> alertCards(const AlertInputs &inputs);

} // namespace today

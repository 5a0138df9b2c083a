/*
 * Converts court drafts and their price bands into the inputs the repositories take, and into the
 * texts the cards show. A court's bands are not part of its own input: each becomes a separate
 * rule that needs the court's id, so the court has to exist first.
 */
#include "screens/onboarding/draft_court.h"

#include "core/format/money_format.h"
#include "screens/common/court_time.h"
#include "screens/common/schedule_days.h"

CourtInput courtInputOf(const DraftCourt &court) {
  CourtInput input;
  input.name = court.name;
  input.isCovered = court.covered;
  input.hasSyntheticGrass = court.syntheticGrass;
  input.hasBlindex = court.blindex;
  input.surfaceType = court.surface;
  // Stays empty for a court priced by its bands, which is different from a price of 0.
  input.pricePerSlotCents = court.singlePriceCents;
  input.isActive = true;
  input.firstSlotTime = courtTimeText(court.firstSlot);
  input.slotDurationMinutes = court.slotMinutes;
  input.lastSlotEndTime = courtTimeText(court.closing);
  return input;
}

PricingRuleInput ruleInputOf(const QString &courtId, const DraftRule &band) {
  // Rules count minutes from midnight: a band starting at 18:30 gives 18 * 60 + 30 = 1110.
  return PricingRuleInput{.courtId = courtId,
                          .dayOfWeek = band.day,
                          .startMinute = band.start.hour() * 60 + band.start.minute(),
                          .endMinute = endMinuteOfDay(band.end),
                          .priceCents = band.priceCents};
}

QString courtHoursText(const QString &firstSlot, const QString &closing, int slotMinutes) {
  return firstSlot + QStringLiteral(" → ") + closing + QStringLiteral(" · ") +
         QString::number(slotMinutes) + QStringLiteral(" min");
}

QString draftRuleTitle(const DraftRule &band) {
  return scheduleDayName(band.day) + QStringLiteral(" · ") + formatMoneyCents(band.priceCents);
}

QString draftRuleTimes(const DraftRule &band) {
  return courtTimeText(band.start) + QStringLiteral(" - ") + courtTimeText(band.end);
}

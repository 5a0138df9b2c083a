/*
 * Sends the requests that list, create, replace and delete a club's courts and ask for one court's
 * free slots on a day. Each method builds a path below the club, passes it with the shared client
 * to ServiceCall and returns a task for the decoded answer. Creating and updating use one body
 * builder, so both send the same keys.
 */
#include "repositories/courts_repository.h"

#include "repositories/service_call.h"

#include <utility>

namespace {

const QString courts = QStringLiteral("courts");

// An update sends the whole court, not just what changed. Renaming a court with an otherwise fresh
// CourtInput would also send 90-minute slots from 08:00 to 23:00, so start from the court's
// present values and change those.
JsonBody courtBody(const CourtInput &court) {
  return JsonBody()
      .always("name", court.name)
      .always("is_covered", court.isCovered)
      .always("has_synthetic_grass", court.hasSyntheticGrass)
      .always("has_blindex", court.hasBlindex)
      .always("surface_type", court.surfaceType)
      .always("price_per_slot_cents", court.pricePerSlotCents)
      .always("is_active", court.isActive)
      .always("first_slot_time", court.firstSlotTime)
      .always("slot_duration_minutes", court.slotDurationMinutes)
      .always("last_slot_end_time", court.lastSlotEndTime);
}

} // namespace

// The repository shares ownership of the client, so the client lives at least as long as the
// repository does.
CourtsRepository::CourtsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<CourtOut>> CourtsRepository::listCourts(const QString &clubId) const {
  return ServiceCall::get(client_, clubPath(clubId, {courts})).list<CourtOut>();
}

QCoro::Task<CourtAvailableSlotsOut> CourtsRepository::getAvailableSlots(const QString &clubId,
                                                                        const QString &courtId,
                                                                        QDate day) const {
  return ServiceCall::get(client_,
                          clubPath(clubId, {courts, courtId, QStringLiteral("available-slots")}))
      .query(RequestQuery().always("date", day))
      .record<CourtAvailableSlotsOut>();
}

QCoro::Task<CourtOut> CourtsRepository::createCourt(const QString &clubId,
                                                    const CourtInput &court) const {
  return ServiceCall::post(client_, clubPath(clubId, {courts}))
      .body(courtBody(court))
      .record<CourtOut>();
}

QCoro::Task<CourtOut> CourtsRepository::updateCourt(const QString &clubId, const QString &courtId,
                                                    const CourtInput &court) const {
  return ServiceCall::put(client_, clubPath(clubId, {courts, courtId}))
      .body(courtBody(court))
      .record<CourtOut>();
}

QCoro::Task<> CourtsRepository::deleteCourt(const QString &clubId, const QString &courtId) const {
  return ServiceCall::del(client_, clubPath(clubId, {courts, courtId})).nothing();
}

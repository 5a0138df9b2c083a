// Feeds arbitrary bytes through the JSON decoding of an answer and every record reader, as an
// object answer and as a list answer. A reader may only succeed or throw FormatError: any
// other exception, crash or undefined behaviour is a finding. A long list read straight from
// the bytes must give what Qt's JSON gives, or leave the bytes to it.

#include "core/json/format_error.h"
#include "core/json/json_answer.h"
#include "models/analytics_records.h"
#include "models/auth_records.h"
#include "models/booking_records.h"
#include "models/class_records.h"
#include "models/club_records.h"
#include "models/club_settings_records.h"
#include "models/court_records.h"
#include "models/event_hall_records.h"
#include "models/fiscal_records.h"
#include "models/match_records.h"
#include "models/notification_records.h"
#include "models/payment_records.h"
#include "models/player_records.h"
#include "models/review_records.h"
#include "models/shop_records.h"
#include "models/tab_records.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "models/tournament_story_records.h"
#include "models/whatsapp_records.h"

#include <cstddef>
#include <cstdint>

namespace {

using Reader = void (*)(const QJsonValue &body);

// Each instantiation is an ordinary function with the Reader signature, which lets one table hold
// readers for unrelated record types. T is named only as the template argument, and the records
// read are thrown away.
template <typename T> void readBoth(const QJsonValue &body) {
  // The object and the list reading each have a try of their own, so a FormatError from the first
  // does not skip the second. Only FormatError is caught: any other exception leaves the target
  // and ends the run as a finding.
  try {
    (void)readObject<T>(body);
  } catch (const FormatError &) {
  }
  try {
    (void)readList<T>(body);
  } catch (const FormatError &) {
  }
}

// One line per record read from the service.
const Reader readers[] = {
    readBoth<Token>,
    readBoth<UserOut>,
    readBoth<ClubMemberOut>,
    readBoth<ClubOut>,
    readBoth<ClubPolicyOut>,
    readBoth<ClubWhatsappConfigOut>,
    readBoth<ClubTransferConfigOut>,
    readBoth<ClubCheckoutConfigOut>,
    readBoth<ClubPaymentProviderOut>,
    readBoth<CourtOut>,
    readBoth<CourtAvailableSlotsOut>,
    readBoth<ClubScheduleOut>,
    readBoth<PricingRuleOut>,
    readBoth<CourtClosureOut>,
    readBoth<BookingOut>,
    readBoth<BookingBalance>,
    readBoth<WaitlistEntryOut>,
    readBoth<ClubNotificationOut>,
    readBoth<PaymentOut>,
    readBoth<TransferActivityOut>,
    readBoth<PlayerDetail>,
    readBoth<PlayerDirectoryItem>,
    readBoth<PlayerSearchResult>,
    readBoth<PlayerLeaderboard>,
    readBoth<PlayerRankingEntry>,
    readBoth<DashboardOut>,
    readBoth<RevenueOut>,
    readBoth<OccupancyOut>,
    readBoth<NoShowOut>,
    readBoth<FiscalDocumentOut>,
    readBoth<FiscalDocumentListOut>,
    readBoth<ClubFiscalConfigOut>,
    readBoth<FiscalEmitterOut>,
    readBoth<FiscalBillingStatus>,
    readBoth<TabSummaryOut>,
    readBoth<TabOut>,
    readBoth<WhatsappConversationOut>,
    readBoth<WhatsappMessageOut>,
    readBoth<TournamentOut>,
    readBoth<GroupWindow>,
    readBoth<TournamentMatchOut>,
    readBoth<TournamentSlotOut>,
    readBoth<TournamentRegistrationOut>,
    readBoth<GroupsOut>,
    readBoth<LeagueStandingsOut>,
    readBoth<AmericanoStandingsOut>,
    readBoth<BracketOut>,
    readBoth<TournamentStandingOut>,
    readBoth<TournamentAnnouncement>,
    readBoth<TournamentStoryOut>,
    readBoth<TournamentCandidatesResponse>,
    readBoth<ProductOut>,
    readBoth<ProductCategoryOut>,
    readBoth<StockMovementOut>,
    readBoth<StoreInventoryOut>,
    readBoth<StoreTopProduct>,
    readBoth<StoreStockout>,
    readBoth<StoreStatsOut>,
    readBoth<BulkImportError>,
    readBoth<BulkImportResult>,
    readBoth<InvoiceLine>,
    readBoth<InvoiceParseResult>,
    readBoth<StockReceiptResult>,
    readBoth<StoreOrderItemOut>,
    readBoth<StoreOrderOut>,
    readBoth<ClassTypeOut>,
    readBoth<TemplateCoachLineOut>,
    readBoth<ClassSlotTemplateOut>,
    readBoth<ClubCoachOut>,
    readBoth<ClassSessionWithStatsOut>,
    readBoth<ClassBookingOut>,
    readBoth<ClassStudentSummaryOut>,
    readBoth<ClassStudentBookingOut>,
    readBoth<ClassSubscriptionOut>,
    readBoth<ClassStudentDetailOut>,
    readBoth<ClassMembershipPlanOut>,
    readBoth<EventHallPhotoOut>,
    readBoth<EventHallScheduleOut>,
    readBoth<EventHallOut>,
    readBoth<EventHallBookingOut>,
    readBoth<EventHallBalance>,
    readBoth<MatchOut>,
    readBoth<UserSummary>,
    readBoth<ExternalGuestOut>,
    readBoth<OpenMatchOut>,
    readBoth<ClubReviewOut>,
    readBoth<CourtReviewOut>,
    readBoth<ReviewSummary>,
};

// The records that a long list answer holds, read from the bytes and through Qt's JSON.
template <typename T> void readFromBytesAsQtDoes(const QByteArray &bytes) {
  // An empty optional means the direct reader declined these bytes, which is allowed, so there is
  // nothing to compare. An optional holding an empty list is still an answer and goes on to the
  // comparison.
  const std::optional<QList<T>> fromBytes = T::fields().readList(bytes);
  if (!fromBytes) {
    return;
  }
  // Both the parse and the record reading stand inside the try, since either may throw FormatError
  // for bytes the direct reader has already accepted.
  try {
    if (readList<T>(parseJsonBody(bytes)) != *fromBytes) {
      __builtin_trap();
    }
  } catch (const FormatError &) {
    // Elsewhere here a FormatError is a normal refusal. At this point it means the two paths
    // disagree on whether the bytes are valid, so it counts as a finding.
    __builtin_trap();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // The constructor copies the input and ends the copy with a zero byte, which the fuzzer's own
  // buffer does not promise.
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  // The direct readers go before the parse because a body that fails to parse returns early below.
  // In this order, malformed bytes that a direct reader wrongly accepts are still caught.
  readFromBytesAsQtDoes<BookingOut>(bytes);
  readFromBytesAsQtDoes<PlayerDirectoryItem>(bytes);
  QJsonValue body;
  try {
    body = parseJsonBody(bytes);
  } catch (const FormatError &) {
    return 0;
  }
  // The readers take the body by const reference, so one parse serves the whole table.
  for (const Reader read : readers) {
    read(body);
  }
  // A policy that was read goes back out without losing a value.
  if (body.isObject()) {
    try {
      const ClubPolicyOut policy = ClubPolicyOut::fromJson(body.toObject());
      QJsonObject again = policy.toJson();
      // The check relies on toJson leaving club_id out: were it written, a policy with an id other
      // than "c" would differ below and trap.
      again.insert(QStringLiteral("club_id"), QStringLiteral("c"));
      // The two written forms are compared, so the check starts from the policy as read: input
      // members that fromJson does not keep play no part.
      if (ClubPolicyOut::fromJson(again).toJson() != policy.toJson()) {
        __builtin_trap();
      }
    } catch (const FormatError &) {
    }
  }
  return 0;
}

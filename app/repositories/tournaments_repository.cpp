/*
 * Covers a club's tournaments over HTTP, from creation and registrations to matches, slots,
 * standings, announcements and the story picture. Each method builds its path with
 * tournamentsPath, adds a query or body where needed, and picks the reader for the answer. Three
 * endpoints may answer with nothing, and their readers share isEmptyAnswer to turn that into an
 * empty object, an empty list or none. Results are not stored, so a caller that generates or moves
 * something works from the returned records or asks again.
 */
#include "repositories/tournaments_repository.h"

#include "core/http/url_building.h"
#include "repositories/service_call.h"

#include <QJsonArray>

#include <initializer_list>
#include <utility>

namespace {

// Qt defines slots as a keyword macro that expands to nothing, so a constant of that plain name
// would break the code wherever the macro is active.
const QString slotsSegment = QStringLiteral("slots");
const QString story = QStringLiteral("story");

// "/clubs/{clubId}/tournaments[/...]", every segment percent-encoded.
QString tournamentsPath(const QString &clubId, std::initializer_list<QString> suffix = {}) {
  // Without a suffix this is the collection itself, which listTournaments and createTournament
  // share: the first gets it, the second posts to it.
  QStringList segments{QStringLiteral("clubs"), clubId, QStringLiteral("tournaments")};
  // The suffix is copied into a list within this call, because the array behind an
  // initializer_list lives no longer than the expression that made it.
  segments.append(QList<QString>(suffix));
  return apiPath(segments);
}

// A trimmed name, or none when nothing is left of it.
std::optional<QString> filledName(const std::optional<QString> &name) {
  // The presence test has to come first, since the name is dereferenced right after it. "  Ana "
  // becomes "Ana", and a name of three blanks becomes none.
  if (!name || name->trimmed().isEmpty()) {
    return std::nullopt;
  }
  return name->trimmed();
}

// Flattens two players into one object with prefixed keys. A first player with user id u7 and a
// second one known only as " Leo " give player1_user_id "u7" and player2_name "Leo".
QJsonObject quickPairJson(const QuickPairInput &pair) {
  QJsonObject json;
  const auto put = [&json](const QString &prefix, const QuickPairPlayer &player) {
    // The id wins: when a player has both an id and a name, the name is not sent.
    if (!player.userId.isEmpty()) {
      json.insert(prefix + QStringLiteral("_user_id"), player.userId);
    } else {
      // Trimmed but not dropped when blank, unlike filledName: a player with neither id nor name
      // still gets the name key, holding an empty string.
      json.insert(prefix + QStringLiteral("_name"), player.name.trimmed());
    }
  };
  put(QStringLiteral("player1"), pair.player1);
  put(QStringLiteral("player2"), pair.player2);
  return json;
}

// Shared by creation and update, so prizes have the same form and keep the caller's order in both.
QJsonArray prizesJson(const QList<TournamentPrize> &prizes) {
  QJsonArray list;
  for (const TournamentPrize &prize : prizes) {
    list.append(prize.toJson());
  }
  return list;
}

// No content, JSON null, or a body without a JSON type that holds nothing.
bool isEmptyAnswer(const QJsonValue &body) {
  // An empty object, an empty array and 0 are not empty in this sense; they go on to the normal
  // readers and are judged there.
  return body.isUndefined() || body.isNull() || (body.isString() && body.toString().isEmpty());
}

} // namespace

TournamentsRepository::TournamentsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QList<TournamentOut>>
TournamentsRepository::listTournaments(const QString &clubId) const {
  return ServiceCall::get(client_, tournamentsPath(clubId)).list<TournamentOut>();
}

QCoro::Task<TournamentOut>
TournamentsRepository::createTournament(const QString &clubId,
                                        const TournamentInput &tournament) const {
  // Optional values are sent even when unset, so the service gets the same keys for each new
  // tournament. The four fixed waitlist and check-in values are not part of updateTournament, so
  // an edit does not send them again.
  return ServiceCall::post(client_, tournamentsPath(clubId))
      .body(JsonBody()
                .always("name", tournament.name)
                .always("kind", tournament.kind)
                .always("settings", tournament.settings)
                .always("category_mode", tournament.categoryMode)
                .always("min_category_level", tournament.minCategoryLevel)
                .always("max_category_level", tournament.maxCategoryLevel)
                .always("category_sum", tournament.categorySum)
                .always("gender_type", tournament.genderType)
                .always("starts_at", tournament.startsAt)
                .always("ends_at", tournament.endsAt)
                .always("inscription_deadline", tournament.inscriptionDeadline)
                .always("max_pairs", tournament.maxPairs)
                .always("allow_solo_registration", tournament.allowSoloRegistration)
                .always("match_duration_minutes", tournament.matchDurationMinutes)
                .always("scheduling_mode", tournament.schedulingMode)
                .always("price_per_pair_cents", tournament.pricePerPairCents)
                .always("price_per_player_cents", tournament.pricePerPlayerCents)
                .always("currency", tournament.currency)
                .always("prizes", prizesJson(tournament.prizes))
                // The club's standard waitlist and check-in, whatever the form holds.
                .always("waitlist_enabled", true)
                .always("waitlist_offer_ttl_minutes", 120)
                .always("checkin_opens_minutes_before", 120)
                .always("checkin_closes_minutes_before", 0))
      .record<TournamentOut>();
}

// The short way in: it sends no dates, categories, limits or prices, but brings the pairs along,
// so no separate registration calls are made for them.
QCoro::Task<TournamentOut>
TournamentsRepository::quickCreateTournament(const QString &clubId,
                                             const QuickTournamentInput &tournament) const {
  // Order is kept and pairs are not compared, so a player entered in two pairs is sent twice.
  // Without pairs an empty array is sent.
  QJsonArray pairs;
  for (const QuickPairInput &pair : tournament.pairs) {
    pairs.append(quickPairJson(pair));
  }
  return ServiceCall::post(client_, tournamentsPath(clubId, {QStringLiteral("quick-create")}))
      .body(JsonBody()
                .always("name", tournament.name)
                .always("kind", tournament.kind)
                .always("settings", tournament.settings)
                .always("pairs", pairs))
      .record<TournamentOut>();
}

QCoro::Task<TournamentOut>
TournamentsRepository::updateTournament(const QString &clubId, const QString &tournamentId,
                                        const TournamentUpdateInput &change) const {
  // Keeps two cases apart that a plain array would blur: no prizes given leaves the key out, while
  // an empty prize list is sent as an empty array.
  std::optional<QJsonArray> prizes;
  if (change.prizes) {
    prizes = prizesJson(*change.prizes);
  }
  // Only format, settings, currency and prizes can be left out. All the other keys are sent each
  // time, so the caller starts from the tournament as it is now; a field it forgets to fill goes
  // out with its unset value and not with the stored one.
  return ServiceCall::put(client_, tournamentsPath(clubId, {tournamentId}))
      .body(JsonBody()
                .always("name", change.name)
                .always("kind", change.kind)
                .whenGiven("format", change.format)
                .whenGiven("settings", change.settings)
                .always("category_mode", change.categoryMode)
                .always("min_category_level", change.minCategoryLevel)
                .always("max_category_level", change.maxCategoryLevel)
                .always("category_sum", change.categorySum)
                .always("gender_type", change.genderType)
                .always("status", change.status)
                .always("starts_at", change.startsAt)
                .always("ends_at", change.endsAt)
                .always("inscription_deadline", change.inscriptionDeadline)
                .always("max_pairs", change.maxPairs)
                .always("allow_solo_registration", change.allowSoloRegistration)
                .always("match_duration_minutes", change.matchDurationMinutes)
                .always("scheduling_mode", change.schedulingMode)
                .always("price_per_pair_cents", change.pricePerPairCents)
                .always("price_per_player_cents", change.pricePerPlayerCents)
                .whenGiven("currency", change.currency)
                .whenGiven("prizes", prizes))
      .record<TournamentOut>();
}

QCoro::Task<> TournamentsRepository::deleteTournament(const QString &clubId,
                                                      const QString &tournamentId) const {
  return ServiceCall::del(client_, tournamentsPath(clubId, {tournamentId})).nothing();
}

// A read despite the POST: the filter travels as a JSON body instead of a query.
QCoro::Task<TournamentCandidatesResponse>
TournamentsRepository::getCandidates(const QString &clubId, const CandidatesQuery &query) const {
  return ServiceCall::post(client_, tournamentsPath(clubId, {QStringLiteral("candidates")}))
      .body(JsonBody()
                .always("category_min", query.categoryMin)
                .always("category_max", query.categoryMax)
                .always("gender_type", query.gender)
                .always("start_date", query.startDate)
                .always("end_date", query.endDate))
      .record<TournamentCandidatesResponse>();
}

QCoro::Task<QList<TournamentRegistrationOut>>
TournamentsRepository::listRegistrations(const QString &clubId, const QString &tournamentId) const {
  return ServiceCall::get(client_,
                          tournamentsPath(clubId, {tournamentId, QStringLiteral("registrations")}))
      .list<TournamentRegistrationOut>();
}

// Holder and partner can each be an app user by id or an outsider by name. filledName turns a form
// field of blanks into none, so its key is left out. Holder u3 with a partner name of two blanks
// and no pair number sends only payment_method and user_id. Nothing here checks that a holder is
// given.
QCoro::Task<TournamentRegistrationOut>
TournamentsRepository::adminRegister(const QString &clubId, const QString &tournamentId,
                                     const AdminRegisterInput &input) const {
  return ServiceCall::post(
             client_, tournamentsPath(clubId, {tournamentId, QStringLiteral("admin-register")}))
      .body(JsonBody()
                .always("payment_method", input.paymentMethod)
                .whenGiven("user_id", input.userId)
                .whenGiven("holder_external_name", filledName(input.holderExternalName))
                .whenGiven("partner_user_id", input.partnerUserId)
                .whenGiven("partner_external_name", filledName(input.partnerExternalName))
                .whenGiven("pair_number", input.pairNumber))
      .record<TournamentRegistrationOut>();
}

// Cancelling posts to an action of the registration and does not delete it, so the registration
// comes back as a record. The body is a JSON object without keys, whereas scheduleTournament sets
// no body at all.
QCoro::Task<TournamentRegistrationOut>
TournamentsRepository::cancelRegistration(const QString &clubId, const QString &tournamentId,
                                          const QString &registrationId) const {
  return ServiceCall::post(client_,
                           tournamentsPath(clubId, {tournamentId, QStringLiteral("registrations"),
                                                    registrationId, QStringLiteral("cancel")}))
      .body(JsonBody())
      .record<TournamentRegistrationOut>();
}

QCoro::Task<QList<TournamentMatchOut>>
TournamentsRepository::listMatches(const QString &clubId, const QString &tournamentId) const {
  return ServiceCall::get(client_,
                          tournamentsPath(clubId, {tournamentId, QStringLiteral("matches")}))
      .list<TournamentMatchOut>();
}

// The answer has the same form as that of listMatches, so a caller can show it directly without a
// second request.
QCoro::Task<QList<TournamentMatchOut>>
TournamentsRepository::scheduleTournament(const QString &clubId,
                                          const QString &tournamentId) const {
  return ServiceCall::post(client_,
                           tournamentsPath(clubId, {tournamentId, QStringLiteral("schedule")}))
      .list<TournamentMatchOut>();
}

// Also answers with matches. Whether the tournament is ready for a playoff is not checked here, so
// a refusal has to come from the service.
QCoro::Task<QList<TournamentMatchOut>>
TournamentsRepository::generatePlayoff(const QString &clubId, const QString &tournamentId) const {
  return ServiceCall::post(client_,
                           tournamentsPath(clubId, {tournamentId, QStringLiteral("playoff"),
                                                    QStringLiteral("generate")}))
      .list<TournamentMatchOut>();
}

// Unlike scheduleTournament, this hands over the answer's object unparsed. A caller that needs the
// moved matches as records asks listMatches afterwards.
QCoro::Task<QJsonObject> TournamentsRepository::reschedule(const QString &clubId,
                                                           const QString &tournamentId) const {
  return ServiceCall::post(client_,
                           tournamentsPath(clubId, {tournamentId, QStringLiteral("reschedule")}))
      .object();
}

QCoro::Task<QJsonObject> TournamentsRepository::reportTournamentMatchResult(
    const QString &clubId, const QString &tournamentId, const QString &matchId,
    const MatchResultInput &result) const {
  // The sets are sent in each case; the duration and the time of play only when known.
  return ServiceCall::post(client_,
                           tournamentsPath(clubId, {tournamentId, QStringLiteral("matches"),
                                                    matchId, QStringLiteral("result")}))
      .body(JsonBody()
                .always("sets", result.sets)
                .whenGiven("duration_minutes", result.durationMinutes)
                .whenGiven("played_at", result.playedAt))
      .read<QJsonObject>([](const QJsonValue &answer) {
        // A result may be accepted without any content, which must not count as a failure. It
        // becomes an empty object, so the caller cannot tell it from an answer of {}. Other
        // content has to be an object.
        return isEmptyAnswer(answer) ? QJsonObject() : requireObjectAnswer(answer);
      });
}

QCoro::Task<GroupsOut> TournamentsRepository::getGroups(const QString &clubId,
                                                        const QString &tournamentId) const {
  return ServiceCall::get(client_,
                          tournamentsPath(clubId, {tournamentId, QStringLiteral("groups")}))
      .record<GroupsOut>();
}

QCoro::Task<BracketOut> TournamentsRepository::getBracket(const QString &clubId,
                                                          const QString &tournamentId) const {
  return ServiceCall::get(client_,
                          tournamentsPath(clubId, {tournamentId, QStringLiteral("bracket")}))
      .record<BracketOut>();
}

QCoro::Task<LeagueStandingsOut>
TournamentsRepository::getLeagueStandings(const QString &clubId,
                                          const QString &tournamentId) const {
  return ServiceCall::get(
             client_, tournamentsPath(clubId, {tournamentId, QStringLiteral("league-standings")}))
      .record<LeagueStandingsOut>();
}

QCoro::Task<AmericanoStandingsOut>
TournamentsRepository::getAmericanoStandings(const QString &clubId,
                                             const QString &tournamentId) const {
  return ServiceCall::get(client_, tournamentsPath(clubId, {tournamentId,
                                                            QStringLiteral("americano-standings")}))
      .record<AmericanoStandingsOut>();
}

QCoro::Task<QList<TournamentStandingOut>>
TournamentsRepository::listStandings(const QString &clubId, const QString &tournamentId) const {
  return ServiceCall::get(client_,
                          tournamentsPath(clubId, {tournamentId, QStringLiteral("standings")}))
      .list<TournamentStandingOut>();
}

// The records returned are the service's own standings after the write, not an echo built from the
// entries.
QCoro::Task<QList<TournamentStandingOut>>
TournamentsRepository::upsertStandings(const QString &clubId, const QString &tournamentId,
                                       const QList<StandingEntryInput> &entries) const {
  QJsonArray list;
  for (const StandingEntryInput &entry : entries) {
    // The placement is taken from the entry, not from its position in the list, so the entries may
    // come in any order and two pairs may share a place.
    list.append(QJsonObject{{QStringLiteral("pair_id"), entry.pairId},
                            {QStringLiteral("placement"), entry.placement}});
  }
  return ServiceCall::put(client_,
                          tournamentsPath(clubId, {tournamentId, QStringLiteral("standings")}))
      .body(JsonBody().always("entries", list))
      .list<TournamentStandingOut>();
}

QCoro::Task<QList<TournamentSlotOut>>
TournamentsRepository::listSlots(const QString &clubId, const QString &tournamentId) const {
  return ServiceCall::get(client_, tournamentsPath(clubId, {tournamentId, slotsSegment}))
      .list<TournamentSlotOut>();
}

// The buffer is fixed at 0, so slots can follow each other without a gap: a window from 18:00 to
// 21:00 with matches of 90 minutes has room for two on a court. The window's order and length are
// not checked here.
QCoro::Task<QList<TournamentSlotOut>>
TournamentsRepository::generateSlotsV2(const QString &clubId, const QString &tournamentId,
                                       const SlotWindowInput &window) const {
  return ServiceCall::post(client_, tournamentsPath(clubId, {tournamentId, slotsSegment,
                                                             QStringLiteral("generate-v2")}))
      .body(JsonBody()
                .always("window_starts_at", window.windowStartsAt)
                .always("window_ends_at", window.windowEndsAt)
                .always("match_duration_minutes", window.matchDurationMinutes)
                .always("buffer_minutes", 0)
                .always("court_ids", window.courtIds))
      .list<TournamentSlotOut>();
}

// Only the round label of an existing slot changes; its time and court belong to rescheduleSlot.
QCoro::Task<TournamentSlotOut>
TournamentsRepository::assignSlotLabel(const QString &clubId, const QString &tournamentId,
                                       const QString &slotId, const QString &roundLabel) const {
  return ServiceCall::patch(client_, tournamentsPath(clubId, {tournamentId, slotsSegment, slotId,
                                                              QStringLiteral("assign")}))
      .body(JsonBody().always("round_label", roundLabel))
      .record<TournamentSlotOut>();
}

// Taking a label away has its own action and needs no body. It is not done by assigning an empty
// label.
QCoro::Task<TournamentSlotOut>
TournamentsRepository::unassignSlotLabel(const QString &clubId, const QString &tournamentId,
                                         const QString &slotId) const {
  return ServiceCall::patch(client_, tournamentsPath(clubId, {tournamentId, slotsSegment, slotId,
                                                              QStringLiteral("unassign")}))
      .record<TournamentSlotOut>();
}

// Start and end are both sent, so the caller works out the new end too: a slot of 90 minutes moved
// to 19:00 needs 20:30 as its end. Without a court the key is left out and not sent as null.
QCoro::Task<TournamentSlotOut>
TournamentsRepository::rescheduleSlot(const QString &clubId, const QString &tournamentId,
                                      const QString &slotId, const SlotMoveInput &move) const {
  return ServiceCall::patch(client_, tournamentsPath(clubId, {tournamentId, slotsSegment, slotId,
                                                              QStringLiteral("reschedule")}))
      .body(JsonBody()
                .always("starts_at", move.startsAt)
                .always("ends_at", move.endsAt)
                .whenGiven("court_id", move.courtId))
      .record<TournamentSlotOut>();
}

QCoro::Task<> TournamentsRepository::deleteSlot(const QString &clubId, const QString &tournamentId,
                                                const QString &slotId) const {
  return ServiceCall::del(client_, tournamentsPath(clubId, {tournamentId, slotsSegment, slotId}))
      .nothing();
}

QCoro::Task<QList<TournamentAnnouncement>>
TournamentsRepository::listAnnouncements(const QString &clubId, const QString &tournamentId) const {
  return ServiceCall::get(client_,
                          tournamentsPath(clubId, {tournamentId, QStringLiteral("announcements")}))
      .read<QList<TournamentAnnouncement>>([](const QJsonValue &answer) {
        // No content means no announcements, so the caller gets an empty list in place of an
        // error. Anything else, an empty array included, goes through the normal list reader.
        return isEmptyAnswer(answer) ? QList<TournamentAnnouncement>()
                                     : readList<TournamentAnnouncement>(answer);
      });
}

QCoro::Task<TournamentAnnouncement>
TournamentsRepository::createAnnouncement(const QString &clubId, const QString &tournamentId,
                                          const QString &body) const {
  return ServiceCall::post(client_,
                           tournamentsPath(clubId, {tournamentId, QStringLiteral("announcements")}))
      .body(JsonBody().always("body", body))
      .record<TournamentAnnouncement>();
}

// Needs the tournament's id as well as the announcement's, because the announcement is addressed
// below its tournament.
QCoro::Task<> TournamentsRepository::deleteAnnouncement(const QString &clubId,
                                                        const QString &tournamentId,
                                                        const QString &announcementId) const {
  return ServiceCall::del(client_,
                          tournamentsPath(clubId, {tournamentId, QStringLiteral("announcements"),
                                                   announcementId}))
      .nothing();
}

QCoro::Task<std::optional<TournamentStoryOut>>
TournamentsRepository::getStory(const QString &clubId, const QString &tournamentId) const {
  return ServiceCall::get(client_, tournamentsPath(clubId, {tournamentId, story}))
      .read<std::optional<TournamentStoryOut>>(
          [](const QJsonValue &answer) -> std::optional<TournamentStoryOut> {
            // Only an empty answer means that there is no story. Unlike getReceipt of the tabs,
            // which takes any answer that is not an object as none, other content goes on to
            // readObject.
            if (isEmptyAnswer(answer)) {
              return std::nullopt;
            }
            return readObject<TournamentStoryOut>(answer);
          });
}

// The image takes up the whole request body, so the audience has to travel in the query. A
// category range is not sent here; it is set afterwards with updateStoryOptions.
QCoro::Task<TournamentStoryOut>
TournamentsRepository::uploadStory(const QString &clubId, const QString &tournamentId,
                                   const QByteArray &image,
                                   const StoryAudienceInput &audience) const {
  return ServiceCall::post(client_,
                           tournamentsPath(clubId, {tournamentId, story, QStringLiteral("upload")}))
      .query(RequestQuery()
                 .whenGiven("only_involved_categories", audience.onlyInvolvedCategories)
                 .whenGiven("audience_mode", audience.audienceMode)
                 .whenGiven("audience_gender", audience.audienceGender))
      .bytes(image)
      .record<TournamentStoryOut>();
}

QCoro::Task<TournamentStoryOut>
TournamentsRepository::updateStoryOptions(const QString &clubId, const QString &tournamentId,
                                          const StoryOptionsInput &options) const {
  // A named body, because the range keys depend on a branch and cannot be written in one chain.
  // The calls below add to this same object.
  JsonBody body;
  body.whenGiven("only_involved_categories", options.onlyInvolvedCategories)
      .whenGiven("audience_mode", options.audienceMode)
      .whenGiven("audience_gender", options.audienceGender);
  // Clearing wins over given limits: with the flag set, a minimum of 3 is ignored and both limits
  // go out as null. Without it, a minimum of 3 alone sends just that key and leaves the maximum
  // out.
  if (options.clearCategoryRange) {
    // Here always is needed with an empty optional, since that writes an explicit null. With
    // whenGiven the keys would be missing, and a missing key means no change.
    body.always("audience_min_category", std::optional<int>())
        .always("audience_max_category", std::optional<int>());
  } else {
    body.whenGiven("audience_min_category", options.audienceMinCategory)
        .whenGiven("audience_max_category", options.audienceMaxCategory);
  }
  return ServiceCall::patch(client_, tournamentsPath(clubId, {tournamentId, story}))
      .body(body)
      .record<TournamentStoryOut>();
}

// No story id is needed: reading, changing and deleting all use the tournament's single story
// path, and only the upload adds a segment to it.
QCoro::Task<> TournamentsRepository::deleteStory(const QString &clubId,
                                                 const QString &tournamentId) const {
  return ServiceCall::del(client_, tournamentsPath(clubId, {tournamentId, story})).nothing();
}

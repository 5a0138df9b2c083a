#pragma once

#include "core/http/http_client.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "models/tournament_story_records.h"
#include "repositories/date_range.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A new tournament: every value is sent, none as null.
struct TournamentInput {
  QString name{};
  QString kind = QStringLiteral("single_elimination");
  QJsonObject settings{};
  QString categoryMode = QStringLiteral("single");
  int minCategoryLevel = 0;
  int maxCategoryLevel = 0;
  std::optional<int> categorySum{};
  std::optional<QString> genderType{};
  std::optional<QDateTime> startsAt{};
  std::optional<QDateTime> endsAt{};
  std::optional<QDateTime> inscriptionDeadline{};
  std::optional<int> maxPairs{};
  bool allowSoloRegistration = true;
  int matchDurationMinutes = 90;
  QString schedulingMode = QStringLiteral("rigid");
  std::optional<qint64> pricePerPairCents{};
  std::optional<qint64> pricePerPlayerCents{};
  QString currency = QStringLiteral("ARS");
  QList<TournamentPrize> prizes{};
};

// A change to a tournament. The service leaves unchanged what goes as null, so the plain
// members are always sent (none as null); format, settings, currency and prizes are sent only
// when given.
struct TournamentUpdateInput {
  std::optional<QString> name{};
  std::optional<QString> kind{};
  std::optional<QString> format{};
  std::optional<QJsonObject> settings{};
  std::optional<QString> categoryMode{};
  std::optional<int> minCategoryLevel{};
  std::optional<int> maxCategoryLevel{};
  std::optional<int> categorySum{};
  std::optional<QString> genderType{};
  std::optional<QString> status{};
  std::optional<QDateTime> startsAt{};
  std::optional<QDateTime> endsAt{};
  std::optional<QDateTime> inscriptionDeadline{};
  std::optional<int> maxPairs{};
  std::optional<bool> allowSoloRegistration{};
  std::optional<int> matchDurationMinutes{};
  std::optional<QString> schedulingMode{};
  std::optional<qint64> pricePerPairCents{};
  std::optional<qint64> pricePerPlayerCents{};
  std::optional<QString> currency{};
  std::optional<QList<TournamentPrize>> prizes{};
};

// A player of a quickly created pair: an app user from the directory (userId), or else a name
// typed at the desk.
struct QuickPairPlayer {
  QString userId{};
  QString name{};
};
struct QuickPairInput {
  QuickPairPlayer player1{};
  QuickPairPlayer player2{};
};
struct QuickTournamentInput {
  QString name{};
  QString kind{};
  QJsonObject settings{};
  QList<QuickPairInput> pairs{};
};

// Which players would take part in a planned tournament. Also the key under which the answer
// is kept, so two queries are the same only when all five values are.
struct CandidatesQuery {
  int categoryMin = 0;
  int categoryMax = 0;
  // None for a mixed tournament.
  std::optional<QString> gender{};
  QDateTime startDate{};
  QDateTime endDate{};

  friend bool operator==(const CandidatesQuery &a, const CandidatesQuery &b) {
    return a.categoryMin == b.categoryMin && a.categoryMax == b.categoryMax &&
           a.gender == b.gender && sameKeyTime(a.startDate, b.startDate) &&
           sameKeyTime(a.endDate, b.endDate);
  }
  friend size_t qHash(const CandidatesQuery &query, size_t seed = 0) {
    return qHashMulti(seed, query.categoryMin, query.categoryMax, query.gender.has_value(),
                      query.gender.value_or(QString()), query.startDate, query.endDate);
  }
};

// A pair or a player registered at the desk. Blank names are not sent.
struct AdminRegisterInput {
  QString paymentMethod{};
  std::optional<QString> userId{};
  std::optional<QString> holderExternalName{};
  std::optional<QString> partnerUserId{};
  std::optional<QString> partnerExternalName{};
  std::optional<int> pairNumber{};
};

struct MatchResultInput {
  QList<SetScore> sets{};
  std::optional<int> durationMinutes{};
  std::optional<QDateTime> playedAt{};
};

// One final placement entered by hand.
struct StandingEntryInput {
  QString pairId{};
  int placement = 0;
};

// Court slots to make in a window, one match long each, back to back.
struct SlotWindowInput {
  QDateTime windowStartsAt{};
  QDateTime windowEndsAt{};
  int matchDurationMinutes = 90;
  QStringList courtIds{};
};

struct SlotMoveInput {
  QDateTime startsAt{};
  QDateTime endsAt{};
  std::optional<QString> courtId{};
};

// Who sees the story image; what is not given stays as it is.
struct StoryAudienceInput {
  std::optional<bool> onlyInvolvedCategories{};
  std::optional<QString> audienceMode{};
  std::optional<QString> audienceGender{};
};
struct StoryOptionsInput {
  std::optional<bool> onlyInvolvedCategories{};
  std::optional<QString> audienceMode{};
  std::optional<QString> audienceGender{};
  std::optional<int> audienceMinCategory{};
  std::optional<int> audienceMaxCategory{};
  // Forgets the category range, whatever minimum and maximum say.
  bool clearCategoryRange = false;
};

class TournamentsRepository {
public:
  explicit TournamentsRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<QList<TournamentOut>> listTournaments(const QString &clubId) const;
  // Waitlist and check-in take the club's standard values.
  QCoro::Task<TournamentOut> createTournament(const QString &clubId,
                                              const TournamentInput &tournament) const;
  QCoro::Task<TournamentOut> quickCreateTournament(const QString &clubId,
                                                   const QuickTournamentInput &tournament) const;
  QCoro::Task<TournamentOut> updateTournament(const QString &clubId, const QString &tournamentId,
                                              const TournamentUpdateInput &change) const;
  QCoro::Task<> deleteTournament(const QString &clubId, const QString &tournamentId) const;
  QCoro::Task<TournamentCandidatesResponse> getCandidates(const QString &clubId,
                                                          const CandidatesQuery &query) const;

  QCoro::Task<QList<TournamentRegistrationOut>>
  listRegistrations(const QString &clubId, const QString &tournamentId) const;
  QCoro::Task<TournamentRegistrationOut> adminRegister(const QString &clubId,
                                                       const QString &tournamentId,
                                                       const AdminRegisterInput &input) const;
  QCoro::Task<TournamentRegistrationOut> cancelRegistration(const QString &clubId,
                                                            const QString &tournamentId,
                                                            const QString &registrationId) const;

  QCoro::Task<QList<TournamentMatchOut>> listMatches(const QString &clubId,
                                                     const QString &tournamentId) const;
  // The matches the service drew.
  QCoro::Task<QList<TournamentMatchOut>> scheduleTournament(const QString &clubId,
                                                            const QString &tournamentId) const;
  QCoro::Task<QList<TournamentMatchOut>> generatePlayoff(const QString &clubId,
                                                         const QString &tournamentId) const;
  // The service's counts, "removed_matches" and "freed_slots" among them.
  QCoro::Task<QJsonObject> reschedule(const QString &clubId, const QString &tournamentId) const;
  // The answer as it stands; an empty answer is an empty object.
  QCoro::Task<QJsonObject> reportTournamentMatchResult(const QString &clubId,
                                                       const QString &tournamentId,
                                                       const QString &matchId,
                                                       const MatchResultInput &result) const;

  QCoro::Task<GroupsOut> getGroups(const QString &clubId, const QString &tournamentId) const;
  QCoro::Task<BracketOut> getBracket(const QString &clubId, const QString &tournamentId) const;
  QCoro::Task<LeagueStandingsOut> getLeagueStandings(const QString &clubId,
                                                     const QString &tournamentId) const;
  QCoro::Task<AmericanoStandingsOut> getAmericanoStandings(const QString &clubId,
                                                           const QString &tournamentId) const;
  QCoro::Task<QList<TournamentStandingOut>> listStandings(const QString &clubId,
                                                          const QString &tournamentId) const;
  QCoro::Task<QList<TournamentStandingOut>>
  upsertStandings(const QString &clubId, const QString &tournamentId,
                  const QList<StandingEntryInput> &entries) const;

  QCoro::Task<QList<TournamentSlotOut>> listSlots(const QString &clubId,
                                                  const QString &tournamentId) const;
  // An empty list is an answer: the window had no room on those courts.
  QCoro::Task<QList<TournamentSlotOut>> generateSlotsV2(const QString &clubId,
                                                        const QString &tournamentId,
                                                        const SlotWindowInput &window) const;
  QCoro::Task<TournamentSlotOut> assignSlotLabel(const QString &clubId, const QString &tournamentId,
                                                 const QString &slotId,
                                                 const QString &roundLabel) const;
  QCoro::Task<TournamentSlotOut> unassignSlotLabel(const QString &clubId,
                                                   const QString &tournamentId,
                                                   const QString &slotId) const;
  QCoro::Task<TournamentSlotOut> rescheduleSlot(const QString &clubId, const QString &tournamentId,
                                                const QString &slotId,
                                                const SlotMoveInput &move) const;
  QCoro::Task<> deleteSlot(const QString &clubId, const QString &tournamentId,
                           const QString &slotId) const;

  // An empty answer is an empty list.
  QCoro::Task<QList<TournamentAnnouncement>> listAnnouncements(const QString &clubId,
                                                               const QString &tournamentId) const;
  QCoro::Task<TournamentAnnouncement>
  createAnnouncement(const QString &clubId, const QString &tournamentId, const QString &body) const;
  QCoro::Task<> deleteAnnouncement(const QString &clubId, const QString &tournamentId,
                                   const QString &announcementId) const;

  // None when the tournament has no story (an empty answer).
  QCoro::Task<std::optional<TournamentStoryOut>> getStory(const QString &clubId,
                                                          const QString &tournamentId) const;
  QCoro::Task<TournamentStoryOut> uploadStory(const QString &clubId, const QString &tournamentId,
                                              const QByteArray &image,
                                              const StoryAudienceInput &audience = {}) const;
  QCoro::Task<TournamentStoryOut> updateStoryOptions(const QString &clubId,
                                                     const QString &tournamentId,
                                                     const StoryOptionsInput &options) const;
  QCoro::Task<> deleteStory(const QString &clubId, const QString &tournamentId) const;

private:
  std::shared_ptr<HttpClient> client_{};
};

/*
 * Gathers what the deletion question needs in two steps, one after the other: the club's record,
 * then the number of its authorized fiscal documents. Each read runs under its own time limit, and
 * a std::exception from it is logged and leaves an empty optional.
 */
#include "screens/settings/deletion_facts.h"

#include "core/ui/time_limit.h"
#include "repositories/clubs_repository.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace {

QString reasonOf(const std::exception &failure) {
  return QString::fromUtf8(failure.what());
}

} // namespace

QCoro::Task<DeletionFacts> readDeletionFacts(std::shared_ptr<ClubsRepository> repository,
                                             QString clubId, std::optional<ClubOut> known) {
  DeletionFacts facts{std::move(known), std::nullopt};
  if (!facts.club) {
    try {
      QCoro::Task<ClubOut> reading =
          withinTime<ClubOut>(repository->getClub(clubId), clubReadLimit);
      ClubOut club = co_await std::move(reading);
      facts.club = std::move(club);
    } catch (const std::exception &failure) {
      qWarning().noquote() << "[Settings] no se pudo leer el club antes de borrarlo:"
                           << reasonOf(failure);
      // Without the club there is no count either: the function stops here and both parts stay
      // empty.
      co_return facts;
    }
  }
  try {
    FiscalDocumentQuery authorized;
    authorized.status = QStringLiteral("authorized");
    QCoro::Task<FiscalDocumentListOut> counting = withinTime<FiscalDocumentListOut>(
        repository->listFiscalDocuments(clubId, 1, authorized), documentCountLimit);
    const FiscalDocumentListOut list = co_await std::move(counting);
    // The larger figure wins, so a total of 3 with an authorizedCount of 5 gives 5.
    facts.authorizedDocuments = std::max(list.total, list.authorizedCount);
  } catch (const std::exception &failure) {
    qWarning().noquote() << "[Settings] no se pudieron contar los comprobantes:"
                         << reasonOf(failure);
  }
  co_return facts;
}

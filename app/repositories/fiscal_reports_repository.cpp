/*
 * Fetches a club's fiscal export for one period and hands the answer on as text, sending the
 * period as given without checking its form.
 */
#include "repositories/fiscal_reports_repository.h"

#include "repositories/service_call.h"

#include <utility>

FiscalReportsRepository::FiscalReportsRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<QString> FiscalReportsRepository::exportLibroIvaCsv(const QString &clubId,
                                                                const QString &period) const {
  return ServiceCall::get(client_, clubPath(clubId, {QStringLiteral("fiscal-documents-export")}))
      .query(RequestQuery().always("period", period))
      .text();
}

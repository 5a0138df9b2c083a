#pragma once

#include "core/http/http_client.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// The monthly VAT sales book ("libro IVA") for the accountant.
class FiscalReportsRepository {
public:
  explicit FiscalReportsRepository(std::shared_ptr<HttpClient> client);

  // `period` is the month as "yyyyMM". The CSV comes back as the text it is, never parsed;
  // an empty body gives an empty text.
  QCoro::Task<QString> exportLibroIvaCsv(const QString &clubId, const QString &period) const;

private:
  std::shared_ptr<HttpClient> client_{};
};

#pragma once

#include "core/http/http_client.h"
#include "models/printer_records.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// The club's ticket printer settings on the service. Every call makes exactly one request and
// hands the client's failures on unchanged; an answer that is not a valid record fails too.
class PrinterRepository {
public:
  explicit PrinterRepository(std::shared_ptr<HttpClient> client);

  QCoro::Task<PrinterConfig> getConfig(const QString &clubId) const;
  // The service answers with what it stored, which is what the caller gets back.
  QCoro::Task<PrinterConfig> updateConfig(const QString &clubId, const PrinterConfig &config) const;

private:
  std::shared_ptr<HttpClient> client_;
};

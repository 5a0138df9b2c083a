#pragma once

#include "core/http/http_client.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The service's support desk. The answer's content carries nothing the panel uses.
class SupportRepository {
public:
  explicit SupportRepository(std::shared_ptr<HttpClient> client);

  // A problem told by the club's staff: the description as given and, when the club is
  // known, its id.
  QCoro::Task<> reportProblem(QString message, std::optional<QString> clubId) const;

private:
  std::shared_ptr<HttpClient> client_;
};

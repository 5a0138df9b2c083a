#include "repositories/support_repository.h"

#include "repositories/service_call.h"

#include <QJsonObject>

SupportRepository::SupportRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {
}

QCoro::Task<> SupportRepository::reportProblem(QString message,
                                               std::optional<QString> clubId) const {
  const auto client = client_;
  const QString path = QStringLiteral("/support/report-problem");
  QJsonObject body{{QStringLiteral("message"), message},
                   {QStringLiteral("source"), QStringLiteral("club")}};
  if (clubId) {
    body.insert(QStringLiteral("club_id"), *clubId);
  }
  // A success is all the panel needs: what the service says with it is never read.
  co_await ServiceCall::post(client, path).body(body).nothing();
}

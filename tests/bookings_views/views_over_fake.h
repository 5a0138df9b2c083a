#pragma once

#include "core/state/state.h"
#include "support/fake_service.h"
#include "support/service_container.h"

#include <QString>

#include <memory>

// A provider container of club "c1" over a fresh fake service, current while it lives: the
// bookings views fetch their spans from it.
struct ViewsOverFake {
  std::unique_ptr<FakeService> fake = std::make_unique<FakeService>();
  std::unique_ptr<ProviderContainer> container = containerOverService(fake->baseUrl());
  std::unique_ptr<ProviderScope> scope = std::make_unique<ProviderScope>(*container);

  ViewsOverFake() { selectClub(*container, QStringLiteral("c1")); }
  ~ViewsOverFake() {
    scope.reset();
    container.reset();
    fake.reset();
  }
  ViewsOverFake(const ViewsOverFake &) = delete;
  ViewsOverFake &operator=(const ViewsOverFake &) = delete;

  // The "from_date" and "to_date" of a request for bookings.
  static QPair<QString, QString> boundsOf(const RecordedRequest &request) {
    return {request.queryValue(QStringLiteral("from_date")),
            request.queryValue(QStringLiteral("to_date"))};
  }
};

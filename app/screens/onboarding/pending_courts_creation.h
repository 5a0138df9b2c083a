#pragma once

#include "screens/onboarding/draft_court.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class CourtsRepository;
class PricingRepository;

// Creates the pending courts in order, each followed by its bands one by one, never two
// requests at once. A court leaves the list as soon as it and all its bands exist; the first
// failure stops the run and leaves the list as far as it got, so running it again sends only
// what is still missing.
QCoro::Task<> createPendingCourts(std::shared_ptr<QList<PendingCourt>> pending, QString clubId,
                                  std::shared_ptr<const CourtsRepository> courts,
                                  std::shared_ptr<const PricingRepository> pricing);

#pragma once

#include "models/club_records.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class ClubsRepository;

// What the question before deleting the club needs to know.
struct DeletionFacts {
  // Nothing when the record could not be read in time.
  std::optional<ClubOut> club;
  // How many authorized fiscal documents the club issued; nothing when they could not be
  // counted in time, so that the question warns of what it could not check.
  std::optional<int> authorizedDocuments;
};

inline constexpr std::chrono::milliseconds clubReadLimit{10000};
inline constexpr std::chrono::milliseconds documentCountLimit{5000};

// Reads the club (unless `known` already holds it) and counts its authorized documents, each
// within its limit. It never fails: a read that fails or is late leaves its part empty.
QCoro::Task<DeletionFacts> readDeletionFacts(std::shared_ptr<ClubsRepository> repository,
                                             QString clubId, std::optional<ClubOut> known);

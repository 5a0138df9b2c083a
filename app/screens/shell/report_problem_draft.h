#pragma once

#include "core/state/state.h"

#include <QString>

#include <optional>

// A description that was being typed when its session ended, for the same account to find
// again. It may hold personal data, so it lives in memory for the run only, never on disk.
struct ReportProblemDraft {
  QString userId;
  QString text;
  bool operator==(const ReportProblemDraft &) const = default;
};

extern const StateProvider<std::optional<ReportProblemDraft>> reportProblemDraftProvider;

/*
 * Defines the shared slot for a problem description left behind, empty at first.
 */
#include "screens/shell/report_problem_draft.h"

const StateProvider<std::optional<ReportProblemDraft>> reportProblemDraftProvider([](Ref &) {
  return std::optional<ReportProblemDraft>();
});

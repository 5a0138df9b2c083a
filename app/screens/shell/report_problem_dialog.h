#pragma once

#include <QCoroTask>

class QWidget;

// Opens "Reportar un problema" over the window of `parent` and completes when it closes. The
// report goes to the service's support endpoint on the signed-in client, with the selected
// club's id when its record is loaded; on success the dialog closes and thanks the user. A
// description the lost session closed comes back when the same account opens it again.
QCoro::Task<> showReportProblemDialog(QWidget *parent);

namespace report_problem {
// The longest description the dialog takes.
inline constexpr int maxLength = 4000;
} // namespace report_problem

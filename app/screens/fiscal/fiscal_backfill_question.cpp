/*
 * Runs two dialogs one after the other, a range picker and a confirmation, and gives the range
 * only if both are accepted.
 */
#include "screens/fiscal/fiscal_backfill_question.h"

#include "core/ui/still_shown.h"
#include "screens/common/fiscal_question.h"
#include "screens/fiscal/fiscal_export_rules.h"

#include <QPointer>

QCoro::Task<std::optional<PickedDateRange>> askBackfillRange(QWidget *anchor, QDate today) {
  // Taken before the first wait, because the anchor may be destroyed while the picker is open.
  const QPointer<QWidget> alive(anchor);
  // With today the 15th, the picker starts on the 8th to the 15th.
  const PickedDateRange lastWeek{today.addDays(-7), today};
  QCoro::Task<std::optional<PickedDateRange>> picking =
      pickDateRange(anchor, lastWeek, today.addDays(-365), today);
  const std::optional<PickedDateRange> span = co_await std::move(picking);
  // The second dialog needs the anchor, so it is checked again here. After that dialog the anchor
  // is no longer used and needs no check.
  if (!span || !stillShown(alive)) {
    co_return std::nullopt;
  }
  const FiscalQuestion question{.objectName = QStringLiteral("backfillDialog"),
                                .title = QStringLiteral("Facturar cobros pasados"),
                                .message = backfillQuestionText(span->first, span->last),
                                .declineLabel = QStringLiteral("Volver"),
                                .confirmLabel = QStringLiteral("Facturar")};
  QCoro::Task<bool> confirming = askFiscalQuestion(anchor, question);
  const bool confirmed = co_await std::move(confirming);
  if (!confirmed) {
    co_return std::nullopt;
  }
  co_return span;
}

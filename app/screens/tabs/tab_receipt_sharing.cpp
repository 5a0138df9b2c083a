/*
 * Lets the answer to the receipt request choose what is shared: no document leads to a text
 * summary, and an authorized one to its PDF. Both ways write a temporary file first and hand its
 * path to the sharer. The arguments come by value because the coroutine still needs them after it
 * suspends.
 */
#include "screens/tabs/tab_receipt_sharing.h"

#include "core/platform/clock.h"
#include "core/platform/document_sharer.h"
#include "core/storage/private_temp_file.h"
#include "repositories/fiscal_document_pdf.h"
#include "repositories/tabs_repository.h"
#include "screens/tabs/tab_detail_rules.h"

QCoro::Task<ReceiptOutcome> shareTabReceipt(std::shared_ptr<TabsRepository> tabs,
                                            std::shared_ptr<ClubsRepository> clubs,
                                            std::shared_ptr<DocumentSharer> sharer,
                                            ReceiptRequest request) {
  QCoro::Task<std::optional<FiscalDocumentOut>> asking =
      tabs->getReceipt(request.clubId, request.tab.id);
  const std::optional<FiscalDocumentOut> document = co_await std::move(asking);
  if (!document) {
    const QString text = receiptSummary(request.clubName, request.tab, Clock::now());
    const QString path = writePrivateTempFile(QStringLiteral("consumos-cuenta.txt"), text.toUtf8());
    QCoro::Task<> sharing = sharer->share(
        SharedDocument{path, QStringLiteral("text/plain"), receiptSubject(request.clubName)});
    co_await std::move(sharing);
    co_return ReceiptOutcome::shared;
  }
  // Tested before the download, so an unauthorized document ends here with no file written and no
  // share started.
  if (!document->isAuthorized()) {
    co_return ReceiptOutcome::invoicePending;
  }
  QCoro::Task<QByteArray> downloading =
      downloadFiscalDocumentPdf(clubs, request.clubId, document->id);
  const QByteArray pdf = co_await std::move(downloading);
  const QString path = writePrivateTempFile(QStringLiteral("comprobante-cuenta.pdf"), pdf);
  QCoro::Task<> sharing = sharer->share(
      SharedDocument{path, QStringLiteral("application/pdf"), receiptShareText(*document)});
  // Awaited so that a failed share throws to the caller instead of being reported as shared.
  co_await std::move(sharing);
  co_return ReceiptOutcome::shared;
}

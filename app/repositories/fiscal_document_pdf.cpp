/*
 * Gets a fiscal document's PDF in two requests, the second starting only once the first has given
 * the address.
 */
#include "repositories/fiscal_document_pdf.h"

#include "core/http/document_fetch.h"

#include <QUrl>

// The parameters are taken by value because the coroutine keeps them across its suspensions, when
// a caller's references might be gone.
QCoro::Task<QByteArray> downloadFiscalDocumentPdf(std::shared_ptr<const ClubsRepository> clubs,
                                                  QString clubId, QString documentId) {
  QCoro::Task<QString> asking = clubs->fiscalDocumentPdfUrl(clubId, documentId);
  const QString address = co_await std::move(asking);
  QCoro::Task<QByteArray> fetching = fetchDocumentBytes(QUrl(address));
  co_return co_await std::move(fetching);
}

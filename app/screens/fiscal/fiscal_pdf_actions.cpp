/*
 * Gets a fiscal document's PDF out of the panel in two ways: by launching the address the service
 * gives, or by downloading the bytes into a temporary file and handing that file to the desktop.
 * Both are coroutines that own their arguments and report failure by throwing.
 */
#include "screens/fiscal/fiscal_pdf_actions.h"

#include "core/platform/document_sharer.h"
#include "core/platform/link_launcher.h"
#include "core/storage/private_temp_file.h"
#include "repositories/clubs_repository.h"
#include "repositories/fiscal_document_pdf.h"
#include "screens/fiscal/fiscal_document_rules.h"

#include <QFile>
#include <QUrl>

#include <stdexcept>

QCoro::Task<bool> openFiscalDocumentPdf(std::shared_ptr<const ClubsRepository> clubs,
                                        std::shared_ptr<LinkLauncher> launcher, QString clubId,
                                        QString documentId) {
  QCoro::Task<QString> asking = clubs->fiscalDocumentPdfUrl(clubId, documentId);
  const QUrl address(co_await std::move(asking));
  // The address comes from outside: nothing but a web address leaves for another program.
  if (!launcher || !LinkLauncher::isAllowed(address)) {
    // Also thrown when there is no launcher at all, whatever the address.
    throw std::runtime_error("the PDF address is not a web address");
  }
  QCoro::Task<bool> launching = launcher->launch(address, LinkLauncher::Mode::ExternalApplication);
  co_return co_await std::move(launching);
}

QCoro::Task<> shareFiscalDocumentPdf(std::shared_ptr<const ClubsRepository> clubs,
                                     std::shared_ptr<DocumentSharer> sharer, QString clubId,
                                     FiscalDocumentOut document) {
  // Checked before the download, so that nothing is fetched or written when it could not be
  // shared.
  if (!sharer) {
    throw std::runtime_error("no document sharer");
  }
  QCoro::Task<QByteArray> downloading = downloadFiscalDocumentPdf(clubs, clubId, document.id);
  const QByteArray pdf = co_await std::move(downloading);
  const QString path = writePrivateTempFile(sharedPdfFileName(document), pdf);
  // The failure is kept rather than left to propagate, so that the removal below runs on both
  // outcomes. The file has to stay until the awaited sharing ends, since the desktop is given its
  // path and not its contents.
  std::exception_ptr failure;
  try {
    QCoro::Task<> sharing = sharer->share(
        SharedDocument{path, QStringLiteral("application/pdf"), sharedPdfSubject(document)});
    co_await std::move(sharing);
  } catch (...) {
    failure = std::current_exception();
  }
  QFile::remove(path);
  if (failure) {
    std::rethrow_exception(failure);
  }
}

#pragma once

#include "models/fiscal_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

class ClubsRepository;
class DocumentSharer;
class LinkLauncher;

// Opens the document's PDF outside the panel at the address the service gives; only an http
// or https address is opened. True when the platform says it opened it. Throws when the
// address could not be had or is of another kind.
QCoro::Task<bool> openFiscalDocumentPdf(std::shared_ptr<const ClubsRepository> clubs,
                                        std::shared_ptr<LinkLauncher> launcher, QString clubId,
                                        QString documentId);

// Downloads the document's PDF without the panel's token, writes it to this user's private
// temporary folder under the document's number, hands it to the desktop with its subject and
// removes it once the desktop is done with it, also when sharing failed. Throws when a step
// fails.
QCoro::Task<> shareFiscalDocumentPdf(std::shared_ptr<const ClubsRepository> clubs,
                                     std::shared_ptr<DocumentSharer> sharer, QString clubId,
                                     FiscalDocumentOut document);

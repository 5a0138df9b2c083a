#pragma once

#include "repositories/clubs_repository.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// The PDF of an issued fiscal document: its address comes from the service, the bytes from
// that address on a plain request that carries no token, held to the document fetch's rules
// on scheme and size.
QCoro::Task<QByteArray> downloadFiscalDocumentPdf(std::shared_ptr<const ClubsRepository> clubs,
                                                  QString clubId, QString documentId);

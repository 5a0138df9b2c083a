/*
 * Keeps a record of each shared document with its file's bytes, made before any scripted failure;
 * an unreadable file gives empty bytes.
 */
#include "support/fake_document_sharer.h"

#include <QFile>

#include <stdexcept>

QCoro::Task<> FakeDocumentSharer::share(SharedDocument document) {
  QFile file(document.filePath);
  const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  shared.append(Shared{std::move(document), bytes});
  if (fails) {
    throw std::runtime_error("the desktop did not take the document");
  }
  co_return;
}

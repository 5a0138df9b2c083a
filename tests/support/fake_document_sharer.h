#pragma once

#include "core/platform/document_sharer.h"

#include <QByteArray>
#include <QList>

// A document sharer that keeps what it was handed, with the file's bytes as they were when it
// was shared, and fails when told to.
class FakeDocumentSharer : public DocumentSharer {
public:
  struct Shared {
    SharedDocument document;
    QByteArray bytes;
  };

  QCoro::Task<> share(SharedDocument document) override;

  bool fails = false;
  QList<Shared> shared;
};

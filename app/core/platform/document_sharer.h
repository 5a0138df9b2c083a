#pragma once

#include <QCoroTask>
#include <QString>

// A document the panel wrote to hand over: the file, its MIME type and a line that names it
// ("Comprobante 0003-00000042", "Consumos en Club Norte").
struct SharedDocument {
  QString filePath;
  QString mimeType;
  QString text;
};

// Hands a document to the desktop: the person saves a copy where they choose or opens it with
// the desktop's application for its kind. Completes when the person is done; a dismissal is
// not a failure. Throws when the copy could not be saved or the document not opened.
class DocumentSharer {
public:
  static constexpr const char *facilityName = "documentSharer";

  virtual ~DocumentSharer() = default;
  virtual QCoro::Task<> share(SharedDocument document) = 0;
};

#pragma once

#include "core/platform/document_sharer.h"

#include <QPointer>

class QWidget;

// The desktop's way of sharing a file: a question over the main window offers to save a copy
// where the person chooses or to open the file with the desktop's application for its kind.
class DesktopDocumentSharer : public DocumentSharer {
public:
  explicit DesktopDocumentSharer(QWidget *mainWindow) : mainWindow_(mainWindow) {}

  QCoro::Task<> share(SharedDocument document) override;

private:
  QPointer<QWidget> mainWindow_;
};

#pragma once

#include "core/platform/file_picker.h"

class QWidget;

// Chooses a file with the desktop's file chooser, over the main window.
class DesktopFilePicker : public FilePicker {
public:
  explicit DesktopFilePicker(QWidget *mainWindow) : mainWindow_(mainWindow) {}

  QCoro::Task<std::optional<PickedFile>> pickFile(QString title, QString extension) override;

private:
  QWidget *mainWindow_;
};

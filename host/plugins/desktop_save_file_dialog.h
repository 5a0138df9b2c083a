#pragma once

#include "core/platform/save_file_dialog.h"

class QWidget;

// Chooses where to save with the desktop's file chooser, over the main window.
class DesktopSaveFileDialog : public SaveFileDialog {
public:
  explicit DesktopSaveFileDialog(QWidget *mainWindow) : mainWindow_(mainWindow) {}

  QCoro::Task<std::optional<QString>> choosePath(SaveFileRequest request) override;

private:
  QWidget *mainWindow_;
};

#pragma once

#include "core/platform/image_picker.h"

class QWidget;

// Chooses an image with the desktop's file chooser, over the main window.
class DesktopImagePicker : public ImagePicker {
public:
  explicit DesktopImagePicker(QWidget *mainWindow) : mainWindow_(mainWindow) {}

  QCoro::Task<std::optional<QByteArray>> pickImage() override;

private:
  QWidget *mainWindow_;
};

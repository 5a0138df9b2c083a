/*
 * Shows a blocking chooser filtered by image extensions and returns the file's bytes undecoded, so
 * a caller cannot assume they form a valid image; cancelling gives nullopt, a failed open throws.
 */
#include "plugins/desktop_image_picker.h"

#include <QFile>
#include <QFileDialog>

#include <stdexcept>

QCoro::Task<std::optional<QByteArray>> DesktopImagePicker::pickImage() {
  const QString path = QFileDialog::getOpenFileName(
      mainWindow_, QStringLiteral("Elegir imagen"), QString(),
      QStringLiteral("Imágenes (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
  if (path.isEmpty()) {
    co_return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("the chosen image could not be read");
  }
  co_return file.readAll();
}

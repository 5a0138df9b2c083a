#include "screens/shop/camera_loading.h"

#include "screens/common/code_library.h"

#include <QDebug>
#include <QLibrary>

QString cameraLibraryPath() {
  return moduleBesideApp(QStringLiteral("libquorvane_camera.so"));
}

OpenedCamera openCamera(const QString &libraryPath) {
  // Never unloaded: the frames of a camera still stopping may reach its code afterwards.
  auto *library = new QLibrary(libraryPath);
  const auto open = reinterpret_cast<OpenCameraFeed>(library->resolve(openCameraFeedSymbol));
  if (!open) {
    qWarning().noquote() << "[Camera] cannot load" << libraryPath << library->errorString();
    delete library;
    return {nullptr, QStringLiteral("No se pudo cargar el módulo de la cámara.")};
  }
  return {std::unique_ptr<CameraFeed>(open()), QString()};
}

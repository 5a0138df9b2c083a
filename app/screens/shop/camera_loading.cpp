#include "screens/shop/camera_loading.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

QString cameraLibraryPath() {
  // Beside the library this function is in, wherever the host or a test loaded it from.
  Dl_info info{};
  const QString appLibrary = dladdr(reinterpret_cast<void *>(&cameraLibraryPath), &info) != 0
                                 ? QString::fromLocal8Bit(info.dli_fname)
                                 : QCoreApplication::applicationFilePath();
  return QFileInfo(appLibrary).dir().filePath(QStringLiteral("libquorvane_camera.so"));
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

#include "screens/common/code_library.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

QString moduleBesideApp(const QString &fileName) {
  Dl_info info{};
  const QString appLibrary = dladdr(reinterpret_cast<void *>(&moduleBesideApp), &info) != 0
                                 ? QString::fromLocal8Bit(info.dli_fname)
                                 : QCoreApplication::applicationFilePath();
  return QFileInfo(appLibrary).dir().filePath(fileName);
}

namespace {

CodeLibrary loadCodeLibrary() {
  // Kept for the whole process (a QLibrary going away does not unload what it loaded): what
  // the library drew or read may still be in use.
  static QLibrary library(moduleBesideApp(QStringLiteral("libquorvane_codes.so")));
  CodeLibrary codes{reinterpret_cast<EncodeQrCode>(library.resolve(encodeQrCodeSymbol)),
                    reinterpret_cast<ReadCodes>(library.resolve(readCodesSymbol))};
  if (!codes.encodeQrCode || !codes.readCodes) {
    qWarning().noquote() << "[Codes] cannot load" << library.fileName() << library.errorString();
  }
  return codes;
}

} // namespace

const CodeLibrary &codeLibrary() {
  static const CodeLibrary codes = loadCodeLibrary();
  return codes;
}

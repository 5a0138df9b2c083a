#include "core/storage/private_temp_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

QTemporaryDir &runFolder() {
  // Kept for the whole run: a document handed to another application must outlive the action
  // that wrote it.
  static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvane-XXXXXX"));
  return folder;
}

} // namespace

QString writePrivateTempFile(const QString &fileName, const QByteArray &bytes) {
  QTemporaryDir &folder = runFolder();
  // Only a bare name: a name from elsewhere must not reach outside the folder.
  if (!folder.isValid() || fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName ||
      fileName == u".." || fileName == u".") {
    throw std::runtime_error("no private temporary folder for the file");
  }
  QSaveFile file(folder.filePath(fileName));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("the temporary file could not be written");
  }
  return folder.filePath(fileName);
}

/*
 * Writes through QSaveFile, stopping at the first failed step; without a commit the destructor
 * discards the temporary file.
 */
#include "core/storage/replaced_file.h"

#include <QSaveFile>

#include <stdexcept>

void writeReplacingFile(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
      !file.commit()) {
    throw std::runtime_error("No se pudo escribir el archivo elegido.");
  }
}

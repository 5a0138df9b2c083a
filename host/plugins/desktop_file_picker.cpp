/*
 * Shows a blocking file chooser and returns the chosen file's name and whole content in memory;
 * cancelling gives nullopt, while a file that cannot be opened throws.
 */
#include "plugins/desktop_file_picker.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <stdexcept>

QCoro::Task<std::optional<PickedFile>> DesktopFilePicker::pickFile(QString title,
                                                                   QString extension) {
  // The extension comes without its dot: "pdf" gives "PDF (*.pdf)".
  const QString filter =
      extension.toUpper() + QStringLiteral(" (*.") + extension + QStringLiteral(")");
  const QString path = QFileDialog::getOpenFileName(mainWindow_, title, QString(), filter);
  if (path.isEmpty()) {
    co_return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("the chosen file could not be read");
  }
  co_return PickedFile{QFileInfo(path).fileName(), file.readAll()};
}

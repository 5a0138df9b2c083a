#include "plugins/desktop_save_file_dialog.h"

#include <QDir>
#include <QFileDialog>

QCoro::Task<std::optional<QString>> DesktopSaveFileDialog::choosePath(SaveFileRequest request) {
  QFileDialog dialog(mainWindow_, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The extension is added before the chooser asks about replacing a file of that name.
  dialog.setDefaultSuffix(request.extension);
  dialog.setNameFilter(request.extension.toUpper() + QStringLiteral(" (*.") + request.extension +
                       u')');
  dialog.setDirectory(QDir::home());
  dialog.selectFile(request.proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    co_return std::nullopt;
  }
  co_return dialog.selectedFiles().constFirst();
}

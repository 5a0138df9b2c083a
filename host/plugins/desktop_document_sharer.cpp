/*
 * Asks what to do with a document, then hands it to its desktop application or copies it to a
 * chosen path. Nothing is awaited: each dialog blocks in its own event loop, so share() has to run
 * on the GUI thread. Backing out of either dialog ends normally, while a failed open, replacement
 * or copy throws.
 */
#include "plugins/desktop_document_sharer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

QCoro::Task<> DesktopDocumentSharer::share(SharedDocument document) {
  QMessageBox question(mainWindow_);
  question.setWindowTitle(document.text);
  question.setText(document.text);
  QPushButton *save = question.addButton(QStringLiteral("Guardar…"), QMessageBox::AcceptRole);
  QPushButton *open = question.addButton(QStringLiteral("Abrir"), QMessageBox::ActionRole);
  question.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
  question.exec();
  if (question.clickedButton() == open) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(document.filePath))) {
      throw std::runtime_error("no application opened the document");
    }
    co_return;
  }
  // Escape lands here too, since it counts as pressing the button with the reject role.
  if (question.clickedButton() != save) {
    co_return;
  }
  // Only the file name is carried over: /tmp/a/list.pdf is offered as list.pdf in the documents
  // folder.
  const QString suggested =
      QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
          .filePath(QFileInfo(document.filePath).fileName());
  const QString target =
      QFileDialog::getSaveFileName(mainWindow_, QStringLiteral("Guardar"), suggested);
  if (target.isEmpty()) {
    co_return;
  }
  // The dialog already asked before replacing a file of that name.
  if (QFile::exists(target) && !QFile::remove(target)) {
    throw std::runtime_error("the file chosen could not be replaced");
  }
  // QFile::copy() refuses to overwrite, so a target that exists has to be gone by this point.
  if (!QFile::copy(document.filePath, target)) {
    throw std::runtime_error("the document could not be saved");
  }
}

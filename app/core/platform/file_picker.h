#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

// One file chosen from the computer, read whole.
struct PickedFile {
  // The file's name without its folder.
  QString name;
  QByteArray content;
};

// Lets the person choose one file of a kind from the computer. Hands back its name and bytes as
// they are stored, or none when the person cancelled.
class FilePicker {
public:
  static constexpr const char *facilityName = "filePicker";

  virtual ~FilePicker() = default;
  // `extension` without its dot ("csv"); may throw when the chosen file cannot be read.
  virtual QCoro::Task<std::optional<PickedFile>> pickFile(QString title, QString extension) = 0;
};

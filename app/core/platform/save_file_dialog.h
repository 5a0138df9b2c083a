#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// What the save dialog proposes: its title, the file name offered and the one extension it
// lets the person choose (without the dot).
struct SaveFileRequest {
  QString title;
  QString proposedName;
  QString extension;
};

// Lets the person choose where a file is saved on the computer. Hands back the chosen path, or
// none when the person cancelled; the dialog itself asks before an existing file is replaced.
// Writing the file is the caller's work, so that every platform writes the same bytes.
class SaveFileDialog {
public:
  static constexpr const char *facilityName = "saveFileDialog";

  virtual ~SaveFileDialog() = default;
  virtual QCoro::Task<std::optional<QString>> choosePath(SaveFileRequest request) = 0;
};

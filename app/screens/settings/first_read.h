#pragma once

#include "core/ui/action.h"

#include <QString>

#include <optional>

class AsyncContent;

// A page that reads what it edits by itself, once it is on screen: until the first read
// arrives it shows the loading face, or the failure with "Reintentar"; a later read that fails
// leaves the page as it was.
class FirstRead {
public:
  bool loaded() const { return loaded_; }
  // The flag of the read on its way.
  ActionBusy &busy() { return busy_; }

  void started() { error_.reset(); }
  void arrived() { loaded_ = true; }
  void failed(const QString &message);

  // Shows the face for what has come so far; true once the page's data is there.
  bool showFace(AsyncContent *content) const;

private:
  bool loaded_ = false;
  std::optional<QString> error_;
  ActionBusy busy_;
};

#pragma once

#include "core/platform/image_picker.h"

#include <QByteArray>

#include <optional>

// Hands back what the test put in, as a person choosing a file (or cancelling) would, and
// counts how often it was asked.
class ScriptedImagePicker : public ImagePicker {
public:
  QCoro::Task<std::optional<QByteArray>> pickImage() override {
    ++calls;
    co_return next;
  }
  std::optional<QByteArray> next;
  int calls = 0;
};

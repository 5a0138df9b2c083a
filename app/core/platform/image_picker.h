#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <optional>

// Lets the person choose an image from the computer (the gallery, on a phone). Hands back the
// chosen file's bytes as they are stored, or none when the person cancelled; fitting the image
// to a size is the caller's work, so that every platform sends the same thing.
class ImagePicker {
public:
  static constexpr const char *facilityName = "imagePicker";

  virtual ~ImagePicker() = default;
  // May throw when the chosen file cannot be read.
  virtual QCoro::Task<std::optional<QByteArray>> pickImage() = 0;
};

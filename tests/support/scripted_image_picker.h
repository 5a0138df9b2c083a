#pragma once

#include "core/platform/image_picker.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <optional>

// A picture of one pixel whose file is `size` bytes long: bytes after a PNG's end are no part of
// its picture, so it reads as a picture and nothing shrinks it on the way.
inline QByteArray pictureOfSize(qsizetype size) {
  QImage pixel(1, 1, QImage::Format_RGB32);
  pixel.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  pixel.save(&buffer, "PNG");
  buffer.close();
  if (bytes.size() < size) {
    bytes.append(QByteArray(size - bytes.size(), '\0'));
  }
  return bytes;
}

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

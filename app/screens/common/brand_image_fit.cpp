#include "screens/common/brand_image_fit.h"

#include "core/platform/image_picker.h"
#include "core/platform/platform_registry.h"

#include <QBuffer>
#include <QImage>

QByteArray fitImageBytes(const QByteArray &bytes, int maxWidth, int maxHeight, int quality) {
  QImage image;
  if (!image.loadFromData(bytes) || (image.width() <= maxWidth && image.height() <= maxHeight)) {
    return bytes;
  }
  const QImage fitted =
      image.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (fitted.hasAlphaChannel()) {
    fitted.save(&buffer, "PNG");
  } else {
    fitted.save(&buffer, "JPEG", quality);
  }
  return out;
}

QCoro::Task<std::optional<QByteArray>> pickFittedImage(int maxWidth, int maxHeight, int quality) {
  const std::shared_ptr<ImagePicker> picker = platform::require<ImagePicker>();
  QCoro::Task<std::optional<QByteArray>> picking = picker->pickImage();
  const std::optional<QByteArray> bytes = co_await std::move(picking);
  if (!bytes) {
    co_return std::nullopt;
  }
  co_return fitImageBytes(*bytes, maxWidth, maxHeight, quality);
}

QCoro::Task<std::optional<QByteArray>> pickBrandImage() {
  return pickFittedImage(brandImageMaxSide, brandImageMaxSide, brandImageQuality);
}

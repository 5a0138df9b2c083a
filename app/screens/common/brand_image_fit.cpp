/*
 * Lets the user pick a picture and returns bytes that fit within given sides. The picked bytes are
 * checked and decoded first, then returned untouched if they already fit, or scaled and encoded
 * again. Bytes that cannot be used throw UnusableImage with a text for the user, while picking
 * nothing gives no value.
 */
#include "screens/common/brand_image_fit.h"

#include "core/platform/image_picker.h"
#include "core/platform/platform_registry.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSize>

namespace {

const QString notAPicture = QStringLiteral("El archivo elegido no es una imagen que el panel pueda "
                                           "usar. Elegí una foto JPG o PNG.");

// The picture the bytes hold, read with a cap on what decoding may allocate.
QImage decodedWithinBounds(const QByteArray &bytes) {
  QBuffer source;
  source.setData(bytes);
  source.open(QIODevice::ReadOnly);
  QImageReader reader(&source);
  reader.setAllocationLimit(pickedImageAllocationMegabytes);
  if (!reader.canRead()) {
    throw UnusableImage(notAPicture);
  }
  // The size is asked for before decoding, so an oversized picture is refused early. The product
  // is taken in 64 bits because 50000 × 50000 overflows an int. A format that does not tell its
  // size goes on, held by the allocation limit.
  const QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() > pickedImageMaxPixels) {
    throw UnusableImage(QStringLiteral("La imagen es demasiado grande (%1 × %2 píxeles). Elegí "
                                       "una de 60 megapíxeles como mucho.")
                            .arg(size.width())
                            .arg(size.height()));
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    throw UnusableImage(QStringLiteral("La imagen está dañada o incompleta. Elegí otra."));
  }
  return image;
}

} // namespace

QByteArray fitImageBytes(const QByteArray &bytes, int maxWidth, int maxHeight, int quality) {
  const QImage image = decodedWithinBounds(bytes);
  if (image.width() <= maxWidth && image.height() <= maxHeight) {
    return bytes;
  }
  // The proportions are kept: 4000 × 2000 within 1000 × 1000 becomes 1000 × 500.
  const QImage fitted =
      image.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // JPEG has no transparency, so a picture with an alpha channel stays PNG and the quality does
  // not apply.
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
  // An UnusableImage thrown here reaches whoever awaits the task.
  co_return fitImageBytes(*bytes, maxWidth, maxHeight, quality);
}

QCoro::Task<std::optional<QByteArray>> pickBrandImage() {
  return pickFittedImage(brandImageMaxSide, brandImageMaxSide, brandImageQuality);
}

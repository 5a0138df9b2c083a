/*
 * Shrinks an image to fit a box and encodes it again; bytes that cannot be read or already fit
 * come back unchanged.
 */
#include "screens/onboarding/brand_image_fit.h"

#include <QBuffer>
#include <QImage>

QByteArray fitImageBytes(const QByteArray &bytes, int maxWidth, int maxHeight, int quality) {
  QImage image;
  if (!image.loadFromData(bytes) || (image.width() <= maxWidth && image.height() <= maxHeight)) {
    return bytes;
  }
  // Keeps the proportions: 2000 x 1000 in a 512 x 512 box becomes 512 x 256.
  const QImage fitted =
      image.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  // JPEG has no transparency, so an image with an alpha channel goes to PNG, where quality is not
  // used.
  if (fitted.hasAlphaChannel()) {
    fitted.save(&buffer, "PNG");
  } else {
    fitted.save(&buffer, "JPEG", quality);
  }
  return out;
}

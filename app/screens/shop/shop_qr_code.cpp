/*
 * Encodes a text as a QR matrix and paints each dark module as a black square on a white image.
 */
#include "screens/shop/shop_qr_code.h"

#include <QColor>
#include <QPainter>

#include <BarcodeFormat.h>
#include <BitMatrix.h>
#include <MultiFormatWriter.h>
#include <algorithm>
#include <exception>
#include <string>

namespace {
// The quiet zone scanners need around the code, in modules.
constexpr int quietZone = 2;
} // namespace

QImage qrCodeImage(const QString &text, int side) {
  ZXing::BitMatrix matrix;
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    // The writer adds no margin because the painting below shifts every module by quietZone.
    writer.setMargin(0);
    matrix = writer.encode(text.toStdString(), 0, 0);
  } catch (const std::exception &) {
    // Too long for any version of the code.
    return QImage();
  }
  const int modules = matrix.width() + 2 * quietZone;
  // Division rounds down to whole pixels: 21 modules plus 4 of margin in 240 pixels give a scale
  // of 9 and an image of 225.
  const int scale = std::max(1, side / modules);
  QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < matrix.height(); ++y) {
    for (int x = 0; x < matrix.width(); ++x) {
      if (matrix.get(x, y)) {
        painter.fillRect((x + quietZone) * scale, (y + quietZone) * scale, scale, scale, Qt::black);
      }
    }
  }
  return image;
}

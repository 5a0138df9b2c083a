#include "screens/common/qr_code_image.h"

#include <QPainter>

#include <BarcodeFormat.h>
#include <BitMatrix.h>
#include <MultiFormatWriter.h>
#include <algorithm>
#include <exception>
#include <string>

namespace {

// The writer's scale of error correction (0 to 8): 1 is its lowest level, L.
constexpr int lowestCorrection = 1;
// A finder pattern is 7 modules a side.
constexpr int finderModules = 7;

bool inFinder(int x, int y, int modules) {
  const bool left = x < finderModules;
  const bool top = y < finderModules;
  return (left && top) || (x >= modules - finderModules && top) ||
         (left && y >= modules - finderModules);
}

} // namespace

QImage qrCodeImage(const QString &text, const QrCodeLook &look) {
  ZXing::BitMatrix matrix;
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0);
    writer.setEccLevel(lowestCorrection);
    matrix = writer.encode(text.toStdString(), 0, 0);
  } catch (const std::exception &) {
    // Too long for any version of the code.
    return QImage();
  }
  const int modules = matrix.width();
  const int scale = std::max(1, (look.side - 2 * look.margin) / modules);
  const int side = std::max(look.side, modules * scale + 2 * look.margin);
  const int origin = (side - modules * scale) / 2;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < matrix.height(); ++y) {
    for (int x = 0; x < modules; ++x) {
      if (matrix.get(x, y)) {
        painter.fillRect(origin + x * scale, origin + y * scale, scale, scale,
                         inFinder(x, y, modules) ? look.finders : QColor(Qt::black));
      }
    }
  }
  return image;
}

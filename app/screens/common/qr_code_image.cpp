/*
 * Asks the codes library for a grid of modules, then paints its dark cells as whole-pixel squares
 * on a white image, colouring those in the three finder corners apart.
 */
#include "screens/common/qr_code_image.h"

#include "screens/common/code_library.h"

#include <QPainter>

#include <algorithm>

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
  const EncodeQrCode encode = codeLibrary().encodeQrCode;
  int modules = 0;
  QByteArray cells;
  if (!encode || !encode(text, lowestCorrection, modules, cells) || modules == 0) {
    return QImage();
  }
  // With the default look, 25 modules get (200 - 20) / 25 = 7 pixels each; the floor of 1 keeps a
  // dense code drawable.
  const int scale = std::max(1, (look.side - 2 * look.margin) / modules);
  // The image grows rather than lose its margin: a side of 100 with 97 modules at 1 pixel becomes
  // 97 + 20 = 117.
  const int side = std::max(look.side, modules * scale + 2 * look.margin);
  const int origin = (side - modules * scale) / 2;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < modules; ++y) {
    for (int x = 0; x < modules; ++x) {
      if (cells.at(qsizetype(y) * modules + x)) {
        painter.fillRect(origin + x * scale, origin + y * scale, scale, scale,
                         inFinder(x, y, modules) ? look.finders : QColor(Qt::black));
      }
    }
  }
  return image;
}

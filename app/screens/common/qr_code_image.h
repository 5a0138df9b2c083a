#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// How a QR code is drawn: the side of its square image, the white room around the code, and
// the colour of the three square finder patterns at its corners (the other modules are black).
struct QrCodeLook {
  int side = 200;
  // At least this many pixels of white on every side: the quiet zone scanners need.
  int margin = 10;
  QColor finders = Qt::black;
};

// The QR code of a text at the lowest error correction, so that a link takes the fewest and
// largest modules: a `side` pixels square image, white, with the code centred in it and each
// module a whole number of pixels so that a printer or a phone's camera reads it sharply. A
// null image when the text does not fit in a QR code, or the codes library cannot be loaded.
QImage qrCodeImage(const QString &text, const QrCodeLook &look);

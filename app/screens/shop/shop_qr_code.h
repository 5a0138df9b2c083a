#pragma once

#include <QImage>
#include <QString>

// The QR code of a text, black on white with its quiet zone, each module a whole number of
// pixels so that a printer or a phone's camera reads it sharply; at most `side` pixels a side.
// A null image when the text does not fit in a QR code.
QImage qrCodeImage(const QString &text, int side);

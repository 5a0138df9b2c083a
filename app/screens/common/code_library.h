#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// zxing-cpp lives in a library of its own (app/codes/), opened the first time a QR code is
// drawn or a barcode read: a start maps none of it.

// The modules of the QR code of `text` at error correction `correction` (the writer's 0 to 8),
// `modules` a side, row after row in `cells` (1 dark, 0 light); false when it does not fit.
using EncodeQrCode = bool (*)(const QString &text, int correction, int &modules, QByteArray &cells);
inline constexpr const char *encodeQrCodeSymbol = "quorvane_encode_qr_code";

// The texts of the codes found in a greyscale image, in the reader's order.
using ReadCodes = void (*)(const QImage &grey, QList<QString> &texts);
inline constexpr const char *readCodesSymbol = "quorvane_read_codes";

struct CodeLibrary {
  EncodeQrCode encodeQrCode = nullptr;
  ReadCodes readCodes = nullptr;
};

// A library of the panel's beside the app library, wherever the host or a test loaded it from.
QString moduleBesideApp(const QString &fileName);

// The codes library, loaded at the first call and kept; its functions are null when it could
// not be loaded (the reason is logged).
const CodeLibrary &codeLibrary();

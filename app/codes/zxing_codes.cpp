// The codes library: QR codes encoded and barcodes read with zxing-cpp, behind the app's
// screens/common/code_library.h. Built on its own and opened the first time a code is drawn
// or read.
#include "screens/common/code_library.h"

// Results read as UTF-8 text, as the library's next versions give them.
#define ZX_USE_UTF8
#include <BarcodeFormat.h>
#include <BitMatrix.h>
#include <MultiFormatWriter.h>
#include <ReadBarcode.h>
#include <exception>
#include <string>

extern "C" Q_DECL_EXPORT bool quorvane_encode_qr_code(const QString &text, int correction,
                                                      int &modules, QByteArray &cells) {
  ZXing::BitMatrix matrix;
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(0);
    writer.setEccLevel(correction);
    matrix = writer.encode(text.toStdString(), 0, 0);
  } catch (const std::exception &) {
    // Too long for any version of the code.
    return false;
  }
  modules = matrix.width();
  cells = QByteArray(qsizetype(modules) * matrix.height(), '\0');
  for (int y = 0; y < matrix.height(); ++y) {
    for (int x = 0; x < modules; ++x) {
      cells[qsizetype(y) * modules + x] = matrix.get(x, y) ? 1 : 0;
    }
  }
  return true;
}

extern "C" Q_DECL_EXPORT void quorvane_read_codes(const QImage &grey, QList<QString> &texts) {
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                              ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
  for (const ZXing::Result &result : ZXing::ReadBarcodes(view)) {
    if (result.isValid()) {
      texts.append(QString::fromStdString(result.text()));
    }
  }
}

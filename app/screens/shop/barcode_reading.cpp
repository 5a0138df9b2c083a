#include "screens/shop/barcode_reading.h"

// Results read as UTF-8 text, as the library's next versions give them.
#define ZX_USE_UTF8
#include <ReadBarcode.h>

QList<QString> readBarcodes(const QImage &frame) {
  if (frame.isNull()) {
    return {};
  }
  const QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                              ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
  QList<QString> texts;
  for (const ZXing::Result &result : ZXing::ReadBarcodes(view)) {
    if (result.isValid()) {
      texts.append(QString::fromStdString(result.text()));
    }
  }
  return texts;
}

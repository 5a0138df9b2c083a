/*
 * Passes a camera frame, as 8-bit greyscale, to the code library's reader and returns the texts it
 * reports.
 */
#include "screens/shop/barcode_reading.h"

#include "screens/common/code_library.h"

QList<QString> readBarcodes(const QImage &frame) {
  const ReadCodes read = codeLibrary().readCodes;
  // Without a reader the answer is an empty list, the same as for a frame with no codes.
  if (frame.isNull() || !read) {
    return {};
  }
  QList<QString> texts;
  read(frame.convertToFormat(QImage::Format_Grayscale8), texts);
  return texts;
}

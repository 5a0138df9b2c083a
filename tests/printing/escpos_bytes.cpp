/*
 * Turns spaced hex digits and plain text into expected bytes.
 */
#include "escpos_bytes.h"

QByteArray hex(const char *bytes) {
  return QByteArray::fromHex(QByteArray(bytes).replace(' ', ""));
}

QByteArray text(const char *ascii) {
  return QByteArray(ascii);
}

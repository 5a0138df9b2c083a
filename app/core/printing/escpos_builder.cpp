#include "core/printing/escpos_builder.h"

#include <algorithm>

namespace {

constexpr char esc = 0x1B;
constexpr char gs = 0x1D;
constexpr char lineFeed = 0x0A;

constexpr char alignLeft = 0x00;
constexpr char alignCentre = 0x01;
constexpr char sizeNormal = 0x00;
constexpr char sizeTall = 0x01;
constexpr char sizeDouble = 0x11;

// The characters beyond ASCII that Spanish tickets need, with their bytes in code page 850.
struct Cp850Entry {
  char16_t unit;
  unsigned char byte;
};
constexpr Cp850Entry cp850Table[] = {
    {u'á', 0xA0}, {u'é', 0x82}, {u'í', 0xA1}, {u'ó', 0xA2}, {u'ú', 0xA3}, {u'ñ', 0xA4},
    {u'Ñ', 0xA5}, {u'Á', 0xB5}, {u'É', 0x90}, {u'Í', 0xD6}, {u'Ó', 0xE0}, {u'Ú', 0xE9},
    {u'ü', 0x81}, {u'Ü', 0x9A}, {u'¿', 0xA8}, {u'¡', 0xAD}, {u'°', 0xF8}, {u'\u00A0', 0x20},
};

char encodeUnit(char16_t unit) {
  if (unit < 0x20 || unit == 0x7F) {
    return ' ';
  }
  if (unit < 0x80) {
    return char(unit);
  }
  const auto *entry = std::find_if(std::begin(cp850Table), std::end(cp850Table),
                                   [unit](const Cp850Entry &e) { return e.unit == unit; });
  return entry == std::end(cp850Table) ? '?' : char(entry->byte);
}

// A text in code page 850: ASCII as it is, the accented letters and signs of Spanish by the
// table, a no-break space as a space, controls as spaces, anything else "?". One byte per
// UTF-16 code unit, so lengths in code units are lengths on paper.
QByteArray encode(const QString &text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    out.append(encodeUnit(ch.unicode()));
  }
  return out;
}

} // namespace

EscPosBuilder::EscPosBuilder(int lineWidth) : lineWidth_(lineWidth) {
}

EscPosBuilder &EscPosBuilder::init() {
  raw({esc, '@'});
  raw({esc, 't', 0x02});
  return *this;
}

EscPosBuilder &EscPosBuilder::line(const QString &text, LineStyle style) {
  align(style.center ? alignCentre : alignLeft);
  if (style.bold) {
    raw({esc, 'E', 0x01});
  }
  const bool enlarged = style.doubleSize || style.tall;
  if (enlarged) {
    size(style.doubleSize ? sizeDouble : sizeTall);
  }
  buffer_.append(encode(text));
  buffer_.append(lineFeed);
  if (enlarged) {
    size(sizeNormal);
  }
  if (style.bold) {
    raw({esc, 'E', 0x00});
  }
  align(alignLeft);
  return *this;
}

EscPosBuilder &EscPosBuilder::row(const QString &left, const QString &right, RowStyle style) {
  const qsizetype room = lineWidth_ - right.size() - 1;
  QString text;
  if (room > 0) {
    const QString shown = left.left(room);
    text = shown + QString(lineWidth_ - shown.size() - right.size(), u' ') + right;
  } else {
    text = left + u' ' + right;
  }
  return line(text, {.bold = style.bold});
}

EscPosBuilder &EscPosBuilder::divider() {
  return line(QString(std::max(lineWidth_, 0), u'-'));
}

EscPosBuilder &EscPosBuilder::feed(int lines) {
  raw({esc, 'd', char(std::clamp(lines, 0, 255))});
  return *this;
}

EscPosBuilder &EscPosBuilder::cut() {
  raw({gs, 'V', 0x42, 0x03});
  return *this;
}

EscPosBuilder &EscPosBuilder::kickDrawer() {
  raw({esc, 'p', 0x00, 0x19, char(0xFA)});
  return *this;
}

void EscPosBuilder::raw(std::initializer_list<char> bytes) {
  buffer_.append(bytes.begin(), qsizetype(bytes.size()));
}

void EscPosBuilder::align(char mode) {
  raw({esc, 'a', mode});
}

void EscPosBuilder::size(char mode) {
  raw({gs, '!', mode});
}
